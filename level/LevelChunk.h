// LevelChunk: the root component of a chunk template, one authored piece of course (road,
// ramps, hazards, pickups) joined to the others at its ConnectionPoints. It has no frame
// hooks: the generator reads its authored values on the template (ChunkTemplate) when it
// chooses chunks, and its points on the placed copy when it joins them.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "level/ConnectionPoint.h"

namespace level {

class LevelChunk : public engine::Component {
public:
    DOWNRUSH_TYPE(LevelChunk)

    float Weight = 1.0f;  // relative chance in the weighted choice
    // The difficulty is the level number; both bounds are inclusive.
    int32_t MinDifficultyValue = 0;
    int32_t MaxDifficultyValue = std::numeric_limits<int32_t>::max();
    bool StartChunk = false;   // opens a course (and carries StartingPositions)
    bool EndChunk = false;     // closes the main course
    int32_t MaxInstances = 0;  // most copies in one course; 0 or less: no limit

    bool DifficultyCheck(int32_t difficulty) const {
        return MinDifficultyValue <= difficulty && difficulty <= MaxDifficultyValue;
    }
    // The points on this placed chunk and below it that sit on active objects, in hierarchy
    // order, that pass the filter: an empty pointId keeps every id.
    std::vector<ConnectionPoint*> GetPoints(bool entry = true, bool exit = true, const std::string& pointId = {}) const;
    // Whether it has an entry point with this id.
    bool CanConnectTo(const std::string& id) const;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace level
