// VirtualDualAxis: a named 2D vector written by on-screen controls (a joystick's deflection).
// Every write calls the handlers, also when the value did not change.
#pragma once

#include <glm/vec2.hpp>

#include "virtual_input/VirtualValue.h"

namespace virtual_input {

class VirtualDualAxis final : public VirtualValue<glm::vec2> {
public:
    using VirtualValue::VirtualValue;
    void SetValue(glm::vec2 newValue) { Store(newValue); }
};

}  // namespace virtual_input
