// ProgressInterface: anything that counts down and can say how much of it is left, from 1
// (just begun) down to 0 (done), for bars and fill images that empty as it runs. (Progress
// the other way, 0 at the start to 1 at the end, is GetProgress: race/LevelProgress.h.)
#pragma once

namespace toolkit {

class ProgressInterface {
public:
    virtual ~ProgressInterface() = default;
    virtual float GetRemaining() = 0;
};

}  // namespace toolkit
