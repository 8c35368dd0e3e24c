// Action trees at run time: what an idle behaviour costs a frame — a driver's head nodding
// for ever (sequence of rotate, rotate back, drawn pause) — per tree, and the heap
// allocations it makes (each child trigger makes its routine's frame), counted by a replaced
// operator new.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "hazards/DelayAction.h"
#include "hazards/RotateAction.h"
#include "hazards/SequentialAction.h"

namespace {

// One driver: a head that nods down and back, then rests 0.2 to 0.6 s, endlessly.
void MakeNoddingDriver(engine::Scene& scene, int index) {
    engine::SceneObject& driver = scene.CreateObject("Driver");
    driver.GetTransform().SetPosition({static_cast<float>(index), 0, 0});
    engine::SceneObject& head = scene.CreateObject("Head", &driver);
    auto* idle = driver.AddComponent<hazards::SequentialAction>();
    idle->parameters.Loops = -1;
    for (const float pitch : {15.0f, -15.0f}) {
        auto* nod = scene.CreateObject("Nod", &driver).AddComponent<hazards::RotateAction>();
        nod->parameters.UseRoot = false;
        nod->parameters.TargetTransform = &head;
        nod->parameters.EulerRotation = {pitch, 0, 0};
        nod->parameters.RotateSpeed = 90.0f;
        idle->nestedActions.emplace_back(nod);
    }
    auto* rest = scene.CreateObject("Rest", &driver).AddComponent<hazards::DelayAction>();
    rest->parameters.Random = true;
    rest->parameters.DelayMin = 0.2f;
    rest->parameters.DelayMax = 0.6f;
    idle->nestedActions.emplace_back(rest);
    idle->Trigger(&driver, &driver, &driver, {});
}

void BM_IdleActionTrees(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Random::Shared().Seed(1);
    engine::Scene scene;
    for (int i = 0; i < count; ++i) MakeNoddingDriver(scene, i);
    for (int i = 0; i < 120; ++i) scene.RunFrame(1.0f / 60.0f);  // past the start, into the rhythm
    const long before = AllocationCount();
    for (auto _ : state) scene.RunFrame(1.0f / 60.0f);
    const double treeFrames = static_cast<double>(state.iterations()) * count;
    state.counters["per_tree_frame_ns"] =
        benchmark::Counter(treeFrames / 1e9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_tree_frame_count"] = static_cast<double>(AllocationCount() - before) / treeFrames;
}
BENCHMARK(BM_IdleActionTrees)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
