// One frame of a battle in the main scene with every view live: eight battlers against a
// boss in the town shell's battle screen, the frame's logic and the software renderer
// drawing it at 540 x 960.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "engine/core/App.h"
#include "engine/core/Tween.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "masterdata/GameArt.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"
#include "managers/BattleMgr.h"
#include "managers/DngnMgr.h"
#include "managers/MainScene.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/ColorMgr.h"
#include "services/LangMgr.h"
#include "toolkit/Dispatcher.h"
#include "ui/shell/TownShell.h"

namespace {

using namespace ad;

// The app's main scene, with the time manager answering at once and the forced party.
bench::BenchLoadout* gLoadout = nullptr;

void BuildBenchMainScene(Scene& s) {
    Node* mgrs = CreateGameManagers(s);
    bench::AddBenchServices(s);
    gLoadout = mgrs->CreateChild("BenchPorts")->AddComponent<bench::BenchLoadout>();
    BuildTownShell(s);
}

void BM_BattleFrameDrawn8Btlers(benchmark::State& state) {
    {
        bench::DrawnMainScene drawn(BuildBenchMainScene);
        App& app = drawn.app();
        gfx::Renderer* ren = &drawn.renderer();
        ui::UiFrame& frame = drawn.frame();
        RunPortOverrides() = RunPortSet{};
        RunPortOverrides().loadout = gLoadout;
        gLoadout->SetParty(90);
        app.RunFrames(15);  // the town up, the loading cover gone

        BattleMgr* bm = BattleMgr::Inst();
        DngnMgr* dm = DngnMgr::Inst();
        bm->PLAYER_IMMORTAL_MODE = true;
        dm->StartDngnByID("d10_5");
        for (int i = 0; i < 300 && !bm->FightIsOn(); ++i) app.RunFrame();
        if (!bm->FightIsOn()) {
            state.SkipWithError("no fight");
        } else {
            bm->SetEnemyView(bench::EndlessBoss(*dm));
            bm->BeginBattle();
            app.RunFrames(90);  // popups, gauges and the log going, skills charging
            if (const char* shot = std::getenv("AD_BENCH_SCREENSHOT")) ren->SavePng(shot);
            for (auto _ : state) {
                app.RunFrame();
                benchmark::ClobberMemory();
            }
            int btlers = 0;
            for (const auto& b : bm->btlers) btlers += b ? 1 : 0;
            state.counters["btlers"] = btlers;
            state.counters["draw_calls_per_frame"] =
                static_cast<double>(ren->drawCalls()) / static_cast<double>(frame.framesDrawn());
        }
        RunPortOverrides() = RunPortSet{};
        gLoadout = nullptr;
    }
}
BENCHMARK(BM_BattleFrameDrawn8Btlers)->Unit(benchmark::kMillisecond);

}  // namespace
