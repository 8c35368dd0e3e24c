// PointerScript: scripted fingers for headless runs, tests and the autopilot
// (`downrush --input FILE`). One event a line, whitespace-separated:
//
//   # frame  action  pointer  x    y
//   12       down    0        270  600
//   13       move    0        300  600
//   20       up      0        300  600
//
// The frame counts from 1, the run's first frame, and lines go in frame order; the action is
// down, move or up; the pointer id is a finger from 0 to 9; x and y are screen pixels from
// the top left corner, as in a screenshot of the same size. `#` starts a comment. A move or
// up needs its finger down, a down needs it up. A bad line is one error naming the file and
// the line ("input.txt:2: ...").
//
// Play() queues each frame's events on the platform before that frame, so they reach the
// game by the same path a finger does (Platform::QueueEvent → the frame's events →
// InputSystem).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/PlatformEvent.h"

namespace engine {

class Platform;

class PointerScript {
public:
    static constexpr int MaxPointerId = 9;

    struct Line {
        int64_t frame = 0;
        int line = 0;  // in the file, from 1
        PlatformEvent event;
    };

    // Null with `error` set ("FILE:LINE: what is wrong") when a line is bad. `screenSize`
    // bounds the positions.
    static std::optional<PointerScript> Parse(std::string_view text, const std::string& fileName,
                                              glm::vec2 screenSize, std::string& error);
    // A script is a regular file of at most MaxFileBytes (hours of a finger moving every
    // frame): a FIFO, a device such as /dev/zero or a folder is refused by name, as is a file
    // that cannot be read.
    static constexpr size_t MaxFileBytes = 16u << 20;
    static std::optional<PointerScript> Load(const std::string& path, glm::vec2 screenSize, std::string& error);

    // Queues the events of `frame` (and of any earlier frame not yet played) on `platform`.
    void Play(int64_t frame, Platform& platform);

    const std::vector<Line>& Lines() const { return lines; }
    // The last frame with an event; 0 for an empty script.
    int64_t LastFrame() const { return lines.empty() ? 0 : lines.back().frame; }

private:
    std::vector<Line> lines;
    size_t next = 0;
};

}  // namespace engine
