// One physics step of a race's worth of cars on a real course: 12 cars from the car template
// on level 12's grid, driving down its first 200 m (a fork, a ramp and a gap), each put back
// on its grid slot when it gets there or falls. Measured twice, with the same world:
//   WithControllers:    every car's CarController runs its physics step (ground test, heading,
//                       drive, drag, its own gravity, the frame of reference, speed keeping);
//   WithoutControllers: the controllers are removed and a bare push keeps the cars going at
//                       about the same speed under the engine's gravity.
// The difference is what the controllers cost (reported per car and step).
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
#include "engine/core/Time.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsBody.h"
#include "level/LevelGenerator.h"
#include "race/CarController.h"

namespace {

constexpr int Cars = 12;
constexpr int32_t Level = 12;
constexpr float ResetAfter = 200.0f;  // metres down the course
constexpr int WarmUpSteps = 150;

// Puts a car back on its slot when it is through or has fallen; without a controller it also
// pushes the car along like a drive force would.
class Lap : public engine::Component {
public:
    Lap(glm::vec3 slot, bool push) : slot(slot), push(push) {}
    void FixedUpdate() override {
        auto* body = Owner().GetComponent<engine::PhysicsBody>();
        const glm::vec3 p = GetTransform().Position();
        if (p.z > slot.z + ResetAfter || p.y < slot.y - 8.0f) {
            if (auto* car = Owner().GetComponent<race::CarController>()) car->Reset();
            GetTransform().SetPosition(slot);
            body->SetVelocity(glm::vec3(0.0f, 0.0f, 20.0f));
            return;
        }
        if (push && body->Velocity().z < 30.0f) body->AddForce({0.0f, 0.0f, 16.0f}, engine::ForceMode::Acceleration);
    }

private:
    glm::vec3 slot;
    bool push;
};

struct RaceWorld {
    app::Drive drive;

    explicit RaceWorld(bool controllers) {
        std::string error;
        drive = app::BuildDrive(GameContent(), Level, error);
        const std::vector<engine::Ref<engine::SceneObject>> grid = drive.generator->GetStartPositions();
        const engine::ObjectTemplate& carTemplate = *GameContent().FindTemplate(app::CarTemplateId);
        std::vector<engine::SceneObject*> cars{&drive.car->Owner()};
        for (int i = 0; i + 1 < Cars; ++i) {
            engine::SceneObject& car = engine::Instantiate(*drive.scene, carTemplate);
            car.GetTransform().SetPosition(grid[i]->GetTransform().Position());
            cars.push_back(&car);
        }
        for (size_t i = 0; i < cars.size(); ++i) {
            const glm::vec3 slot = i == 0 ? drive.start : grid[i - 1]->GetTransform().Position();
            cars[i]->AddComponent<Lap>(slot, !controllers);
            if (!controllers) {
                drive.scene->Destroy(*cars[i]->GetComponent<race::CarController>());
                cars[i]->GetComponent<engine::PhysicsBody>()->SetUseGravity(true);
            }
        }
        // Past the first frame (Start) and into a steady race.
        for (int i = 0; i < WarmUpSteps; ++i) drive.scene->RunFrame(engine::Time::DefaultFixedStep);
    }
};

using Clock = std::chrono::steady_clock;
double withoutMicroseconds = 0.0;

double MicrosecondsPerStep(Clock::duration elapsed, benchmark::IterationCount steps) {
    return std::chrono::duration<double, std::micro>(elapsed).count() / double(steps);
}

double withoutAllocations = 0.0;

void WithoutControllers(benchmark::State& state) {
    RaceWorld world(false);
    const long allocations = AllocationCount();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) world.drive.scene->RunPhysicsStep();
    withoutMicroseconds = MicrosecondsPerStep(Clock::now() - start, state.iterations());
    withoutAllocations = double(AllocationCount() - allocations) / double(state.iterations());
    state.counters["allocations_per_step"] = withoutAllocations;
}

void WithControllers(benchmark::State& state) {
    RaceWorld world(true);
    const long allocations = AllocationCount();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) world.drive.scene->RunPhysicsStep();
    const double micros = MicrosecondsPerStep(Clock::now() - start, state.iterations());
    // The controllers' own: what the same world allocates without them is the physics world's.
    state.counters["allocations_per_step"] = double(AllocationCount() - allocations) / double(state.iterations());
    if (withoutMicroseconds > 0.0) {
        state.counters["without_us"] = withoutMicroseconds;
        state.counters["vs_without_x"] = micros / withoutMicroseconds;
        state.counters["controller_per_car_us"] = (micros - withoutMicroseconds) / Cars;
    }
}

// Each run with controllers follows a run without, so the figures compare like with like.
// Medians of five runs: the machine is shared.
BENCHMARK(WithoutControllers)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(WithControllers)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
