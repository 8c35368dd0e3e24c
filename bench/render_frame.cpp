// One frame of a race-sized scene drawn by the render world: 40 road meshes of 2,000
// triangles, 12 car-sized meshes each with a position label and an exhaust of particles.
// The time is our own code's in the render step (culling, sorting, particles, labels,
// building the draws), without what happens inside the backend's calls — on Mesa's software
// rasteriser those include its vertex work — which is given beside it ("backend"); the GPU's
// frame is finished outside both. Aim: at most 100 draw calls and 2 ms a frame.
// RaceScene: the game's own races (levels 1 to 3, the autopilot driving, twelve cars) drawn by
// the null backend from the first frame to the last finish: the busiest frame's draw calls
// (and its number and triangles), the mean, and our own time a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/WorldLabel.h"
#include "GameContent.h"
#include "QuietStdout.h"
#include "app/tools/Autopilot.h"
#include "app/RaceLog.h"
#include "engine/core/DataDirectory.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <filesystem>

#if DOWNRUSH_DESKTOP
#include <GLES3/gl3.h>

#include <cstdlib>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gles/GlesRenderBackend.h"
#endif

namespace {

using namespace engine;

// Each count feeds a result directly: every chunk gets its own mesh object, so the road alone asks
// for 40 separate meshes, while the cars share a single body.
constexpr int Chunks = 40;
// The car number indexes the places array below, which has twelve entries, so a larger count needs
// more label texts or the read runs past its end.
constexpr int Cars = 12;
constexpr float ChunkLength = 50.0f;

// A synthetic scene that is complete once constructed: camera, light, road, cars and particles
// already emitting. Components are handed raw pointers to the meshes and materials, and holding
// these by unique_ptr keeps each at the same address while the vectors grow.
struct RaceScene {
    Scene scene;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<Material>> materials;

