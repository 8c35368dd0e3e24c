// RaceTally: what happened in the current race, counted by the race's own code where it
// happens — cars fallen into a game-over net, cars knocked out, when the first car fell and
// when the first car crossed the finish (the player's stunts and gate: the race log's). The race controller holds one (GameController::tally), empties it when a level
// is set up and starts its clock when the race starts; tools read it at the race's end (the
// designers' report, app/tools/DifficultyReport.h).
#pragma once

#include <cstdint>

namespace race {

struct RaceTally {
    int32_t falls = 0;      // every car, the player's included
    int32_t knockOuts = 0;  // rammed opponents, a crashed stunt
    double firstFallSeconds = -1.0;  // race time of the first fall; −1: none
    double winnerSeconds = -1.0;     // race time the first car reached the finish; −1: none yet
    bool playerFinishedFirst = false;

    // What the race's code calls; `seconds` is the race's time (GameController::RaceSeconds).
    void Fall(double seconds) {
        ++falls;
        if (firstFallSeconds < 0.0) firstFallSeconds = seconds;
    }
    void Finish(double seconds, bool player) {
        if (winnerSeconds >= 0.0) return;
        winnerSeconds = seconds;
        playerFinishedFirst = player;
    }
};

// The tally of the scene's race controller, while the race is on (started, not yet over for
// the player); null otherwise, so counting is never done before the start or after the end.
RaceTally* CurrentTally();
// The race's time now: game seconds since the start (0 before it).
double CurrentRaceSeconds();

}  // namespace race
