// The car models' cost: putting a model on (instantiating it and merging its static parts), and
// a frame of level 1's start with 12 template cars held on the grid, each wearing a different
// model (/1) or none (/0): what the renderer draws (draw calls, triangles, its own time with the
// null backend), the whole frame's time, and allocations. The difference is the models' share.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "GameContent.h"
#include "app/Game.h"
#include "app/tools/TestDrive.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "level/LevelGenerator.h"
#include "race/CarController.h"
#include "race/CarModelSwitcher.h"

namespace {

constexpr int Cars = 12;

void BM_WearModel(benchmark::State& state) {
    engine::Scene scene;
    engine::SceneObject& car = engine::Instantiate(scene, *GameContent().FindTemplate(app::CarTemplateId));
    auto* switcher = car.GetComponent<race::CarModelSwitcher>();
    int next = 0;
    for (auto _ : state) {
        switcher->SetModel(next++);
        if (next % 60 == 0) {
            state.PauseTiming();
            scene.RunFrame(1.0f / 60.0f);  // the worn-off models go
            state.ResumeTiming();
        }
    }
    state.counters["models_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WearModel)->Unit(benchmark::kMicrosecond);

void BM_TwelveWornCarsFrame(benchmark::State& state) {
    std::string error;
    const bool worn = state.range(0) != 0;
    app::Drive drive = app::BuildDrive(GameContent(), 1, error);
    auto* playerModels = drive.car->Owner().GetComponent<race::CarModelSwitcher>();
    if (!worn) drive.scene->Destroy(*playerModels->carVisualsInstance);
    const auto grid = drive.generator->GetStartPositions();
    const engine::ObjectTemplate& carTemplate = *GameContent().FindTemplate(app::CarTemplateId);
    for (int i = 0; i + 1 < Cars; ++i) {
        engine::SceneObject& car = engine::Instantiate(*drive.scene, carTemplate);
        car.GetTransform().SetPosition(grid[static_cast<size_t>(i)]->GetTransform().Position());
        if (worn) car.GetComponent<race::CarModelSwitcher>()->SetModel(5 * i + 3);
    }
    race::CarController::HoldAll(true);  // all on the grid, in view
    for (int i = 0; i < 60; ++i) drive.scene->RunFrame(1.0f / 60.0f);
    engine::RenderWorld& world = engine::RenderWorld::Of(*drive.scene);
    uint64_t allocations = AllocationCount();
    double frameSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        drive.scene->RunFrame(1.0f / 60.0f);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(world.Stats().OwnMilliseconds() / 1000.0);
    }
    state.counters["frame_us"] = frameSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationCount() - allocations) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = world.Stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(world.Stats().triangles);
    race::CarController::HoldAll(false);
}
BENCHMARK(BM_TwelveWornCarsFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
