// VirtualAxis: a named float written by on-screen controls (a held button's seconds, a
// steering value). Every write calls the handlers, also when the value did not change.
#pragma once

#include "virtual_input/VirtualValue.h"

namespace virtual_input {

class VirtualAxis final : public VirtualValue<float> {
public:
    using VirtualValue::VirtualValue;
    void SetValue(float newValue) { Store(newValue); }
};

}  // namespace virtual_input
