// What a course costs the physics world when it is built and when it goes: static box and
// mesh colliders joining the world (as a chunk's copy does when it is made) and leaving it
// (as the whole course does at the end of the frame that replaced it). Per collider, for
// courses of 200 and 2,000 colliders: a cost that grows with the course shows as a larger
// figure for the larger one.
//   Boxes:  box colliders of 24 distinct sizes, as the chunks' nets and volumes repeat.
//   Meshes: mesh colliders of 8 distinct road meshes of 400 triangles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace {

using namespace engine;

constexpr int BoxSizes = 24;
constexpr int Meshes = 8;

std::unique_ptr<Mesh> Grid(int across, int along, float cell) {
    auto mesh = std::make_unique<Mesh>();
    for (int z = 0; z <= along; ++z)
        for (int x = 0; x <= across; ++x)
            mesh->positions.emplace_back(static_cast<float>(x) * cell, 0.0f, static_cast<float>(z) * cell);
    const auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (across + 1) + x); };
    for (int z = 0; z < along; ++z)
        for (int x = 0; x < across; ++x)
            mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z),
                                                       at(x + 1, z + 1), at(x + 1, z)});
    mesh->MarkChanged();
    return mesh;
}

// The collider of the i-th object: a box of one of the sizes, or one of the meshes.
using MakeCollider = void (*)(SceneObject& object, int i, const std::vector<std::unique_ptr<Mesh>>& meshes);

void AddBox(SceneObject& object, int i, const std::vector<std::unique_ptr<Mesh>>&) {
    const float k = static_cast<float>(i % BoxSizes);
    object.AddComponent<BoxCollider>()->SetSize({16.0f + k, 1.0f, 20.0f + 2.0f * k});
}

void AddMesh(SceneObject& object, int i, const std::vector<std::unique_ptr<Mesh>>& meshes) {
    object.AddComponent<MeshCollider>()->SetMesh(meshes[static_cast<size_t>(i % Meshes)].get());
}

void Course(benchmark::State& state, MakeCollider make) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Mesh>> meshes;
    for (int m = 0; m < Meshes; ++m) meshes.push_back(Grid(10, 20 + m, 1.0f));
    Scene scene;
    double build = 0.0, clear = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SceneObject& root = scene.CreateObject("Course");
        for (int i = 0; i < count; ++i) {
            SceneObject& object = scene.CreateObject("Piece", &root);
            // Fields first, then the world: as a template's copy is made.
            object.SetActive(false);
            make(object, i, meshes);
            object.GetTransform().SetPosition({0.0f, -0.1f * static_cast<float>(i), 25.0f * static_cast<float>(i)});
            object.SetActive(true);
        }
        const auto built = std::chrono::steady_clock::now();
        scene.Destroy(root);
        scene.RunFrame(0.0f);
        const auto cleared = std::chrono::steady_clock::now();
        build += std::chrono::duration<double>(built - start).count();
        clear += std::chrono::duration<double>(cleared - built).count();
        state.SetIterationTime(std::chrono::duration<double>(cleared - start).count());
    }
    const double perCollider = 1e6 / (static_cast<double>(count) * static_cast<double>(state.iterations()));
    state.counters["build_per_collider_us"] = build * perCollider;
    state.counters["clear_per_collider_us"] = clear * perCollider;
}

void BM_CourseBoxes(benchmark::State& state) { Course(state, AddBox); }
void BM_CourseMeshes(benchmark::State& state) { Course(state, AddMesh); }

BENCHMARK(BM_CourseBoxes)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_CourseMeshes)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