    RaceScene() {
        // The screen size is static state shared by the whole process, so it is set here to give
        // each benchmark the same view whatever ran before it.
        Screen::Set(Screen::DefaultWidth, Screen::DefaultHeight, Screen::DefaultDotsPerInch);
        for (const Color& c : {Color{0.9f, 0.9f, 0.9f, 1}, Color{0.5f, 0.8f, 0.4f, 1}, Color{0.9f, 0.4f, 0.3f, 1},
                               Color{0.3f, 0.6f, 0.9f, 1}})
            materials.push_back(std::make_unique<Material>(ShaderKind::Lit, BlendMode::Opaque, c));
        SceneObject& eye = scene.CreateObject("Camera");
        eye.GetTransform().SetLocalPosition({0, 6, -12});
        eye.GetTransform().SetLocalEulerAngles({12, 0, 0});
        Camera* camera = eye.AddComponent<Camera>();
        // This gives 40 × 50 + 100 = 2,100. The last chunk's origin is at z = 39 × 50 = 1,950 and
        // the camera stands at z = -12, so the extra 100 covers that offset and the chunk's own
        // length.
        camera->farClip = Chunks * ChunkLength + 100.0f;  // every chunk in view: all 40 drawn
        scene.CreateObject("Sun").AddComponent<Light>()->GetTransform().SetLocalEulerAngles({50, -30, 0});

        for (int i = 0; i < Chunks; ++i) {
            auto mesh = std::make_unique<Mesh>();
            BuildPlane(*mesh, 20.0f, ChunkLength, 32);  // 2 × 32 × 32 = 2,048 triangles
            SceneObject& chunk = scene.CreateObject("Chunk " + std::to_string(i));
            // Each chunk lies 50 further on and 5 lower than the one before: chunk 3 is at (0,
            // -15, 150).
            chunk.GetTransform().SetLocalPosition({0, -0.1f * ChunkLength * static_cast<float>(i), ChunkLength * static_cast<float>(i)});
            chunk.AddComponent<MeshFilter>()->SetMesh(mesh.get());
            // The road alternates between materials 0 and 1; the cars below take 2 and 3.
            chunk.AddComponent<MeshRenderer>()->SetMaterial(materials[static_cast<size_t>(i) % 2].get());
            // Moving the unique_ptr hands over ownership without moving the Mesh, so the pointer
            // given to the filter above still holds.
            meshes.push_back(std::move(mesh));
        }
        auto body = std::make_unique<Mesh>();
        BuildCube(*body, {1.8f, 1.0f, 4.0f});
        const char* places[] = {"", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th", "11th", "DNF"};
        for (int i = 0; i < Cars; ++i) {
            SceneObject& car = scene.CreateObject("Car " + std::to_string(i));
            // Three rows of four, 3 apart across and 6 apart along the road. Car 5 has 5 % 4 = 1
            // and 5 / 4 = 1, which puts it at x = -1.5, z = 10.
            car.GetTransform().SetLocalPosition({static_cast<float>(i % 4) * 3.0f - 4.5f, 0.5f, 6.0f * static_cast<float>(i / 4) + 4.0f});
            car.AddComponent<MeshFilter>()->SetMesh(body.get());
            car.AddComponent<MeshRenderer>()->SetMaterial(materials[2 + static_cast<size_t>(i) % 2].get());
            auto* exhaust = scene.CreateObject("Exhaust", &car).AddComponent<ParticleSystem>();
            exhaust->rateOverTime = 40.0f;
            exhaust->startLifetime = {0.6f, 1.0f};
            exhaust->startSpeed = {1.0f, 2.0f};
            exhaust->simulationSpace = SimulationSpace::World;
            SceneObject& tag = scene.CreateObject("RacePosition", &car);
            tag.GetTransform().SetLocalPosition({0, 1.8f, 0});
            tag.AddComponent<WorldLabel>()->SetText(places[i]);
        }
        meshes.push_back(std::move(body));
        // 90 frames of 1/60 s make 1.5 s, longer than the longest particle lifetime of 1.0 s, so
        // particles are already dying as new ones are born. With fewer frames the first measured
        // ones would draw a growing, smaller load.
        for (int i = 0; i < 90; ++i) scene.RunFrame(1.0f / 60.0f);  // exhausts at their steady count
    }
};

// Runs one scene frame per iteration and reports the render world's own figure as the iteration's
// time, so a benchmark calling this must be registered with UseManualTime. The finish function is
// optional; null skips it.
void Measure(benchmark::State& state, RaceScene& race, void (*finish)()) {
    RenderWorld& world = RenderWorld::Of(race.scene);
    double backend = 0.0;
    for (auto _ : state) {
        race.scene.RunFrame(1.0f / 60.0f);
        // SetIterationTime takes seconds, while the statistics are in milliseconds.
        state.SetIterationTime(world.Stats().OwnMilliseconds() / 1000.0);
        backend += world.Stats().backendMilliseconds;
        // Called after the statistics are read, so the wait counts in neither figure, and the
        // GPU's work does not pile up into the next frame.
        if (finish) finish();
    }
    // These describe the last frame run, so draw_calls and triangles are one frame's values, while
    // backend_ms is a mean over all iterations.
    const RenderStats& stats = world.Stats();
    state.counters["backend_ms"] = backend / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

void BM_RenderFrameNull(benchmark::State& state) {
    RaceScene race;
    Measure(state, race, nullptr);
}
BENCHMARK(BM_RenderFrameNull)->UseManualTime()->Unit(benchmark::kMillisecond);

// One iteration plays the whole set of races. Its reported time is the sum of our own time over
// every frame, and the counters carry the per-frame figures.
void BM_RenderRaceScene(benchmark::State& state) {
    const engine::ContentLibrary& content = GameContent();
    for (auto _ : state) {
        const std::string folder = (std::filesystem::temp_directory_path() / "downrush-bench-render").string();
        // Starts from an empty folder, so that progress saved by an interrupted run cannot change
        // the races.
        std::filesystem::remove_all(folder);
        engine::DiskDataDirectory data(folder);
        engine::SetCurrentDataDirectory(&data);
        int most = 0, mostAt = 0;
        int64_t mostTriangles = 0, calls = 0, frames = 0;
        double own = 0.0;
        {
            const QuietStdout quiet;
            Scene scene;
            SceneObject& game = app::BuildGameScene(scene, content);
            RenderWorld& world = RenderWorld::Of(scene);
            // The lambda refers to the local scene, so it must not be called once this block has
            // ended.
            world.SetPoseSource([&scene](const SceneObject& object) {
                return PhysicsWorld::Of(scene).RenderMatrix(object);
            });
            app::Autopilot autopilot(game);
            app::RaceLog log;
            log.SetTimeLimit(180.0);
            HeadlessPlatform platform;
            platform.Run([&](const FrameInput& input) {
                // Input goes in before the frame it belongs to, the statistics are read straight
                // after that frame, and the autopilot and the log act last, on a finished frame.
                InputSystem::Of(scene).Deliver(input.events);
                scene.RunFrame(input.realDeltaTime);
                const RenderStats& stats = world.Stats();
                // The strict comparison keeps the first of equally busy frames: counts of 80, 95,
                // 95 give the second. The triangles stored are that frame's, not the highest seen.
                if (stats.drawCalls > most) {
                    most = stats.drawCalls;
                    mostAt = static_cast<int>(stats.frame);
                    mostTriangles = stats.triangles;
                }
                calls += stats.drawCalls;
                own += stats.OwnMilliseconds();
                ++frames;
                autopilot.AfterFrame(platform);
                log.AfterFrame();
                const bool done = log.TimedOut() || log.Records().size() >= 3;
                // The frame limit is a backstop for races that neither finish nor time out; the
                // run then stops at frame 60,001 and still reports.
                return done || frames > 60000 ? FrameAction::Stop : FrameAction::Continue;
            });
        }
        // The block above has already destroyed the scene, autopilot and log, so the directory is
        // withdrawn and its files deleted only after their last use.
        engine::SetCurrentDataDirectory(nullptr);
        std::filesystem::remove_all(folder);
        state.SetIterationTime(own / 1000.0);
        state.counters["busiest_frame_draw_calls"] = most;
        state.counters["busiest_frame_number"] = mostAt;
        state.counters["busiest_frame_triangles"] = static_cast<double>(mostTriangles);
        state.counters["mean_draw_calls"] = static_cast<double>(calls) / static_cast<double>(std::max<int64_t>(frames, 1));
        state.counters["own_per_frame_ms"] = own / static_cast<double>(std::max<int64_t>(frames, 1));
    }
}
BENCHMARK(BM_RenderRaceScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

#if DOWNRUSH_DESKTOP
void BM_RenderFrameGlesOffscreen(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlPlatform::Settings settings;
    settings.hidden = true;
    settings.fixedFrameTime = 1.0f / 60.0f;
    std::string error;
    auto platform = SdlPlatform::Create(settings, &error);
    // Without a platform the backend stays null too, so the single check below covers both
    // failures, and error holds the message of the step that failed.
    std::unique_ptr<GlesRenderBackend> backend = platform ? GlesRenderBackend::Create(*platform, &error) : nullptr;
    if (!backend) {
        state.SkipWithError(("no OpenGL ES 3 context: " + error).c_str());
        return;
    }
    backend->SetOffscreenTarget(Screen::DefaultWidth, Screen::DefaultHeight);
    {
        RaceScene race;
        RenderWorld::Of(race.scene).SetBackend(backend.get());
        // glFinish blocks until the GPU has completed the frame. The lambda captures nothing,
        // which lets it convert to the plain function pointer Measure takes.
        Measure(state, race, [] { glFinish(); });
        // Detached while the backend still exists. The scene then goes at the block's end,
        // followed by the backend and last the platform it was created on.
        RenderWorld::Of(race.scene).SetBackend(nullptr);
    }
}
// The software rasteriser takes far longer than our part of each frame: a fixed count.
BENCHMARK(BM_RenderFrameGlesOffscreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
#endif

}  // namespace

BENCHMARK_MAIN();
