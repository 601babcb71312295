// One tween phase with many tweens running: the cost the frame loop pays per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Tween.h"

namespace {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

void BM_TweenUpdate10kFloats(benchmark::State& state) {
    ad::TweenService tw(1);
    std::vector<float> values(10000, 0.0f);
    for (float& v : values) {
        // Long enough never to finish during the run: every Update steps all of them.
        tw.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0e6f).SetEase(ad::Ease::OutQuad);
    }
    for (auto _ : state) {
        tw.Update(1.0f / 30, 1.0f / 30);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TweenUpdate10kFloats)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdate10kVectors(benchmark::State& state) {
    ad::TweenService tw(1);
    std::vector<Vec3> values(10000);
    for (Vec3& v : values) {
        tw.To([&v] { return v; }, [&v](Vec3 x) { v = x; }, Vec3{1, 2, 3}, 1.0e6f);
    }
    for (auto _ : state) {
        tw.Update(1.0f / 30, 1.0f / 30);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TweenUpdate10kVectors)->Unit(benchmark::kMicrosecond);

// 1,000 sequences of ten tweens each (10,000 tweens in all).
void BM_TweenUpdate1kSequences(benchmark::State& state) {
    ad::TweenService tw(1);
    std::vector<float> values(10000, 0.0f);
    for (int s = 0; s < 1000; ++s) {
        ad::Sequence seq = tw.MakeSequence();
        for (int i = 0; i < 10; ++i) {
            float& v = values[static_cast<std::size_t>(s * 10 + i)];
            seq.Join(tw.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0e6f));
        }
    }
    for (auto _ : state) {
        tw.Update(1.0f / 30, 1.0f / 30);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TweenUpdate1kSequences)->Unit(benchmark::kMicrosecond);

// Making and finishing 10,000 short tweens: one frame of a burst.
void BM_TweenCreateAndFinish10k(benchmark::State& state) {
    ad::TweenService tw(1);
    std::vector<float> values(10000, 0.0f);
    for (auto _ : state) {
        for (float& v : values) tw.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.01f);
        tw.Update(1.0f / 30, 1.0f / 30);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TweenCreateAndFinish10k)->Unit(benchmark::kMicrosecond);

}  // namespace
