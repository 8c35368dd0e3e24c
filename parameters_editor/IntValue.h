// IntValue: a tuning row for a whole number, typed into a text input. Text that reads as one
// goes to the panel at once; anything else changes nothing.
#pragma once

#include "engine/core/TypeName.h"
#include "engine/ui/TextInput.h"
#include "parameters_editor/PropertyValueBase.h"

namespace parameters_editor {

class IntValue : public PropertyValueBase {
public:
    DOWNRUSH_TYPE(IntValue)

    void Reflect(engine::Reflector& r) override {
        PropertyValueBase::Reflect(r);
        r.Field("inputField", inputField);
    }
    void Init(const std::string& propertyName, ConfigCallback onValueChange, const ConfigValue& initialValue,
              const ConfiguratorAttribute& attribute) override;

    engine::Ref<engine::TextInput> inputField;

private:
    void OnText(const std::string& text);
};

}  // namespace parameters_editor
