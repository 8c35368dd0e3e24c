// LevelProgressInterface: what the generator tells the race's progress bar about a course —
// the world z of the start chunk and of the end chunk, each when that chunk is placed.
#pragma once

namespace level {

class LevelProgressInterface {
public:
    virtual ~LevelProgressInterface() = default;
    virtual void SetStartZ(float z) = 0;
    virtual void SetEndZ(float z) = 0;
};

}  // namespace level
