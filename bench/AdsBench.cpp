// The town's frame with the ads and the store in it (the simulated network steps every
// frame), and the network's answer to one load reaching the game.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "monetization/SimAdNetwork.h"
#include "ui/shell/TownShell.h"

namespace {

void BM_TownFrameWithAds(benchmark::State& state) {
    ad::bench::BenchDataDir dir("/dev/shm");
    {
        ad::Scene scene("Main");
        scene.MakeCurrent();
        scene.Build([](ad::Scene& s) { ad::BuildTownShellDemo(s); });
        scene.RunFrames(60);  // every start has run, the first ads have loaded
        for (auto _ : state) scene.RunFrame();
    }
    ad::TweenService::Main().KillAll();
}
BENCHMARK(BM_TownFrameWithAds)->Unit(benchmark::kMicrosecond);

// One load answered by the worker thread: the hand-over and back.
void BM_SimAdLoadAnswered(benchmark::State& state) {
    ad::Scene scene("Sim");
    ad::SimAdNetwork* net = nullptr;
    scene.Build([&net](ad::Scene& s) { net = s.CreateNode("Net")->AddComponent<ad::SimAdNetwork>(); });
    net->Configure({0, 0.0, ad::AdShowOutcome::Watched, 0.0});
    int answered = 0;
    ad::AdHandlers h;
    h.loaded = [&answered] { ++answered; };
    double t = 0.0;
    for (auto _ : state) {
        auto adv = net->Create(ad::AdKind::Rewarded, "unit", h);
        adv->Load();
        net->Advance(t += 0.001);
    }
    state.counters["answered"] = answered;
}
BENCHMARK(BM_SimAdLoadAnswered)->Unit(benchmark::kMicrosecond);

}  // namespace
