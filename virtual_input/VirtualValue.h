// VirtualValue<T>: one named value of the virtual-input registry (VirtualInput.h) — what an
// on-screen control last wrote — with the handlers to call when it is written. The three
// kinds (VirtualAxis, VirtualDualAxis, VirtualButton) differ in when they call them.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Handler.h"

namespace virtual_input {

template <class T>
class VirtualValue {
public:
    VirtualValue(std::string name, T initialValue) : id(std::move(name)), value(initialValue) {}
    VirtualValue(const VirtualValue&) = delete;
    VirtualValue& operator=(const VirtualValue&) = delete;

    const std::string& Id() const { return id; }
    const T& Value() const { return value; }

    // Called with the new value, in subscription order (engine::BasicHandlerList rules).
    engine::BasicHandlerList<T> OnValueChanged;

protected:
    void Store(const T& newValue) {
        value = newValue;
        OnValueChanged.Invoke(value);
    }

    std::string id;
    T value;
};

}  // namespace virtual_input
