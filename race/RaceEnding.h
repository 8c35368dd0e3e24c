// RaceEnding: how the player's race ended — what the panels after a race say. The race's
// game-over detector and the player's knock-out write it into the race controller just before
// they raise LevelWon or GameOver, so that anything reacting to the event reads it; a new
// level clears it.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

#define RACE_ENDINGS(X) X(Racing, 0) X(Won, 1) X(Fell, 2) X(Crashed, 3) X(FinishedBehind, 4)

namespace race {

// Racing: not over yet. Fell: into a game-over volume (off the course). Crashed: a stunt
// landed on the roof or the side. FinishedBehind: over the line, not first.
enum class RaceEnding : int32_t { RACE_ENDINGS(DOWNRUSH_ENUM_MEMBER) };

struct RaceResult {
    RaceEnding ending = RaceEnding::Racing;
    int32_t place = 0;  // the race display's place when it ended (1 = first)
};

}  // namespace race

DOWNRUSH_ENUM_TRAITS(race, RaceEnding, RACE_ENDINGS)
