#pragma once
// Device services: the app's version, opening links, the screen saver.
// (The locale's text language is the language manager's: LangFromLocale in services/LangMgr.h.)
#include <string>

namespace ad::platform {

// The app's version text, from the build ("0.1.0").
std::string AppVersion();

// Opens a link in the browser through SDL (never a shell); false with a log line on failure:
// no link, or no xdg-open on PATH, through which SDL reaches the browser on Linux (SDL itself
// cannot tell that it is missing).
bool OpenUrl(const std::string& url);
void KeepScreenOn(bool on);

}  // namespace ad::platform
