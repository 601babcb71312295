// One frame of the scene loop: routines resumed, tweens stepped, components updated.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/core/Tween.h"

namespace {

// Times the scene loop under three loads: waiting and running routines, routines plus looping
// tweens, and rows made and destroyed. Each benchmark builds its own scene and lets RunFrame do
// the work, with Ticker supplying the Update calls and the routines. The tweens live in the shared
// TweenService::Main() rather than in the scene, so the benchmark that adds them also clears them.
class Ticker : public ad::Component {
  public:
    int ticks = 0;
    ad::Routine Loop() {
        for (;;) {
            ++ticks;
            co_await ad::NextFrame();
        }
    }
    // Leaves ticks alone and sleeps between resumes, unlike Loop, which comes back every frame.
    ad::Routine Blink() {
        for (;;) co_await ad::WaitSeconds(0.2);
    }

  protected:
    void Update() override { ++ticks; }
};

// Components spread over nodes as a screen would hold them: 10 per parent.
std::vector<Ticker*> MakeTickers(ad::Scene& scene, int count) {
    std::vector<Ticker*> out;
    ad::Node* root = scene.CreateNode("Canvas");
    ad::Node* group = nullptr;
    for (int i = 0; i < count; ++i) {
        // Also true at i = 0, so group is set before its first use; item 25 lands in Group2.
        if (i % 10 == 0) group = root->CreateChild("Group" + std::to_string(i / 10));
        out.push_back(group->CreateChild("Item")->AddComponent<Ticker>());
    }
    return out;
}

void BM_FrameRoutines(benchmark::State& state) {
    ad::Scene scene("Bench");
    const int n = static_cast<int>(state.range(0));
    auto tickers = MakeTickers(scene, n);
    // Half resume every frame, half wait on the clock as screens do.
    for (int i = 0; i < n; ++i)
        tickers[static_cast<std::size_t>(i)]->StartRoutine(
            i % 2 ? tickers[static_cast<std::size_t>(i)]->Loop()
                  : tickers[static_cast<std::size_t>(i)]->Blink());
    for (auto _ : state) scene.RunFrame();
    state.counters["routines"] = n;
}
BENCHMARK(BM_FrameRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameRoutinesAndTweens(benchmark::State& state) {
    ad::Scene scene("Bench");
    auto tickers = MakeTickers(scene, 1000);
    for (Ticker* t : tickers) t->StartRoutine(t->Loop());
    const int tweens = static_cast<int>(state.range(0));
    // Sized once and never grown, since each tween keeps a raw pointer to its element.
    std::vector<float> values(static_cast<std::size_t>(tweens), 0.0f);
    ad::TweenService& tw = ad::TweenService::Main();
    for (int i = 0; i < tweens; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        // Looping forever keeps the number of live tweens constant while frames are timed.
        tw.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f)
            .SetLoops(-1, ad::LoopType::Yoyo)
            .SetEase(i % 2 ? ad::Ease::OutQuad : ad::Ease::InOutSine);
    }
    for (auto _ : state) scene.RunFrame();
    // Has to run before values is destroyed, because the tweens' lambdas still point into it.
    tw.KillAll();
    state.counters["tweens"] = tweens;
}
BENCHMARK(BM_FrameRoutinesAndTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A pooled row made and destroyed each frame: instantiate, hooks, deferred destroy.
void BM_InstantiateAndDestroy(benchmark::State& state) {
    ad::Scene scene("Bench");
    ad::Node* list = scene.CreateNode("List");
    // One row is five nodes with five Tickers: the row and its four parts.
    ad::Prefab row = [](ad::Node& parent) {
        ad::Node* n = parent.CreateChild("Row");
        n->AddComponent<Ticker>();
        for (int i = 0; i < 4; ++i) n->CreateChild("Part")->AddComponent<Ticker>();
        return n;
    };
    for (auto _ : state) {
        ad::Node* n = ad::Instantiate(row, *list);
        // The destroy is deferred to the frame run next, so the list does not grow across
        // iterations.
        ad::Destroy(n);
        scene.RunFrame();
    }
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
