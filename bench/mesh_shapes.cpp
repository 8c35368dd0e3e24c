// The shape library: every library shape built once (as content builds them when it loads), a
// 2,000-triangle road piece, and the game's start to its first frame with all content shapes
// built (content loaded and checked, the scene made, one headless frame).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/Registration.h"
#include "engine/content/ContentDirectory.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "mesh_tools/CarBodyShape.h"
#include "mesh_tools/CurvedShapes.h"
#include "mesh_tools/PropShapes.h"
#include "mesh_tools/RoadShapes.h"

namespace {

using namespace mesh_tools;

std::vector<std::unique_ptr<ShapeMesh>> EveryShape() {
    std::vector<std::unique_ptr<ShapeMesh>> shapes;
    shapes.push_back(std::make_unique<RoadShape>());
    shapes.push_back(std::make_unique<GapShape>());
    shapes.push_back(std::make_unique<RampShape>());
    shapes.push_back(std::make_unique<HalfPipeShape>());
    shapes.push_back(std::make_unique<WallRideShape>());
    shapes.push_back(std::make_unique<LoopShape>());
    shapes.push_back(std::make_unique<TubeShape>());
    shapes.push_back(std::make_unique<WallShape>());
    shapes.push_back(std::make_unique<BarrierShape>());
    shapes.push_back(std::make_unique<BlockShape>());
    shapes.push_back(std::make_unique<PlatformShape>());
    shapes.push_back(std::make_unique<GateShape>());
    shapes.push_back(std::make_unique<CarBodyShape>());
    return shapes;
}

void BM_BuildEveryLibraryShape(benchmark::State& state) {
    auto shapes = EveryShape();
    size_t triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (auto& shape : shapes) {
            shape->Rebuild();
            triangles += shape->TriangleCount();
        }
    }
    state.counters["shapes"] = static_cast<double>(shapes.size());
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_BuildEveryLibraryShape)->Unit(benchmark::kMillisecond);

void BM_Road2000Triangles(benchmark::State& state) {
    RoadShape road;
    road.length = 160;
    road.segments = 83;  // 24 triangles a band with curbs and the centre line, and the caps
    road.offset = 6;
    road.bank = 10;
    road.slope = 4;
    for (auto _ : state) road.Rebuild();
    state.counters["triangles"] = static_cast<double>(road.TriangleCount());
    state.counters["collision_triangles"] = static_cast<double>(road.collision->TriangleCount());
}
BENCHMARK(BM_Road2000Triangles)->Unit(benchmark::kMicrosecond);

void BM_StartToFirstFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    app::RegisterGameTypes();
    const engine::ContentDirectory content = engine::FindContentDirectory("");
    if (!content) {
        state.SkipWithError("no content directory");
        return;
    }
    engine::MemoryDataDirectory saves;
    engine::SetCurrentDataDirectory(&saves);
    size_t shapes = 0;
    for (auto _ : state) {
        engine::ContentLibrary library;
        if (!library.LoadDirectory(content.path)) {
            state.SkipWithError("the content has problems");
            break;
        }
        engine::Scene scene;
        engine::Instantiate(scene, *library.FindTemplate("scene"));
        engine::HeadlessPlatform().Run(scene, 1);
        shapes = library.AssetCount();
    }
    engine::SetCurrentDataDirectory(nullptr);
    state.counters["content_assets"] = static_cast<double>(shapes);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
