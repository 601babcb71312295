// The game's logic without screens: one battle frame of eight battlers against a boss, whole
// dungeon runs on the virtual clock, and loading and saving a save that holds 5,000 weapons.
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "managers/BattleMgr.h"
#include "managers/DngnMgr.h"
#include "managers/InvMgr.h"
#include "managers/MainScene.h"
#include "managers/SaveMgr.h"
#include "services/AudioMgr.h"

namespace {

using namespace ad;
using Clock = std::chrono::steady_clock;

// The main scene's managers over a fresh data folder, with the forced party as the loadout;
// the screens and effects are the headless fallbacks.
struct LogicScene {
    bench::BenchDataDir dir;
    std::unique_ptr<Scene> scene;
    bench::BenchLoadout* loadout = nullptr;

    explicit LogicScene(const std::string& dataBase = "/tmp") : dir(dataBase) {
        scene = std::make_unique<Scene>("Main");
        scene->MakeCurrent();
        scene->Build([&](Scene& s) {
            Node* mgrs = CreateGameManagers(s);
            mgrs->CreateChild("AudioMgr")->AddComponent<AudioMgr>();
            mgrs->CreateChild("TimeMgr")->AddComponent<bench::InstantTimeMgr>();
            loadout = mgrs->CreateChild("BenchPorts")->AddComponent<bench::BenchLoadout>();
        });
        RunPortOverrides() = RunPortSet{};
        RunPortOverrides().loadout = loadout;
        scene->RunFrame();  // the start-up
        Random::Global().Seed(11);
    }
    ~LogicScene() {
        RunPortOverrides() = RunPortSet{};
        scene.reset();
        TweenService::Main().KillAll();
    }
    double gameSeconds() const { return scene->time().timeAsDouble(); }
    bool RunUntil(const std::function<bool()>& pred, int maxFrames) {
        for (int i = 0; i < maxFrames && !pred(); ++i) scene->RunFrame();
        return pred();
    }
};

double CpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr const char* kBossDngn = "d10_5";  // ten steps, the last a boss; enemies of level 71

// One frame of a fight that never ends: eight battlers against a boss of endless hit points
// (the player's side immortal), so every hit, skill, condition and popup request still runs.
void BM_BattleFrame8BtlersBoss(benchmark::State& state) {
    LogicScene g;
    g.loadout->SetParty(90);
    BattleMgr* bm = BattleMgr::Inst();
    DngnMgr* dm = DngnMgr::Inst();
    bm->PLAYER_IMMORTAL_MODE = true;
    dm->StartDngnByID(kBossDngn);
    if (!g.RunUntil([&] { return bm->FightIsOn(); }, 300)) {
        state.SkipWithError("no fight");
        return;
    }
    bm->SetEnemyView(bench::EndlessBoss(*dm));
    bm->BeginBattle();
    g.scene->RunFrames(90);  // past the opening, skills charging
    int btlers = 0;
    for (const auto& b : bm->btlers) btlers += b ? 1 : 0;
    for (auto _ : state) {
        g.scene->RunFrame();
        benchmark::ClobberMemory();
    }
    state.counters["btlers"] = btlers;
    state.counters["fight_on"] = bm->FightIsOn() ? 1 : 0;
}
BENCHMARK(BM_BattleFrame8BtlersBoss)->Unit(benchmark::kMicrosecond);

// Whole runs of the boss dungeon at speed 1, start to result. The counters: game seconds
// simulated per wall second (a run on the device takes its game seconds of real time), and
// per second of this process's processor time (the wall time also waits for the run's saves
// to reach the disk).
void DngnRuns(benchmark::State& state, const std::string& dataBase) {
    LogicScene g(dataBase);
    g.loadout->SetParty(90);
    DngnMgr* dm = DngnMgr::Inst();
    InvMgr* inv = InvMgr::Inst();
    const auto startWpns = inv->wpnList;
    double game = 0.0, wall = 0.0, cpu = 0.0;
    int wins = 0, runs = 0;
    for (auto _ : state) {
        inv->wpnList = startWpns;  // drops would grow the saved list run after run
        const double g0 = g.gameSeconds();
        const auto t0 = Clock::now();
        const double c0 = CpuSeconds();
        dm->StartDngnByID(kBossDngn);
        g.RunUntil([&] { return dm->runState() == RunState::Idle; }, 200'000);
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        cpu += CpuSeconds() - c0;
        game += g.gameSeconds() - g0;
        ++runs;
        wins += g.loadout->player.CHP() > 0 ? 1 : 0;
    }
    state.counters["game_s_per_wall_s"] = wall > 0.0 ? game / wall : 0.0;
    state.counters["game_s_per_cpu_s"] = cpu > 0.0 ? game / cpu : 0.0;
    state.counters["game_s_per_run"] = runs ? game / runs : 0.0;
    state.counters["won"] = runs ? static_cast<double>(wins) / runs : 0.0;
}
void BM_DngnRunHeadless(benchmark::State& state) {
    DngnRuns(state, "/tmp");
}
BENCHMARK(BM_DngnRunHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the save folder in memory (tmpfs): the game's own speed, without the disk's.
void BM_DngnRunHeadlessSavesInMemory(benchmark::State& state) {
    DngnRuns(state, "/dev/shm");
}
BENCHMARK(BM_DngnRunHeadlessSavesInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// A save of 5,000 rolled weapons of every kind and level, written through the inventory.
void Fill5000Wpns(InvMgr& inv) {
    static const char* const kKinds[] = {"Sword", "Axe", "Knife", "Hammer", "Spear", "Staff", "Book", "Orb"};
    inv.wpnList.clear();
    inv.wpnList.reserve(5000);
    for (int i = 0; i < 5000; ++i) {
        const std::string id = std::string(kKinds[i % 8]) + std::to_string((i / 8) % 13);
        auto w = inv.CreateWpn(id, 1 + i % 120, i % 4, 1 + i % 2);
        w->isNew = i % 3 == 0;
        inv.wpnList.push_back(w);
    }
}

// Every save category read back into the managers: with the argument 1 from storage, the
// files opened again as at start-up; with 0 from the save store's memory copies alone.
void BM_LoadAllData5000Wpns(benchmark::State& state) {
    const bool fromDisk = state.range(0) != 0;
    LogicScene g;
    InvMgr* inv = InvMgr::Inst();
    SaveMgr* save = SaveMgr::Inst();
    Fill5000Wpns(*inv);
    save->SaveEqpList(EqpType::Weapon);
    for (auto _ : state) {
        // At start-up nothing is loaded yet: the last round's copies go untimed.
        state.PauseTiming();
        if (fromDisk) save->fileMgr = FileMgr{};
        inv->wpnList.clear();
        state.ResumeTiming();
        if (fromDisk) save->fileMgr.Init<SaveFileName>();
        save->LoadAllData(nullptr);
        benchmark::DoNotOptimize(inv->wpnList.data());
    }
    state.counters["wpns"] = static_cast<double>(inv->wpnList.size());
}
BENCHMARK(BM_LoadAllData5000Wpns)
    ->ArgName("fromDisk")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The weapon list written and flushed to storage.
void BM_SaveWpnList5000(benchmark::State& state) {
    LogicScene g;
    InvMgr* inv = InvMgr::Inst();
    SaveMgr* save = SaveMgr::Inst();
    Fill5000Wpns(*inv);
    for (auto _ : state) save->SaveEqpList(EqpType::Weapon);
    state.counters["wpns"] = static_cast<double>(inv->wpnList.size());
}
BENCHMARK(BM_SaveWpnList5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
