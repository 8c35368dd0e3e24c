// ButtonVisualsBase: the base of a choice button's looks — told which choice is shown
// (SetValueIndex) so it can draw it its own way. No component of the game derives from it yet.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace toolkit {

class ButtonVisualsBase : public engine::Component {
public:
    virtual void SetValueIndex(int32_t valueIndex) = 0;
};

}  // namespace toolkit
