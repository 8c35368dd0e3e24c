/*
 * Finds the chunks that may come next and picks one of them by weight. Queries run over
 * Templates(), a cache rebuilt when the listed templates change, and return pointers into it, from
 * which GetRandomChunk draws. A separate lookup turns a level number into a look.
 */
#include "level/LevelChunksSet.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Reflector.h"

namespace level {

const std::vector<ChunkTemplate>& LevelChunksSet::Templates() const {
    // builtFrom has one slot per entry, empty ones included, so sizes and pointers can be compared
    // one to one even though templates may be shorter.
    bool same = builtFrom.size() == chunks.size();
    for (size_t i = 0; same && i < chunks.size(); ++i) same = builtFrom[i] == chunks[i].Get();
    if (same) return templates;
    // Rebuilding invalidates every ChunkTemplate pointer handed out earlier, so chunks must not
    // change while a ChunkList is in use.
    templates.clear();
    builtFrom.clear();
    for (const auto& chunk : chunks) {
        builtFrom.push_back(chunk.Get());
        if (chunk && chunk.Defaults()) templates.emplace_back(*chunk);
    }
    return templates;
}

void LevelChunksSet::CollectLevelChunks(ChunkList& list, int32_t difficulty, bool start, bool end,
                                        const std::string& entryPointId) const {
    for (const ChunkTemplate& candidate : Templates()) {
        const LevelChunk& chunk = candidate.Chunk();
        if (chunk.StartChunk != start || chunk.EndChunk != end) continue;
        if (!entryPointId.empty() && !candidate.CanConnectTo(entryPointId)) continue;
        if (!chunk.DifficultyCheck(difficulty)) continue;
        list.push_back(&candidate);
    }
}

ChunkList LevelChunksSet::GetLevelChunks(std::span<const LevelChunksSet* const> sets, int32_t difficulty, bool start,
                                         bool end, const std::string& entryId) {
    ChunkList list;
    for (const LevelChunksSet* set : sets)
        if (set) set->CollectLevelChunks(list, difficulty, start, end, entryId);
    return list;
}

const ChunkTemplate* LevelChunksSet::GetRandomChunk(std::span<const LevelChunksSet* const> sets, int32_t difficulty,
                                                    bool start, bool end, const std::string& entryId) {
    return GetRandomChunk(GetLevelChunks(sets, difficulty, start, end, entryId));
}

const ChunkTemplate* LevelChunksSet::GetRandomChunk(const ChunkList& list) {
    float sum = 0.0f;
    for (const ChunkTemplate* candidate : list) sum += candidate->Chunk().Weight;
    // With weights 1 and 3 the draw lies in 0 to 4. A draw of 2.5 exceeds the first weight, leaves
    // 1.5, and falls to the second.
    float r = engine::Random::Shared().Range(0.0f, sum);
    for (const ChunkTemplate* candidate : list) {
        const float weight = candidate->Chunk().Weight;
        if (r <= weight) return candidate;
        r -= weight;
    }
    return nullptr;
}

void LevelChunksSet::Reflect(engine::Reflector& r) {
    r.Field("chunks", chunks);
    r.Field("looks", looks);
    r.Field("levelsPerLook", levelsPerLook, {.tooltip = "levels each look lasts before the next one comes"});
}

const screens::SceneLook* LevelChunksSet::LookFor(int32_t levelNumber) const {
    if (looks.empty()) return nullptr;
    // With 10 levels per look and 3 looks, level 25 is in band 2 and gets the third look; level 31
    // is in band 3 and wraps to the first. Levels below 1 count as 1.
    const int64_t per = std::max<int32_t>(1, levelsPerLook);
    const int64_t band = (std::max<int64_t>(1, levelNumber) - 1) / per;
    return looks[static_cast<size_t>(band % static_cast<int64_t>(looks.size()))];
}

bool LevelChunksSet::Holds(const engine::ObjectTemplate* chunk) const {
    // A null chunk is never held, even when the list has an empty entry.
    for (const engine::TemplateRef<LevelChunk>& entry : chunks)
        if (chunk && entry.Get() == chunk) return true;
    return false;
}

}  // namespace level
