// Cost of one Storage::SetValue on a full "default" bucket (all 67 ids of StorageIds) on a
// real data directory: every call rewrites the bucket file atomically (temporary file,
// fsync, rename, directory fsync), so this is mostly the file system's sync cost.
// StorageSetValueInMemory gives the storage's own share.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/DataDirectory.h"
#include "toolkit/Storage.h"
#include "toolkit/StorageIds.h"

namespace {

std::string MakeTemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/downrush-bench-XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void StorageSetValue(benchmark::State& state) {
    const std::string folder = MakeTemporaryFolder();
    if (folder.empty()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        engine::DiskDataDirectory directory(folder);
        toolkit::Storage storage(directory);
        // Every id lands in "default": the two prefixes alone are the ids "Settings" and "Timer".
        for (int id = 0; id < static_cast<int>(engine::EnumTraits<toolkit::StorageIds>::Count); ++id)
            storage.SetValue(static_cast<toolkit::StorageIds>(id), id);
        const size_t bytes = directory.Read("default").value_or("").size();

        int coins = 0;
        for (auto _ : state) storage.SetValue(toolkit::StorageIds::Coins, ++coins);
        state.counters["bucketBytes"] = static_cast<double>(bytes);
        state.SetItemsProcessed(state.iterations());
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(StorageSetValue)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same on in-memory files: the storage's own share (serialising the whole bucket).
void StorageSetValueInMemory(benchmark::State& state) {
    engine::MemoryDataDirectory directory;
    toolkit::Storage storage(directory);
    for (int id = 0; id < static_cast<int>(engine::EnumTraits<toolkit::StorageIds>::Count); ++id) storage.SetValue(static_cast<toolkit::StorageIds>(id), id);
    int coins = 0;
    for (auto _ : state) storage.SetValue(toolkit::StorageIds::Coins, ++coins);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StorageSetValueInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
