// The race's analytics progression events: "Level" followed by the stored level number of at
// least three digits (Level007, Level012, Level1234), with a status and a score.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Analytics.h"

namespace race {

// "Level" + the number zero-padded to three digits.
std::string ProgressionName(int32_t level);
// The stored CurrentLevelNumber (1 without a storage or a stored value).
int32_t StoredLevelNumber();
// Tracks `status` for the stored level with `score`.
void TrackProgression(engine::ProgressionStatus status, int32_t score);

}  // namespace race
