/*
 * Reports the build's version and passes links and the screen-saver setting on to SDL. OpenUrl
 * tests what it can before calling SDL and logs the reason for each refusal, so its caller need
 * only look at the result.
 */
#include "engine/platform/Device.h"

#include <cstdlib>
#include <string_view>

#include <SDL.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace ad::platform {

std::string AppVersion() {
    return AD_VERSION;
}

namespace {

// Tries the PATH entries in order and stops at the first executable match. An empty entry before a
// colon stands for the current directory: "/bin::/usr/bin" looks in /bin, then ".", then /usr/bin.
bool OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        const std::string file = std::string(dir.empty() ? "." : dir) + "/" + std::string(program);
        if (access(file.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return false;
}

}  // namespace

bool OpenUrl(const std::string& url) {
    if (url.empty()) {
        log::Warn("could not open a link: none is set");
        return false;
    }
#if defined(__linux__)
    if (!OnPath("xdg-open")) {
        log::Warn("could not open " + url + ": no xdg-open on PATH, so no browser to open it in");
        return false;
    }
#endif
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
