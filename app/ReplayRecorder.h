// ReplayRecorder: keeps every race of a run of the game as a replay (app/Replay.h). When a
// level is set up it notes what the race is raced on (level, car, steering, coins, the screen,
// the clock before the set-up frame, the course's fingerprint, the content's version); then
// it keeps each frame's time and input until the race ends, and writes the race to the saves
// as "last.replay" (one atomic write; a failure is one error line and the game goes on).
//
// RunGame calls BeforeFrame with what each frame gets, just before the frame, and AfterFrame
// once the race log has looked at it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "app/RaceLog.h"
#include "app/Replay.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Time.h"

namespace app {

class ReplayRecorder {
public:
    // `saves` null: nothing is written (Last still holds the race).
    ReplayRecorder(engine::DataDirectory* saves, uint64_t contentVersion) : saves(saves), contentVersion(contentVersion) {}

    void BeforeFrame(float seconds, std::span<const engine::PlatformEvent> events);
    // `raceEnded`: the race log ended a race in this frame.
    void AfterFrame(const RaceLog& races, bool raceEnded);

    // The last race recorded to its end.
    const std::optional<Replay>& Last() const { return last; }

private:
    void SetUp();

    engine::DataDirectory* saves;
    uint64_t contentVersion;
    int32_t setUpsSeen = 0;
    engine::TimeState clockBefore;
    ReplayFrame frame;  // the frame being run
    std::optional<Replay> recording;
    std::optional<Replay> last;
};

}  // namespace app
