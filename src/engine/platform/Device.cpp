#include "engine/platform/Device.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace ad::platform {

std::string AppVersion() {
    return AD_VERSION;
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
