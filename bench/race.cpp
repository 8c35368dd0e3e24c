// Whole races as the headless game plays them: the race scene, twelve cars on the full course
// of each level, the autopilot driving the player's car through the pointer, the null
// renderer. The content is loaded once for the program (as a player's session loads it once);
// each run builds the game scene afresh on an empty data folder and plays Races races.
//   Race:  game seconds simulated per second of wall clock and of this process's CPU (the
//          real-time factor) over the races alone (the frames, from the scene's first to the
//          last race's end); the autopilot's own sensing (its rays and sphere casts after each
//          frame) as a share of that time and per frame; the physics steps' share and
//          Bullet's share of a step (timed only here: the game asks for no step timing).
//   FirstRace: the frames of the first race of the process, from the scene's first frame to
//          that race's end: the longest, with its frame number, and how many took over 4 ms
//          (a frame is 16.7 ms at 60 Hz; a stall shows as a hitch).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/tools/Autopilot.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/RaceLog.h"
#include "app/SceneRunner.h"
#include "GameContent.h"
#include "QuietStdout.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

struct RunTimes {
    double wall = 0.0;       // the frames
    double cpu = 0.0;
    double simulated = 0.0;  // game seconds
    double autopilot = 0.0;  // wall seconds in the autopilot's look at the race
    int64_t frames = 0;
    std::vector<double> frameSeconds;  // each frame's wall time, when asked for
    bool ok = true;
};

// Plays `races` races with the autopilot on a fresh scene and data folder, as
// `downrush --headless --autopilot --levels N` does after loading its content.
RunTimes PlayRaces(int races, bool timeFrames) {
    RunTimes times;
    const std::string folder = (std::filesystem::temp_directory_path() / "downrush-bench-race").string();
    std::filesystem::remove_all(folder);
    app::Options options;
    options.headless = true;
    options.autopilot = true;
    options.levels = races;
    options.quiet = true;
    options.dataDir = folder;
    options.frames = std::numeric_limits<int64_t>::max();
    const engine::ContentLibrary& content = GameContent();
    auto data = app::OpenDataDirectory(options);
    if (!data) {
        times.ok = false;
        return times;
    }
    engine::SetCurrentDataDirectory(data.get());
    {
        const QuietStdout quiet;
        engine::Scene scene;
        engine::SceneObject& game = app::BuildGameScene(scene, content);
        app::Autopilot autopilot(game);
        app::RaceLog log;
        log.SetTimeLimit(180.0);  // a race still running then has gone wrong
        Clock::time_point frameStart = Clock::now();
        const Clock::time_point start = frameStart;
        const double cpuStart = CpuSeconds();
        const double gameStart = engine::Time::ScaledTime();
        const int code = app::RunScene(options, scene, [&](engine::Platform& platform) {
            const Clock::time_point looked = Clock::now();
            autopilot.AfterFrame(platform);
            times.autopilot += Since(looked);
            if (timeFrames) {
                const Clock::time_point now = Clock::now();
                times.frameSeconds.push_back(std::chrono::duration<double>(now - frameStart).count());
                frameStart = now;
            }
            ++times.frames;
            log.AfterFrame();
            return log.TimedOut() || static_cast<int64_t>(log.Records().size()) >= static_cast<int64_t>(races);
        });
        times.wall = Since(start);
        times.cpu = CpuSeconds() - cpuStart;
        times.simulated = engine::Time::ScaledTime() - gameStart;
        times.ok = code == 0 && !log.TimedOut() && static_cast<int>(log.Records().size()) == races;
    }
    engine::SetCurrentDataDirectory(nullptr);
    std::filesystem::remove_all(folder);
    return times;
}

constexpr int Races = 5;

void BM_Race(benchmark::State& state) {
    GameContent();  // loaded before the clock starts
    engine::PhysicsWorld::SetStepTiming(true);
    const engine::PhysicsWorld::StepTiming before = engine::PhysicsWorld::ProcessStepTiming();
    RunTimes total;
    for (auto _ : state) {
        const RunTimes run = PlayRaces(Races, false);
        if (!run.ok) state.SkipWithError("the races did not run to their end");
        total.wall += run.wall;
        total.cpu += run.cpu;
        total.simulated += run.simulated;
        total.autopilot += run.autopilot;
        total.frames += run.frames;
        state.SetIterationTime(run.wall);
    }
    const engine::PhysicsWorld::StepTiming& after = engine::PhysicsWorld::ProcessStepTiming();
    engine::PhysicsWorld::SetStepTiming(false);
    state.counters["real_time_factor"] = total.simulated / total.wall;
    state.counters["cpu_time_factor"] = total.simulated / total.cpu;
    state.counters["game_seconds_per_race"] = total.simulated / static_cast<double>(state.iterations() * Races);
    state.counters["autopilot_sensing_share"] = total.autopilot / total.wall;
    state.counters["autopilot_sensing_per_frame_us"] = 1e6 * total.autopilot / static_cast<double>(total.frames);
    const double stepSeconds = after.seconds - before.seconds;
    state.counters["physics_of_run_share"] = stepSeconds / total.cpu;
    state.counters["bullet_of_step_share"] = (after.bulletSeconds - before.bulletSeconds) / stepSeconds;
    state.counters["physics_step_us"] = 1e6 * stepSeconds / static_cast<double>(after.steps - before.steps);
}

// The first race of the process: registered first, so nothing ran before it but the loading.
void BM_FirstRace(benchmark::State& state) {
    GameContent();
    RunTimes first;
    for (auto _ : state) {
        first = PlayRaces(1, true);
        if (!first.ok) state.SkipWithError("the race did not run to its end");
        state.SetIterationTime(first.wall);
    }
    const auto longest = std::max_element(first.frameSeconds.begin(), first.frameSeconds.end());
    if (longest == first.frameSeconds.end()) return;
    state.counters["longest_frame_ms"] = 1e3 * *longest;
    state.counters["longest_frame_number"] = static_cast<double>(longest - first.frameSeconds.begin() + 1);
    state.counters["frames_over_4ms"] = static_cast<double>(
        std::count_if(first.frameSeconds.begin(), first.frameSeconds.end(), [](double s) { return s > 0.004; }));
    state.counters["frames"] = static_cast<double>(first.frameSeconds.size());
}

BENCHMARK(BM_FirstRace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Race)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
