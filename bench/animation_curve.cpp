// AnimationCurve.Evaluate: the cost of one evaluation for curves of a few and of many keys,
// and the heap allocations it makes (none expected), counted by a replaced operator new.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCount.h"
#include "engine/core/AnimationCurve.h"

namespace {

void BM_CurveEvaluate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Keyframe> keys;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        keys.push_back({t, 1.0f - t * t, -2.0f * t, -2.0f * t});
    }
    const engine::AnimationCurve curve(keys);
    constexpr int Samples = 1024;  // a sweep across the curve and a little past both ends
    float sum = 0.0f;
    const long before = AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < Samples; ++i) sum += curve.Evaluate(-0.1f + 1.2f * static_cast<float>(i) / Samples);
        benchmark::DoNotOptimize(sum);
    }
    const double evaluations = static_cast<double>(state.iterations()) * Samples;
    state.counters["per_evaluation_ns"] =
        benchmark::Counter(evaluations / 1e9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_evaluation_count"] = static_cast<double>(AllocationCount() - before) / evaluations;
}
BENCHMARK(BM_CurveEvaluate)->Arg(2)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
