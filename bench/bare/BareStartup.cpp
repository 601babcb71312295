// The yardstick for the game's start-up: a bare SDL2 program that does what any SDL2 game of
// ours must do before its first frame and nothing more. It opens the same 540x960 frame in the
// same way as the game (the dummy video driver and a software surface in a headless run, a real
// window otherwise), opens the same font faces at the same sizes, draws one line of text and
// shows it. It prints the milliseconds from main() to that first frame, as `autodelve --bench`
// does for its title (bench/startup.sh runs both and compares).
//
//   autodelve-bare-startup [--window] [--lang CODE]     (a code of masterdata/Languages.h)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "masterdata/Languages.h"

namespace {

constexpr int kW = 540, kH = 960;
constexpr const char* kRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// The collection's face for a language, as the game picks it.
long FaceIndex(const std::string& lang) {
    for (const ad::Language& l : ad::kLanguages)
        if (l.code == lang) return static_cast<long>(l.face);
    return 0;
}

int Fail(const char* what, const char* why) {
    std::fprintf(stderr, "autodelve-bare-startup: %s: %s\n", what, why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    bool window = false;
    std::string lang = "ja";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0)
            window = true;
        else if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc)
            lang = argv[++i];
        else
            return Fail("unknown option", argv[i]);
    }
    if (!window) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        return Fail("SDL_Init", SDL_GetError());
    if (TTF_Init() != 0) return Fail("TTF_Init", TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    TTF_Font* regular = TTF_OpenFontIndex(kRegular, 24, FaceIndex(lang));
    TTF_Font* bold = TTF_OpenFontIndex(kBold, 24, FaceIndex(lang));
    TTF_Font* emoji = TTF_OpenFont(kEmoji, 109);
    if (!regular) return Fail("font", TTF_GetError());

    SDL_Window* win = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* ren = nullptr;
    if (window) {
        win = SDL_CreateWindow("autodelve", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!win) return Fail("window", SDL_GetError());
        ren = SDL_CreateRenderer(win, -1, 0);
        if (ren) SDL_RenderSetLogicalSize(ren, kW, kH);
    } else {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return Fail("surface", SDL_GetError());
        ren = SDL_CreateSoftwareRenderer(surface);
    }
    if (!ren) return Fail("renderer", SDL_GetError());

    // One frame: a background and one line of text, as small a title as there can be.
    SDL_SetRenderDrawColor(ren, 20, 24, 32, 255);
    SDL_RenderClear(ren);
    TTF_SetFontSize(regular, 48);
    SDL_Surface* line = TTF_RenderUTF8_Blended(regular, "autodelve", SDL_Color{255, 255, 255, 255});
    if (line) {
        SDL_Texture* tex = SDL_CreateTextureFromSurface(ren, line);
        SDL_Rect dst{(kW - line->w) / 2, kH / 3, line->w, line->h};
        SDL_RenderCopy(ren, tex, nullptr, &dst);
        SDL_DestroyTexture(tex);
        SDL_FreeSurface(line);
    }
    SDL_RenderPresent(ren);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("start-up to the first frame: %.1f ms\n", ms);
    std::fflush(stdout);

    SDL_DestroyRenderer(ren);
    if (surface) SDL_FreeSurface(surface);
    if (win) SDL_DestroyWindow(win);
    if (emoji) TTF_CloseFont(emoji);
    if (bold) TTF_CloseFont(bold);
    TTF_CloseFont(regular);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
