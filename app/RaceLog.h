// RaceLog: the record of `downrush --autopilot --levels N`. After every frame it watches the
// race — the start (the grid released), the end (the player's game-over detector over) — and
// prints one line per race, then a summary once N races have ended:
//
//   downrush: race 3: level 2, place 1, 41.37 s, won, gate x2, 1 stunt, 30 coins, 2 knocked out
//   downrush: race 4: level 3, place 5, 44.02 s, lost at finish, no gate, 0 stunts, 30 coins, 0 knocked out
//   downrush: 20 races: 13 won, 1 fell, 0 crashed stunts, 9 stunts, median race time 42.10 s,
//             31 opponents knocked out   (one line)
//
// The gate is the multiplier gate the car drove through last; a stunt is a spin of at least a
// whole turn that came down on the wheels.
//
// Outcomes: won, lost at finish, fell (a game-over volume), crashed stunt, and "timed out"
// for a race still running after MaxRaceSeconds of game time (the run then stops, exit 1).
// "knocked out": the opponents out of the race at its end by a knock-out (rammed by the
// player, thrown by an explosion), not those fallen into a game-over net.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
};

class RaceLog {
public:
    static constexpr double MaxRaceSeconds = 180.0;

    explicit RaceLog(int32_t races) : races(races) {}

    // True once the run should stop (N races ended, or one timed out).
    bool AfterFrame();
    bool TimedOut() const { return timedOut; }
    const std::vector<RaceRecord>& Records() const { return records; }

    static std::string Line(size_t index, const RaceRecord& record);
    static std::string Summary(const std::vector<RaceRecord>& records);

private:
    int32_t races;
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
