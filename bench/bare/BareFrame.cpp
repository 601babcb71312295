// The yardstick for the game's frames in a window: a bare SDL2 loop that does what any SDL2
// game drawing its frames in memory must do, and nothing more. It opens the same window as the
// game, and 30 times a second uploads a whole 540x1010 frame (the canvas and the banner's room)
// to a texture and shows it. After a second to settle it prints the processor time of the
// next SECONDS, as autodelve-window-frames does for the game (bench/window.sh compares them).
//
//   autodelve-bare-frame [SECONDS]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <SDL.h>
#include <sys/resource.h>

namespace {

constexpr int kW = 540, kH = 960, kOutH = 1010;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 4.0;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "autodelve-bare-frame: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("autodelve", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (win && !ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* tex =
        ren ? SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kOutH)
            : nullptr;
    if (!tex) {
        std::fprintf(stderr, "autodelve-bare-frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(ren, kW, kOutH);
    // The frame: a background and a bar that moves, so each frame differs from the last.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kW) * kOutH, 0xFF141820u);
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(1'000'000 / 30);
    auto next = Clock::now();
    const int settle = 30, frames = static_cast<int>(seconds * 30);
    double cpu0 = 0.0;
    bool quit = false;
    for (int i = 0; i < settle + frames && !quit; ++i) {
        if (i == settle) cpu0 = CpuSeconds();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        const int bar = i % kOutH;
        for (int x = 0; x < kW; ++x) px[static_cast<std::size_t>(bar) * kW + x] ^= 0x00FFFFFFu;
        SDL_UpdateTexture(tex, nullptr, px.data(), kW * 4);
        SDL_RenderClear(ren);
        SDL_RenderCopy(ren, tex, nullptr, nullptr);
        SDL_RenderPresent(ren);
        next += period;
        std::this_thread::sleep_until(next);
    }
    const double cpu = CpuSeconds() - cpu0;
    std::printf("bare: %d frames in %.2f s, %d shown, processor %.1f ms (%.1f%% of a core)\n", frames,
                frames / 30.0, frames, cpu * 1000.0, 100.0 * cpu / (frames / 30.0));
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
