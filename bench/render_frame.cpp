// One frame of a race-sized scene drawn by the render world: 40 road meshes of 2,000
// triangles, 12 car-sized meshes each with a position label and an exhaust of particles.
// The time is our own code's in the render step (culling, sorting, particles, labels,
// building the draws), without what happens inside the backend's calls — on Mesa's software
// rasteriser those include its vertex work — which is given beside it ("backend"); the GPU's
// frame is finished outside both. Aim: at most 100 draw calls and 2 ms a frame.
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

#if DOWNRUSH_DESKTOP
#include <GLES3/gl3.h>

#include <cstdlib>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gles/GlesRenderBackend.h"
#endif

namespace {

using namespace engine;

constexpr int Chunks = 40;
constexpr int Cars = 12;
constexpr float ChunkLength = 50.0f;

struct RaceScene {
    Scene scene;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<Material>> materials;

    RaceScene() {
        Screen::Set(Screen::DefaultWidth, Screen::DefaultHeight, Screen::DefaultDotsPerInch);
        for (const Color& c : {Color{0.9f, 0.9f, 0.9f, 1}, Color{0.5f, 0.8f, 0.4f, 1}, Color{0.9f, 0.4f, 0.3f, 1},
                               Color{0.3f, 0.6f, 0.9f, 1}})
            materials.push_back(std::make_unique<Material>(ShaderKind::Lit, BlendMode::Opaque, c));
        SceneObject& eye = scene.CreateObject("Camera");
        eye.GetTransform().SetLocalPosition({0, 6, -12});
        eye.GetTransform().SetLocalEulerAngles({12, 0, 0});
        Camera* camera = eye.AddComponent<Camera>();
        camera->farClip = Chunks * ChunkLength + 100.0f;  // every chunk in view: all 40 drawn
        scene.CreateObject("Sun").AddComponent<Light>()->GetTransform().SetLocalEulerAngles({50, -30, 0});

        for (int i = 0; i < Chunks; ++i) {
            auto mesh = std::make_unique<Mesh>();
            BuildPlane(*mesh, 20.0f, ChunkLength, 32);  // 2 × 32 × 32 = 2,048 triangles
            SceneObject& chunk = scene.CreateObject("Chunk " + std::to_string(i));
            chunk.GetTransform().SetLocalPosition({0, -0.1f * ChunkLength * static_cast<float>(i), ChunkLength * static_cast<float>(i)});
            chunk.AddComponent<MeshFilter>()->SetMesh(mesh.get());
            chunk.AddComponent<MeshRenderer>()->SetMaterial(materials[static_cast<size_t>(i) % 2].get());
            meshes.push_back(std::move(mesh));
        }
        auto body = std::make_unique<Mesh>();
        BuildCube(*body, {1.8f, 1.0f, 4.0f});
        const char* places[] = {"", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th", "11th", "DNF"};
        for (int i = 0; i < Cars; ++i) {
            SceneObject& car = scene.CreateObject("Car " + std::to_string(i));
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
        for (int i = 0; i < 90; ++i) scene.RunFrame(1.0f / 60.0f);  // exhausts at their steady count
    }
};

void Measure(benchmark::State& state, RaceScene& race, void (*finish)()) {
    RenderWorld& world = RenderWorld::Of(race.scene);
    double backend = 0.0;
    for (auto _ : state) {
        race.scene.RunFrame(1.0f / 60.0f);
        state.SetIterationTime(world.Stats().OwnMilliseconds() / 1000.0);
        backend += world.Stats().backendMilliseconds;
        if (finish) finish();
    }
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

#if DOWNRUSH_DESKTOP
void BM_RenderFrameGlesOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlPlatform::Settings settings;
    settings.hidden = true;
    settings.fixedFrameTime = 1.0f / 60.0f;
    std::string error;
    auto platform = SdlPlatform::Create(settings, &error);
    std::unique_ptr<GlesRenderBackend> backend = platform ? GlesRenderBackend::Create(*platform, &error) : nullptr;
    if (!backend) {
        state.SkipWithError(("no OpenGL ES 3 context: " + error).c_str());
        return;
    }
    backend->SetOffscreenTarget(Screen::DefaultWidth, Screen::DefaultHeight);
    {
        RaceScene race;
        RenderWorld::Of(race.scene).SetBackend(backend.get());
        Measure(state, race, [] { glFinish(); });
        RenderWorld::Of(race.scene).SetBackend(nullptr);
    }
}
// The software rasteriser takes far longer than our part of each frame: a fixed count.
BENCHMARK(BM_RenderFrameGlesOffscreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
#endif

}  // namespace

BENCHMARK_MAIN();
