// Loading content files: time and peak memory as a file grows wide (a chunk of many objects,
// up to 5 MB) and as it nests deep (up to 100,000 levels; past the nesting cap a file is
// refused early). Both must grow linearly with the file's size, never with its square.
// Peak memory is the most heap the loading held at once above what was held before it,
// counted by this program's own operator new.
// GameContent: the game's own content folder loaded as the game loads it at start (every file
// read, parsed, built and checked, the course rules, the shapes' meshes and whatever is
// prepared for the race); the first load of the process apart from the median of the others.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "app/Game.h"

namespace {

size_t liveBytes = 0;
size_t peakBytes = 0;

}  // namespace

void* operator new(std::size_t size) {
    void* memory = std::malloc(size ? size : 1);
    if (!memory) throw std::bad_alloc();
    liveBytes += malloc_usable_size(memory);
    if (liveBytes > peakBytes) peakBytes = liveBytes;
    return memory;
}
void operator delete(void* memory) noexcept {
    if (!memory) return;
    liveBytes -= malloc_usable_size(memory);
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

namespace {

using namespace engine;

struct Piece : Component {
    DOWNRUSH_TYPE(Piece)
    float weight = 1.0f;
    glm::vec3 offset{0.0f};
    std::string label;
    void Reflect(Reflector& r) override {
        r.Field("weight", weight);
        r.Field("offset", offset);
        r.Field("label", label);
    }
};

// A chunk template whose root holds objects until the file is `bytes` long.
std::string WideChunk(size_t bytes) {
    std::string text = "{\"root\": {\"name\": \"Chunk\", \"children\": [\n";
    for (int i = 0; text.size() < bytes; ++i) {
        if (i > 0) text += ",\n";
        const std::string n = std::to_string(i);
        text += "  {\"name\": \"Piece" + n + "\", \"position\": [" + n + ", 0.5, -" + n +
                "], \"components\": [{\"type\": \"Piece\", \"weight\": 2.5, \"offset\": [1, 2, 3], \"label\": \"p" +
                n + "\"}]}";
    }
    return text + "\n]}}\n";
}

// A template whose root's name is an array nested `depth` levels deep.
std::string NestedChunk(size_t depth) {
    return "{\"root\": {\"name\": " + std::string(depth, '[') + std::string(depth, ']') + "}}";
}

void Load(benchmark::State& state, const std::string& text) {
    ComponentRegistry components;
    components.Register<Piece>();
    const DataAssetRegistry assets;
    size_t peak = 0;
    size_t errors = 0;
    for (auto _ : state) {
        std::vector<ContentSource> sources;
        sources.push_back({"chunks/big", "chunks/big.json", text});
        const size_t before = liveBytes;
        peakBytes = liveBytes;
        {
            ContentLibrary library(components, assets);
            library.Load(std::move(sources));
            errors = library.Errors().size();
        }
        peak = peakBytes - before;
    }
    const double size = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["file_MB"] = size / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_file_byte_x"] = static_cast<double>(peak) / size;
    state.counters["errors"] = static_cast<double>(errors);
}

void BM_LoadWideChunk(benchmark::State& state) { Load(state, WideChunk(static_cast<size_t>(state.range(0)))); }
BENCHMARK(BM_LoadWideChunk)->Arg(1'250'000)->Arg(2'500'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond);

void BM_LoadNestedChunk(benchmark::State& state) { Load(state, NestedChunk(static_cast<size_t>(state.range(0)))); }
BENCHMARK(BM_LoadNestedChunk)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_LoadGameContent(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    std::vector<double> times;
    size_t peak = 0;
    for (auto _ : state) {
        const size_t before = liveBytes;
        peakBytes = liveBytes;
        const auto start = std::chrono::steady_clock::now();
        auto library = app::LoadGameContent(DOWNRUSH_CONTENT_DIR);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!library) state.SkipWithError("the game's content did not load");
        peak = std::max(peak, peakBytes - before);
    }
    engine::Log::SetQuiet(false);
    state.counters["first_ms"] = times.front() * 1e3;
    std::sort(times.begin() + 1, times.end());
    if (times.size() > 1) state.counters["median_ms"] = times[1 + (times.size() - 1) / 2] * 1e3;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
}
// Nothing before it loads the game's content: its first load is the process's first.
BENCHMARK(BM_LoadGameContent)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
