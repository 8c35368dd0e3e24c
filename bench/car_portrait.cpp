// A car's portrait for the garage, drawn on the CPU from the car template's description
// (192 × 128 pixels with 3 × 3 samples, and the largest, 512 × 340), as content loading draws
// each car's once.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Game.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/TemplatePicture.h"

namespace {

const engine::ContentLibrary& Content() {
    static std::unique_ptr<engine::ContentLibrary> content = [] {
        engine::Log::SetQuiet(true);
        return app::LoadGameContent(DOWNRUSH_CONTENT_DIR);
    }();
    return *content;
}

void BM_CarPortrait(benchmark::State& state) {
    const engine::ObjectTemplate* car = Content().FindTemplate("cars/car");
    engine::PictureView view;
    view.width = static_cast<int>(state.range(0));
    view.height = static_cast<int>(state.range(1));
    size_t triangles = 0;
    for (const engine::PictureMesh& part : engine::TemplatePictureMeshes(*car)) triangles += part.mesh->TriangleCount();
    for (auto _ : state) benchmark::DoNotOptimize(engine::RenderTemplatePicture(*car, view));
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_CarPortrait)->Args({192, 128})->Args({512, 340})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
