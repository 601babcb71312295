// One whole frame of the toolkit demo with 100 live screen popups: updates, tweens and
// the software renderer drawing all of it at 540 x 960.
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/App.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "masterdata/GameArt.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"
#include "toolkit/ToolkitDemo.h"

namespace {

void BM_ToolkitDemoFrame100Popups(benchmark::State& state) {
    ad::platform::SdlSession sdl(true);
    ad::gfx::FontLibrary fonts;
    fonts.SetFace(ad::gfx::FontFace::JP);
    auto ren = ad::gfx::Renderer::CreateHeadless();
    ad::gfx::SpriteLists art(*ren, fonts);
    ad::ui::UiSystem ui(*ren, fonts, art);
    ad::App app(ad::FrameClock::Virtual());
    ad::ui::UiFrame frame(app, ui, true);
    app.scenes().Register("Main", ad::BuildToolkitDemo);
    app.scenes().LoadScene("Main");
    app.RunFrame();
    auto* demo = app.activeScene()->FindObjectOfType<ad::ToolkitDemo>();
    demo->keepPopups = 100;
    app.RunFrames(60);  // every popup view made, caches warm
    for (auto _ : state) {
        app.RunFrame();
        benchmark::ClobberMemory();
    }
    state.counters["popups"] = demo->livePopups();
}
BENCHMARK(BM_ToolkitDemoFrame100Popups)->Unit(benchmark::kMillisecond);

}  // namespace
