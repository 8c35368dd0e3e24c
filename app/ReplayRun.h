// `downrush --replay FILE`: a replay (app/Replay.h) played again — in the window, or headless
// printing the race's line, which must be the line printed when the race was raced. Before
// anything is played the replay is checked against this game: its format (a newer one is
// refused), its level's course (built again, its fingerprint must be the one recorded) and the
// content's version; each refusal is one line saying why. The race runs on saves in memory
// (the level, the car, the steering, the coins the replay names): the player's are untouched.
#pragma once

#include "app/CommandLine.h"

namespace app {

// 0; 1 after one clear message (unreadable or refused replay, content problems, a race that
// ended otherwise than recorded).
int RunReplay(const Options& options);

}  // namespace app
