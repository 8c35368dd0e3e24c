// A step of the fixed physics scene of `downrush --physics-fingerprint` (48 boxes and balls
// dropped on a walled floor and pushed now and then), the scene the browser tests compare
// with the web build. scripts/bench also times the web build's step (under node) and prints
// the ratio: the aim is at most 1.6 x.
#include <benchmark/benchmark.h>

#include "app/tools/PhysicsFingerprint.h"

namespace {

void BM_FingerprintSceneStep(benchmark::State& state) {
    double microseconds = 0.0;
    for (auto _ : state) microseconds = app::PhysicsStepMicroseconds();
    state.counters["step_us"] = microseconds;
}
BENCHMARK(BM_FingerprintSceneStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
