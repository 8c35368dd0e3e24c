// VirtualButton: a named pressed/released state written by on-screen controls. Only a change
// calls the handlers: writing the state it already has does nothing.
#pragma once

#include "virtual_input/VirtualValue.h"

namespace virtual_input {

class VirtualButton final : public VirtualValue<bool> {
public:
    using VirtualValue::VirtualValue;
    void SetValue(bool newValue) {
        if (newValue != value) Store(newValue);
    }
};

}  // namespace virtual_input
