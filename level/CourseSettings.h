// CourseSettings: what a race builds its courses from — the chunk sets and the length of the
// main course (primaryChunksCount: the start chunk and the ordinary chunks before the end
// chunk). The race scene's controller is authored with the same values; the course tools and
// the content check read them here.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "level/LevelChunksSet.h"

namespace level {

class CourseSettings : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(CourseSettings)

    std::vector<const LevelChunksSet*> sets;
    int32_t primaryChunksCount = 1;

    void Reflect(engine::Reflector& r) override {
        r.Field("sets", sets);
        r.Field("primaryChunksCount", primaryChunksCount);
    }
};

}  // namespace level
