#pragma once
// Device services: the locale's language, opening links, the screen saver, quitting.
#include <string>
#include <string_view>

namespace ad::platform {

// The device language as the locale names it: language code, and script when the locale
// gives one or its region implies one ("Hans" for zh_CN/zh_SG, "Hant" for zh_TW/zh_HK/zh_MO).
struct DeviceLocale {
    std::string language;  // "ja", "ko", "zh", "en", ...; empty when no locale is set
    std::string script;    // "Hans", "Hant" or empty
};

// From LC_ALL, then LC_MESSAGES, then LANG (the first that is set and not "C"/"POSIX").
DeviceLocale LocaleFromEnvironment();
// Parses one locale string ("ja_JP.UTF-8", "zh_TW", "zh-Hant", "ko").
DeviceLocale ParseLocale(std::string_view locale);
// The game's text language for a locale: "ja", "ko", "zhcn", "zhtw", else "en"
// (Chinese without a script is English).
std::string GameLanguageOf(const DeviceLocale& locale);
bool IsGameLanguage(std::string_view code);

// Opens a link in the browser through SDL (never a shell); false with a log line on failure.
bool OpenUrl(const std::string& url);
void KeepScreenOn(bool on);

}  // namespace ad::platform
