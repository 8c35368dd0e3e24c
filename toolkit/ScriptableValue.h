// ScriptableValue<T>: the shared shape of the scriptable values (ScriptableFloat,
// ScriptableInt, ScriptableString): one authored field "Value", read with Value() and written
// with SetValue, which listeners of authored events may call as the operation "SetValue".
// Nothing happens when one is loaded.
#pragma once

#include <utility>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"

namespace toolkit {

template <class T>
class ScriptableValue : public engine::DataAsset {
public:
    const T& Value() const { return value; }
    void SetValue(const T& newValue) { value = newValue; }

    void Reflect(engine::Reflector& r) override {
        r.Field("Value", value);
        r.Method<&ScriptableValue::SetValue>("SetValue", this);
    }

private:
    T value{};
};

}  // namespace toolkit
