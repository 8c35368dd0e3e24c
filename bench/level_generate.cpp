// Building courses of the real chunk library for levels 1 to 1,000, as the race does (one
// Generate, no waits), and the median time per course:
//   - with instantiation: every chunk copied whole — its shapes' renderers joining the render
//     world, its colliders the physics world (the shapes themselves are built when content
//     loads, once);
//   - without instantiation: the same generator on the same chunks loaded without their
//     bodies (only the course's own components: chunks, joints, grids, random objects and
//     mixed positions), so what is left is choosing, shuffling, checking and placing. The
//     courses are the same as long as only those components draw from the random generator
//     when a chunk is made (true of the library today; the fingerprint counter shows it).
// Each course's destruction (at the end of the frame that replaced it) is timed apart, as
// clear_median. The first course of the process (level 1 with instantiation, right after the
// content loaded) is reported apart as first_ms: what a player's first race waits for, which
// the median of a thousand hides. Information lines are off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RegisterRenderTypes.h"
#include "level/CourseReport.h"
#include "level/CourseSettings.h"
#include "level/LevelGenerator.h"
#include "level/RegisterLevelTypes.h"
#include "mesh_tools/RegisterMeshTools.h"

namespace {

constexpr int32_t Levels = 1000;

struct Course {
    engine::ComponentRegistry components;
    engine::DataAssetRegistry assets;
    std::unique_ptr<engine::ContentLibrary> library;
    const level::CourseSettings* settings = nullptr;

    explicit Course(bool bodies) {
        if (bodies) {
            engine::RegisterPhysicsComponents(components);
            engine::RegisterPhysicsAssets(assets);
            engine::RegisterRenderTypes(components, assets);
            mesh_tools::RegisterMeshToolsAssets(assets);
        }
        level::RegisterLevelTypes(components, assets);
        std::vector<engine::ContentError> unreadable;
        std::vector<engine::ContentSource> sources = engine::ReadContentDirectory(DOWNRUSH_CONTENT_DIR, unreadable);
        std::erase_if(sources, [](const engine::ContentSource& source) {
            for (const char* folder : {"chunks/", "sets/", "materials/", "meshes/"})
                if (source.id.starts_with(folder)) return false;
            return source.id != "course";
        });
        library = std::make_unique<engine::ContentLibrary>(components, assets);
        // Without bodies the loader reports the left-out component types; that is the point.
        library->Load(std::move(sources));
        settings = library->FindAsset<level::CourseSettings>("course");
    }
};

void BuildCourses(benchmark::State& state, bool bodies) {
    engine::Log::SetQuiet(true);
    Course course(bodies);
    if (!course.settings) {
        state.SkipWithError("the course content did not load");
        return;
    }
    engine::Scene scene;
    auto* generator = scene.CreateObject("Course").AddComponent<level::LevelGenerator>();
    std::vector<double> times;
    std::vector<double> clears;
    static double firstCourse = -1.0;  // of the process
    size_t chunks = 0;
    uint64_t fingerprints = 0;
    for (auto _ : state) {
        times.clear();
        clears.clear();
        double total = 0.0;
        for (int32_t level = 1; level <= Levels; ++level) {
            const auto start = std::chrono::steady_clock::now();
            generator->Generate(course.settings->sets, level, course.settings->primaryChunksCount, false);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            times.push_back(seconds);
            if (firstCourse < 0.0) firstCourse = seconds;
            total += seconds;
            chunks += generator->Chunks().size();
            fingerprints ^= level::ReportCourse(*generator).fingerprint * static_cast<uint64_t>(level);
            const auto frame = std::chrono::steady_clock::now();
            scene.RunFrame(0.0f);  // the course goes, as it would before the next level
            clears.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - frame).count());
        }
        state.SetIterationTime(total);
    }
    std::sort(times.begin(), times.end());
    std::sort(clears.begin(), clears.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    if (bodies) state.counters["first_ms"] = firstCourse * 1e3;
    state.counters["p90_ms"] = times[times.size() * 9 / 10] * 1e3;
    state.counters["clear_median_ms"] = clears[clears.size() / 2] * 1e3;
    state.counters["per_course_chunks"] =
        static_cast<double>(chunks) / static_cast<double>(Levels * std::max<int64_t>(1, state.iterations()));
    // The low 32 bits of all courses' fingerprints: equal in both runs when the courses are.
    state.counters["courses_fingerprint"] = static_cast<double>(fingerprints & 0xFFFFFFFFu);
    engine::Log::SetQuiet(false);
}

void BM_CourseWithInstantiation(benchmark::State& state) { BuildCourses(state, true); }
void BM_CourseWithoutInstantiation(benchmark::State& state) { BuildCourses(state, false); }

BENCHMARK(BM_CourseWithInstantiation)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourseWithoutInstantiation)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
