// Frame-loop overhead: what the engine itself costs per component per frame, and what one
// routine resume costs.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"

namespace {

// A counter that reads as nanoseconds per item, for `items` items handled every iteration.
benchmark::Counter NanosecondsEach(const benchmark::State& state, int items) {
    const double handled = static_cast<double>(items) * static_cast<double>(state.iterations());
    return benchmark::Counter(handled / 1e9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct Empty : engine::Component {
    void Update() override {}
};

void BM_FrameLoopPerComponent(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scene scene;
    for (int i = 0; i < count; ++i) scene.CreateObject("O").AddComponent<Empty>();
    scene.RunFrame(1.0f / 60.0f);  // starts them
    for (auto _ : state) scene.RunFrame(0.0f);  // no physics steps: updates only
    state.counters["per_component_ns"] = NanosecondsEach(state, count);
}
BENCHMARK(BM_FrameLoopPerComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Looper : engine::Component {
    engine::Routine Loop() {
        for (;;) co_await engine::NextFrame{};
    }
};

void BM_RoutineResume(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scene scene;
    for (int i = 0; i < count; ++i) {
        auto* looper = scene.CreateObject("R").AddComponent<Looper>();
        looper->StartRoutine(looper->Loop());
    }
    scene.RunFrame(1.0f / 60.0f);
    for (auto _ : state) scene.RunFrame(0.0f);
    state.counters["per_resume_ns"] = NanosecondsEach(state, count);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
