#include "engine/platform/Device.h"

#include <cctype>
#include <cstdlib>

#include <SDL.h>

#include "engine/core/Log.h"

namespace ad::platform {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

DeviceLocale ParseLocale(std::string_view s) {
    DeviceLocale out;
    // Drop the encoding and modifier: "zh_TW.UTF-8@euro".
    std::size_t cut = s.find_first_of(".@");
    if (cut != std::string_view::npos) s = s.substr(0, cut);
    if (s.empty() || s == "C" || s == "POSIX") return out;
    std::size_t sep = s.find_first_of("_-");
    out.language = Lower(s.substr(0, sep));
    std::string_view rest = sep == std::string_view::npos ? std::string_view{} : s.substr(sep + 1);
    while (!rest.empty()) {
        std::size_t next = rest.find_first_of("_-");
        std::string part = Lower(rest.substr(0, next));
        if (part == "hans")
            out.script = "Hans";
        else if (part == "hant")
            out.script = "Hant";
        else if (out.language == "zh" && out.script.empty()) {
            if (part == "cn" || part == "sg")
                out.script = "Hans";
            else if (part == "tw" || part == "hk" || part == "mo")
                out.script = "Hant";
        }
        if (next == std::string_view::npos) break;
        rest = rest.substr(next + 1);
    }
    return out;
}

DeviceLocale LocaleFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        DeviceLocale l = ParseLocale(v);
        if (!l.language.empty()) return l;
    }
    return {};
}

std::string GameLanguageOf(const DeviceLocale& l) {
    if (l.language == "ja") return "ja";
    if (l.language == "ko") return "ko";
    if (l.language == "zh" && l.script == "Hans") return "zhcn";
    if (l.language == "zh" && l.script == "Hant") return "zhtw";
    return "en";
}

bool IsGameLanguage(std::string_view c) {
    return c == "ja" || c == "en" || c == "zhcn" || c == "zhtw" || c == "ko";
}

bool OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::Warn("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void KeepScreenOn(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace ad::platform
