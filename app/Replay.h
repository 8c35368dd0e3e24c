// Replay: one race as a small text file — what it was raced on, and the time and the player's
// input of every frame from the level's set-up to the race's end — from which `downrush
// --replay FILE` plays the race again exactly (a race starts from the same state wherever it
// comes: race/GameController.h). The game keeps the last race as "last.replay" in its saves.
//
//   downrush replay 1                     the format's version
//   level 12                              what the race was: level, the worn car, the steering,
//   car Car07                             the coins before it, its number in its run
//   steering swipe
//   coins 120
//   race 3
//   screen 540 960 160                    the screen then: pixels and dots per inch
//   clock 4030... 403... ...              the clock before the set-up frame (Time.h), as bits
//   setup 0.016666668                     the set-up frame's time, seconds
//   course 0123456789abcdef               the course's fingerprint (level/CourseReport.h)
//   content 0123456789abcdef              the content's version (app/ContentVersion.h)
//   end race 3: level 12, place 2, 41.37 s, lost at finish, 120 coins
//   frames 2412                           how many frames follow the set-up frame
//   t 0.016666668                         frame time from here on (seconds)
//   td 0 270 672                          a finger down (id, x, y from the top left), move: tm,
//   f                                     up: tu; one frame with the events above it; "f 30":
//   f 30                                  that frame and 29 more without events
//
// Other event lines: "md B X Y", "mm X Y", "mu B X Y" (the mouse, button 1–3), "kd KEY [r] [s]
// [c] [a]" (a key down: repeat, shift, control, alt), "ku KEY", "tx HEX" (typed text, its
// bytes in hex), "fl" (the focus lost), "s W H DPI" (the screen from here on). Floats are
// written as the shortest text that reads back exactly, so the file replays bit for bit.
//
// A replay is outside input: Read takes only a regular file of at most MaxFileBytes, and
// Parse checks every line and field, saying which is wrong ("x.replay:14: ..."), a newer
// format and a file cut short included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/PlatformEvent.h"

namespace app {

struct ReplayScreen {
    int width = 0;
    int height = 0;
    float dotsPerInch = 0.0f;
    bool operator==(const ReplayScreen&) const = default;
};

// `count` frames of `seconds` each on `screen`, the first of them with `events`.
struct ReplayFrame {
    float seconds = 0.0f;
    ReplayScreen screen;
    std::vector<engine::PlatformEvent> events;
    int64_t count = 1;
};

struct Replay {
    static constexpr int Format = 1;
    static constexpr size_t MaxFileBytes = 16u << 20;
    static constexpr int64_t MaxFrames = 10'000'000;  // two days at 60 frames a second
    static constexpr size_t MaxEventsPerFrame = 4096;
    static constexpr const char* LastFileName = "last.replay";

    int32_t level = 1;
    std::string car = "Car01";
    bool joystick = false;
    int32_t coins = 0;
    int32_t race = 1;
    ReplayScreen screen;
    engine::TimeState clock;   // before the set-up frame
    float setUpSeconds = 0.0f;  // the set-up frame's time
    uint64_t course = 0;
    uint64_t content = 0;
    std::string end;  // the race's end line, as the game printed it (without "downrush: ")
    std::vector<ReplayFrame> frames;

    // Whether the game hands an event of this kind to gameplay (and so a replay keeps it):
    // fingers, the mouse's own events, keys, typing and the focus lost.
    static bool Kept(const engine::PlatformEvent& event);

    std::string Write() const;
    // Null with `error` ("NAME:LINE: what is wrong", or "NAME: ..." for the whole file).
    static std::optional<Replay> Parse(std::string_view text, const std::string& name, std::string& error);
    static std::optional<Replay> Read(const std::string& path, std::string& error);
};

}  // namespace app
