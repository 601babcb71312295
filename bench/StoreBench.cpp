// A start that delivers the purchases the stone store kept for it: the main scene built over a
// saved game on disk (the syncs of its writes count), n waiting purchases credited and consumed.
// Arg 0 is the start alone.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/storage/KvStore.h"

namespace {

using namespace ad;

void Start() {
    {
        Scene scene("Main");
        scene.MakeCurrent();
        scene.Build(bench::BuildBenchTownScene);
        scene.RunFrames(3);  // loaded, the held purchases credited
    }
    TweenService::Main().KillAll();
}

void BM_PendingPacksDeliveredAtStart(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench::BenchDataDir dir;  // on disk
    Start();                  // a saved game to start over
    const std::string stones = dir.root() + "/DATA/Stone.json";
    const std::string pending = dir.root() + "/SimStore/pending.json";
    std::filesystem::create_directories(dir.root() + "/SimStore");
    std::string list;
    for (int i = 1; i <= n; ++i)
        list += (i > 1 ? "," : "") + std::string(R"({"transaction":"sim-)") + std::to_string(i) +
                R"(","product":"autodelve.stonepack.tier1","deferred":true})";
    const std::string file = R"({"next":)" + std::to_string(n + 1) + R"(,"pending":[)" + list + "]}";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(stones);
        std::ofstream(pending, std::ios::trunc) << file;
        state.ResumeTiming();
        Start();
        state.PauseTiming();
        const auto saved = storage::ReadWholeFile(stones);
        const auto j = saved ? storage::ParseCategory(*saved) : std::nullopt;
        const int paid = j && j->contains("STONE_NUM") ? j->at("STONE_NUM").at(1).get<int>() : 0;
        if (paid != 170 * n) state.SkipWithError("not every pack was credited once");
        state.ResumeTiming();
    }
    TweenService::Main().KillAll();
    state.counters["packs"] = n;
}
BENCHMARK(BM_PendingPacksDeliveredAtStart)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
