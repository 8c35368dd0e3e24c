// RaceLog: the record of every race a run of the game plays. After every frame it watches the
// race — the start (the grid released), the end (the player's game-over detector over) — and
// prints one line per race as it ends:
//
//   downrush: race 3: level 2, place 1, 41.37 s, won, gate x2, 1 stunt, 30 coins, 2 knocked out
//   downrush: race 4: level 3, place 5, 44.02 s, lost at finish, no gate, 0 stunts, 30 coins, 0 knocked out
//
// The gate is the multiplier gate the car drove through last; a stunt is a spin of at least a
// whole turn that came down on the wheels.
//
// Outcomes: won, lost at finish, fell (a game-over volume), crashed stunt, and "timed out"
// for a race still running after the time limit the run set (the autopilot's; none by default).
// "knocked out": the opponents out of the race at its end by a knock-out (rammed by the
// player, thrown by an explosion), not those fallen into a game-over net. A replay of a race
// prints that race's line again (app/Replay.h). The autopilot adds a summary: "downrush: 20
// races: 13 won, 1 fell, 0 crashed stunts, 9 stunts, median race time 42.10 s, 31 opponents
// knocked out" (Summary).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "race/RaceTally.h"

namespace app {

struct RaceRecord {
    int32_t level = 0;
    int32_t place = 0;
    double seconds = 0.0;  // game time from the start to the end of the race
    std::string outcome;
    int32_t gate = 0;      // the multiplier gate passed last (0: none)
    int32_t stunts = 0;
    int32_t coins = 0;     // after the race (a win's reward paid)
    int32_t knockedOut = 0;  // opponents knocked out by the race's end
    race::RaceTally tally;   // what the race counted (race/RaceTally.h)
};

class RaceLog {
public:
    // No limit when 0.
    void SetTimeLimit(double seconds) { timeLimit = seconds; }
    // The number the first race's line gives it (a replay prints its race's own).
    void NumberFrom(int32_t first) { firstNumber = first; }
    // True when a race ended in the frame just run (its line printed).
    bool AfterFrame();
    bool Racing() const { return racing; }
    bool TimedOut() const { return timedOut; }
    const std::vector<RaceRecord>& Records() const { return records; }
    // The line printed for the last race (empty before one ended).
    std::string LastLine() const;

    // "race 3: level 2, place 1, 41.37 s, won, 20 coins" (`index` from 0).
    static std::string Line(size_t index, const RaceRecord& record);
    static std::string Summary(const std::vector<RaceRecord>& records);

private:
    double timeLimit = 0.0;
    int32_t firstNumber = 1;
    bool wasReady = false;
    bool racing = false;
    double startedAt = 0.0;
    int32_t levelAtStart = 0;
    bool timedOut = false;
    int32_t gate = 0;
    int32_t stunts = 0;
    float spun = 0.0f;  // turns of the stunt under way (0: none)
    std::vector<RaceRecord> records;
};

}  // namespace app
