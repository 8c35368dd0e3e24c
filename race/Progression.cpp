/*
 * Builds the level name for analytics from the stored level number, read afresh for each event
 * tracked.
 */
#include "race/Progression.h"

#include <cstdio>

#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace race {

std::string ProgressionName(int32_t level) {
    // Large enough for any int32_t: "Level", at most 11 characters of number and the terminator
    // make 17.
    char text[24];
    std::snprintf(text, sizeof text, "Level%03d", static_cast<int>(level));
    return text;
}

int32_t StoredLevelNumber() {
    return toolkit::Modules::StorageOrNone().GetValue(toolkit::StorageIds::CurrentLevelNumber, int32_t{1});
}

void TrackProgression(engine::ProgressionStatus status, int32_t score) {
    engine::Analytics::TrackProgressionEvent(status, ProgressionName(StoredLevelNumber()), score);
}

}  // namespace race
