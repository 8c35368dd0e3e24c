// Whole races as the headless game plays them: the race scene, twelve cars on the full course
// of level N, the autopilot driving the player's car through the pointer, the null renderer.
// Reports game seconds simulated per second of wall clock and of CPU (the real-time factor);
// content loading and the course's building are inside it. Also the physics steps' share of
// the run and Bullet's share of a step.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/tools/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

void BM_HeadlessRace(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "downrush-bench-race").string();
    double simulated = 0.0, wall = 0.0, cpu = 0.0;
    const engine::PhysicsWorld::StepTiming before = engine::PhysicsWorld::ProcessStepTiming();
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        app::Options options;
        options.headless = true;
        options.autopilot = true;
        options.levels = 1;
        options.quiet = true;
        options.dataDir = folder;
        options.contentDir = DOWNRUSH_CONTENT_DIR;
        // The race lines go to stdout, which carries the benchmark's own report: set them aside.
        std::fflush(stdout);
        const int kept = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        if (app::RunAutopilot(options) != 0) state.SkipWithError("the race did not run");
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        simulated += engine::Time::ScaledTime();
        std::fflush(stdout);
        dup2(kept, 1);
        close(kept);
        close(null);
    }
    std::filesystem::remove_all(folder);
    // Game seconds per second of wall clock, and per second of this process's CPU (the figure
    // that does not depend on what else the machine runs).
    state.counters["real_time_factor"] = simulated / wall;
    state.counters["cpu_time_factor"] = simulated / cpu;
    state.counters["game_seconds_per_race"] = simulated / static_cast<double>(state.iterations());
    // Where the time goes: the physics steps' share of the run, and Bullet's share of a step
    // (the rest of a step is ours: taking in moved objects, writing poses back, the hooks).
    const engine::PhysicsWorld::StepTiming& after = engine::PhysicsWorld::ProcessStepTiming();
    const double stepSeconds = after.seconds - before.seconds;
    state.counters["physics_of_run_share"] = stepSeconds / cpu;
    state.counters["bullet_of_step_share"] = (after.bulletSeconds - before.bulletSeconds) / stepSeconds;
    state.counters["physics_step_us"] = 1e6 * stepSeconds / static_cast<double>(after.steps - before.steps);
}
BENCHMARK(BM_HeadlessRace)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
