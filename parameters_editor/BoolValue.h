// BoolValue: a tuning row for a yes/no value, set with a toggle. Every flip goes to the
// panel at once.
#pragma once

#include "engine/core/TypeName.h"
#include "engine/ui/Toggle.h"
#include "parameters_editor/PropertyValueBase.h"

namespace parameters_editor {

class BoolValue : public PropertyValueBase {
public:
    DOWNRUSH_TYPE(BoolValue)

    void Reflect(engine::Reflector& r) override {
        PropertyValueBase::Reflect(r);
        r.Field("inputField", inputField);
    }
    void Init(const std::string& propertyName, ConfigCallback onValueChange, const ConfigValue& initialValue,
              const ConfiguratorAttribute& attribute) override;

    engine::Ref<engine::Toggle> inputField;

private:
    void OnToggle(bool value) { Changed(value); }
};

}  // namespace parameters_editor
