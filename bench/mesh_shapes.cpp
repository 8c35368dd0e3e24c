// The shape library: every library shape built once (as content builds them when it loads), a
// 2,000-triangle road piece, and the game's start to its first frame with every content shape
// built (content loaded and checked, the scene made, one frame drawn by the null renderer).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/Game.h"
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

// Makes one shape of each listed type with its default fields, held by the base pointer so that a
// single loop can rebuild them all. A new shape type has to be added here to count in the figures.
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

// The shapes are made before the timed loop and rebuilt in place, so the time is that of Rebuild
// and the triangle count, not of making the objects.
void BM_BuildEveryLibraryShape(benchmark::State& state) {
    auto shapes = EveryShape();
    size_t triangles = 0;
    for (auto _ : state) {
        // Starts again at each iteration, so the counter shows the triangles of one pass and does
        // not grow with the number of iterations.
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
    // 83 bands of 24 triangles make 1,992; the caps bring the piece to about 2,000.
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
    // The saves stay in memory for the whole run. The current directory is a plain pointer to this
    // local, so it has to be reset before the function returns; the break below also reaches that
    // reset.
    engine::MemoryDataDirectory saves;
    engine::SetCurrentDataDirectory(&saves);
    size_t assets = 0;
    for (auto _ : state) {
        const auto content = app::LoadGameContent("");
        if (!content) {
            state.SkipWithError("the game's content did not load");
            // SkipWithError does not leave the loop by itself; without the break the empty content
            // would be dereferenced below.
            break;
        }
        // Declared after the content, so it is destroyed first, while what it was built from still
        // exists. Both destructions fall inside the timed iteration.
        engine::Scene scene;
        app::BuildGameScene(scene, *content);
        scene.RunFrame(engine::HeadlessPlatform::DefaultFrameTime);
        assets = content->AssetCount();
    }
    engine::SetCurrentDataDirectory(nullptr);
    state.counters["content_assets"] = static_cast<double>(assets);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
