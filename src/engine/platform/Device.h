#pragma once
// Device services: the app's version, opening links, the screen saver.
// (The locale's text language is the language manager's: LangFromLocale in services/LangMgr.h.)
#include <string>

namespace ad::platform {

// The app's version text, from the build ("0.1.0").
std::string AppVersion();

// Opens a link in the browser through SDL (never a shell); false with a log line on failure.
bool OpenUrl(const std::string& url);
void KeepScreenOn(bool on);

}  // namespace ad::platform
