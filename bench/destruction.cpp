// Deferred destruction: what the end of a frame costs when the level generator throws away
// the chunks of the last course — 50 chunk roots in a scene of 10,000 objects.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"

namespace {

struct Part : engine::Component {
    void Update() override {}
};

constexpr int ObjectsPerChunk = 50;

engine::SceneObject& BuildChunk(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("Chunk");
    root.AddComponent<Part>();
    engine::SceneObject* parent = &root;
    for (int i = 1; i < ObjectsPerChunk; ++i) {
        engine::SceneObject& object = scene.CreateObject("Piece", i % 5 == 0 ? &root : parent);
        object.AddComponent<Part>();
        parent = &object;
        if (i % 5 == 0) parent = &root;
    }
    return root;
}

void BM_DestroyChunks(benchmark::State& state) {
    const int chunks = static_cast<int>(state.range(0));
    const int sceneObjects = static_cast<int>(state.range(1));
    engine::Scene scene;
    std::vector<engine::SceneObject*> roots;
    for (int i = 0; i < sceneObjects / ObjectsPerChunk; ++i) roots.push_back(&BuildChunk(scene));
    scene.RunFrame(1.0f / 60.0f);  // everything started and listed, as in play

    size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < chunks; ++i) {
            scene.Destroy(*roots[next]);
            next = (next + 1) % roots.size();
        }
        scene.FlushDestruction();

        state.PauseTiming();  // the next course takes their place
        for (int i = 0; i < chunks; ++i) {
            const size_t slot = (next + roots.size() - static_cast<size_t>(chunks) + static_cast<size_t>(i)) % roots.size();
            roots[slot] = &BuildChunk(scene);
        }
        scene.RunFrame(0.0f);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(BM_DestroyChunks)->Args({50, 10000})->Args({1, 10000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
