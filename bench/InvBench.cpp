// The inventory with 5,000 weapons in the main scene, drawn by the software renderer at
// 540 x 960: opening it on the weapons (list, card, one frame drawn), and one frame of
// scrolling through it.
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "engine/core/App.h"
#include "engine/core/Tween.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLists.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"
#include "managers/InvMgr.h"
#include "managers/MainScene.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/ColorMgr.h"
#include "services/LangMgr.h"
#include "toolkit/Dispatcher.h"
#include "ui/gear/GearScreens.h"
#include "ui/gear/InvPnl.h"
#include "ui/shell/TownShell.h"

namespace {

using namespace ad;

// The town up with 5,000 weapons owned; body(app, inventory) runs the timed loop.
template <class Body>
void WithInventory(benchmark::State& state, Body body) {
    {
        bench::DrawnMainScene drawn(bench::BuildBenchTownScene, "/dev/shm");
        App& app = drawn.app();
        app.RunFrames(15);
        InvMgr* inv = InvMgr::Inst();
        GearScreens* gear = GearScreens::Inst();
        if (!inv || !gear || !gear->invPnl) {
            state.SkipWithError("no inventory");
        } else {
            const char* ids[] = {"Sword0", "Knife0", "Axe0", "Book0"};
            for (int i = 0; i < 5000; ++i)
                inv->wpnList.push_back(inv->CreateWpn(ids[i % 4], 1 + i % 300, i % 4, 1));
            body(app, *gear->invPnl);
            state.counters["weapons"] = static_cast<double>(inv->wpnList.size());
            state.counters["rows"] = gear->invPnl->creator->rowCount();
        }
    }
}

void BM_InvOpen5000Weapons(benchmark::State& state) {
    WithInventory(state, [&state](App& app, InvPnl& pnl) {
        for (auto _ : state) {
            pnl.SetPnl(InvMode::View, EqpType::Weapon, -1, nullptr, {});
            app.RunFrame();  // drawn
            state.PauseTiming();
            pnl.HideImmediate();
            app.RunFrame();
            state.ResumeTiming();
        }
    });
}
BENCHMARK(BM_InvOpen5000Weapons)->Unit(benchmark::kMillisecond);

void BM_InvScrollFrame5000Weapons(benchmark::State& state) {
    WithInventory(state, [&state](App& app, InvPnl& pnl) {
        pnl.SetPnl(InvMode::View, EqpType::Weapon, -1, nullptr, {});
        app.RunFrames(20);  // faded in
        float step = -1.3f;
        int frames = 0;
        for (auto _ : state) {
            // A wheel notch a frame, turning back at either end.
            pnl.creator->scroll->OnScroll(step);
            if (++frames % 2000 == 0) step = -step;
            app.RunFrame();
        }
    });
}
BENCHMARK(BM_InvScrollFrame5000Weapons)->Unit(benchmark::kMillisecond);

}  // namespace
