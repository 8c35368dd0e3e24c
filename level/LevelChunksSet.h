// LevelChunksSet: an authored list of chunk templates, and the candidate query and weighted
// choice the generator makes over a course's sets. A template listed twice (in one set or in
// two) is a candidate twice and so weighs double.
//
// A set also carries the look its chunks are seen in (`looks`: fog, light, road colour), so a
// course changes its look as the player goes from one set's chunks to another's. With more
// than one look the level number picks: the first for levels 1 to `levelsPerLook`, the next
// for the following ones, and round again. Looks change nothing the generator does.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeName.h"
#include "level/ChunkTemplate.h"
#include "level/LevelChunk.h"
#include "screens/SceneLook.h"

namespace level {

// Candidates, in query order; they point into the sets, which outlive them.
using ChunkList = std::vector<const ChunkTemplate*>;

class LevelChunksSet : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(LevelChunksSet)

    std::vector<engine::TemplateRef<LevelChunk>> chunks;
    std::vector<const screens::SceneLook*> looks;
    int32_t levelsPerLook = 10;

    // The look for a level (null without looks).
    const screens::SceneLook* LookFor(int32_t levelNumber) const;
    // Whether `chunk` is one of this set's chunks.
    bool Holds(const engine::ObjectTemplate* chunk) const;

    // Appends, in the order of `chunks`, every chunk whose StartChunk equals start, EndChunk
    // equals end, that has an entry point with entryPointId (any chunk when it is empty) and
    // whose difficulty window holds `difficulty`.
    void CollectLevelChunks(ChunkList& list, int32_t difficulty, bool start, bool end,
                            const std::string& entryPointId = {}) const;
    // `chunks` as candidates, one per entry (empty entries left out).
    const std::vector<ChunkTemplate>& Templates() const;

    static ChunkList GetLevelChunks(std::span<const LevelChunksSet* const> sets, int32_t difficulty, bool start,
                                    bool end, const std::string& entryId = {});
    static const ChunkTemplate* GetRandomChunk(std::span<const LevelChunksSet* const> sets, int32_t difficulty,
                                               bool start, bool end, const std::string& entryId = {});
    // The weighted choice: one float draw in [0, sum of weights], always made (also for an
    // empty list), then the first chunk whose weight covers what is left of it. Null when
    // none does (an empty list, or rounding past the last weight).
    static const ChunkTemplate* GetRandomChunk(const ChunkList& list);

    void Reflect(engine::Reflector& r) override;
    void OnLoaded() override { Templates(); }

private:
    // Built from `chunks` on first use and again whenever they change.
    mutable std::vector<ChunkTemplate> templates;
    mutable std::vector<const engine::ObjectTemplate*> builtFrom;
};

}  // namespace level
