// ScriptableInt: a whole number designers create once and share between scene objects and
// assets (a count, a chosen index). Listeners may write it: operation "SetValue".
#pragma once

#include <cstdint>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class ScriptableInt final : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(ScriptableInt)

    int32_t Value() const { return value; }
    void SetValue(int32_t newValue) { value = newValue; }

    void Reflect(engine::Reflector& r) override {
        r.Field("Value", value);
        r.Method<&ScriptableInt::SetValue>("SetValue", this);
    }

private:
    int32_t value = 0;
};

}  // namespace toolkit
