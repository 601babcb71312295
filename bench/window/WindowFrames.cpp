// The game's frames in a real window, for bench/window.sh: the title, the town or a battle
// (the battle demo's, reached by taps as a player would, in game time and undrawn), then frames
// paced at 30 a second for a few seconds, each with the window's whole frame path: events,
// logic, drawing and showing. It prints the processor time those seconds took, as
// autodelve-bare-frame does for a bare SDL2 loop.
//
//   autodelve-window-frames title|town|battle [SECONDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include <sys/resource.h>

#include "BenchGame.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/PlayScript.h"
#include "services/TitleMgr.h"
#include "ui/demos/BattleDemo.h"

namespace {

using namespace ad;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// From the battle demo's start to the town: the opening talk's ten pages read, the welcome closed.
std::string ToTown() {
    std::string s = "frames 2\nwait 3\n";
    for (int page = 0; page < 10; ++page) s += "click Main/Canvas/TalkPnl/nextBtn\nwait 3\n";
    return s + "wait 1.5\nclick Main/Canvas/DialogPnl/Bg/CloseBtn\nwait 3\n";
}
// From the town into the first stage's fights, the tutorial page closed.
constexpr const char* kToBattle = R"(click Main/Canvas/FooterPnl/MapBtn
wait 1
click Main/Canvas/MapPnl/areaContainer/Area1/m1_0
wait 1
click Main/Canvas/MapPnl/areaContainer/Area1/m1_0
wait 3
click Main/Canvas/DialogPnl/Bg/CloseBtn
wait 2
)";

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 4.0;
    if (what != "title" && what != "town" && what != "battle") {
        std::fprintf(stderr, "usage: autodelve-window-frames title|town|battle [SECONDS]\n");
        return 2;
    }
    bench::BenchDataDir data;
    LangMgr::SetOverride("ja");
    platform::FontSession ttf;
    platform::SdlSession sdl(false);
    gfx::FontLibrary fonts;
    if (!sdl.ok() || !fonts.SetFace(gfx::FontFace::JP)) return 1;
    auto ren =
        gfx::Renderer::CreateWindowed("autodelve", gfx::kCanvasWidth, gfx::kCanvasHeight, kBannerHeight);
    if (!ren) return 1;
    gfx::SpriteLists art(*ren, fonts);
    ui::UiSystem ui(*ren, fonts, art);
    // Game time runs a frame's share of a second each frame, as the window's clock does at 30 fps.
    App app(FrameClock::Virtual());
    AudioMgr::UseBackend(audio::CreateBackend(true, [&app] { return app.time().unscaledTimeAsDouble(); }));
    struct BackendReset {
        ~BackendReset() { AudioMgr::UseBackend(nullptr); }
    } backendReset;
    ui::UiFrame frame(app, ui, false);
    app.scenes().Register("Title", [](Scene& s) { BuildTitleScene(s, ""); });
    app.scenes().Register("Main", [](Scene& s) { BuildBattleDemo(s); });
    app.scenes().LoadScene(what == "title" ? "Title" : "Main");
    app.RunFrame();
    std::string script = what == "title" ? "" : ToTown();
    if (what == "battle") script += kToBattle;
    if (!script.empty()) {
        std::ostringstream log;
        if (!ui::RunPlayScript(script, what, app, ui, frame, log).ok) {
            std::fprintf(stderr, "autodelve-window-frames: the way to the %s failed:\n%s", what.c_str(),
                         log.str().c_str());
            return 1;
        }
    }
    // A second to settle (the window's first frames), then the measured ones.
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(1'000'000 / 30);
    auto next = Clock::now();
    double cpu0 = 0.0;
    long shown0 = 0, rows0 = 0;
    const int settle = 30, frames = static_cast<int>(seconds * 30);
    for (int i = 0; i < settle + frames; ++i) {
        if (i == settle) {
            cpu0 = CpuSeconds();
            shown0 = ren->framesShown();
            rows0 = ren->rowsUploaded();
        }
        app.RunFrame();
        frame.DrawNow();
        next += period;
        std::this_thread::sleep_until(next);
    }
    const double cpu = CpuSeconds() - cpu0;
    std::printf(
        "%s: %d frames in %.2f s, %ld shown, %ld rows a frame uploaded, processor %.1f ms (%.1f%% of a "
        "core)\n",
        what.c_str(), frames, frames / 30.0, ren->framesShown() - shown0,
        (ren->rowsUploaded() - rows0) / frames, cpu * 1000.0, 100.0 * cpu / (frames / 30.0));
    return 0;
}
