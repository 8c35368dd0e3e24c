// InputInterface: this frame's touch state and the swipe stick (Modules::Input()).
// The values are written once per frame, before any Update, by the input setup.
#pragma once

#include <glm/vec2.hpp>

#include "toolkit/Module.h"
#include "toolkit/SwipeStickOptions.h"

namespace toolkit {

class InputInterface : public Module {
public:
    virtual bool Touched() const = 0;   // a touch began this frame
    virtual bool Touching() const = 0;  // a finger is down
    virtual bool Released() const = 0;  // the touch ended this frame
    // Finger movement since the previous frame, divided by the shorter screen side.
    virtual float HorizontalDeltaNormalized() const = 0;
    virtual float VerticalDeltaNormalized() const = 0;
    virtual glm::vec2 SwipeStickValues(SwipeStickOptions options) = 0;
};

}  // namespace toolkit
