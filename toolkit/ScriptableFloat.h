// ScriptableFloat: a number designers create once and share between scene objects and
// assets (a volume, a tuning value). Listeners may write it: operation "SetValue".
#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class ScriptableFloat final : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(ScriptableFloat)

    float Value() const { return value; }
    void SetValue(float newValue) { value = newValue; }

    void Reflect(engine::Reflector& r) override {
        r.Field("Value", value);
        r.Method<&ScriptableFloat::SetValue>("SetValue", this);
    }

private:
    float value = 0.0f;
};

}  // namespace toolkit
