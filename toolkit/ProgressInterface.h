// ProgressInterface: anything that can say how far along it is, from 1 (just begun) down to
// 0 (done), for bars and fill images that show it.
#pragma once

namespace toolkit {

class ProgressInterface {
public:
    virtual ~ProgressInterface() = default;
    virtual float GetProgress() = 0;
};

}  // namespace toolkit
