/*
 * Starts SDL, SDL_ttf and SDL_image with the first session and stops them with the last, by a
 * count in file-wide variables. Nothing locks these, so sessions should be made and destroyed on
 * one thread.
 */
#include "engine/platform/Sdl.h"

#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace ad::platform {

namespace {
int g_users = 0;
bool g_ok = false;
bool g_ttf = false;  // this session's own TTF_Init, undone with it
}  // namespace

SdlThreadScope::~SdlThreadScope() {
    SDL_TLSCleanup();
}

FontSession::FontSession() {
    ok_ = TTF_Init() == 0;
    if (!ok_) log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
}

FontSession::~FontSession() {
    if (ok_) TTF_Quit();
}

SdlSession::SdlSession(bool headless) {
    // Later sessions take over the first one's outcome, and their headless argument has no effect.
    if (g_users++ > 0) {
        ok_ = g_ok;
        return;
    }
    // SDL picks its video driver during SDL_Init, so the hint has to come before it.
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        log::Error(std::string("SDL_Init failed: ") + SDL_GetError());
        g_ok = ok_ = false;
        return;
    }
    if (TTF_Init() != 0) {
        log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
        g_ok = ok_ = false;
        return;
    }
    g_ttf = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) log::Warn(std::string("IMG_Init: ") + IMG_GetError());
    g_ok = ok_ = true;
}

SdlSession::~SdlSession() {
    // The count went up even for a failed start, so each session lowers it.
    if (--g_users > 0) return;
    IMG_Quit();
    // Undoes only the TTF_Init made by a session; a FontSession still alive keeps its own.
    if (g_ttf) TTF_Quit();
    g_ttf = false;
    SDL_Quit();
    g_ok = false;
}

}  // namespace ad::platform
