// ScriptableString: a text designers create once and share between scene objects and
// assets. Nothing happens when it is loaded. Listeners may write it: operation "SetValue".
#pragma once

#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class ScriptableString final : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(ScriptableString)

    const std::string& Value() const { return value; }
    void SetValue(const std::string& newValue) { value = newValue; }

    void Reflect(engine::Reflector& r) override {
        r.Field("Value", value);
        r.Method<&ScriptableString::SetValue>("SetValue", this);
    }

private:
    std::string value;
};

}  // namespace toolkit
