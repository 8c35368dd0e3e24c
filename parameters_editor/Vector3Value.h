// Vector3Value: a tuning row for a 3D vector, its x, y and z typed into three text inputs.
// A change in any builds the vector afresh, a part whose text does not read as a number
// counting as 0, and hands it to the panel.
#pragma once

#include <array>

#include "engine/core/TypeName.h"
#include "engine/ui/TextInput.h"
#include "parameters_editor/PropertyValueBase.h"

namespace parameters_editor {

class Vector3Value : public PropertyValueBase {
public:
    DOWNRUSH_TYPE(Vector3Value)

    void Reflect(engine::Reflector& r) override {
        PropertyValueBase::Reflect(r);
        r.Field("inputFields", inputFields, {.tooltip = "x, y, z"});
    }
    void Init(const std::string& propertyName, ConfigCallback onValueChange, const ConfigValue& initialValue,
              const ConfiguratorAttribute& attribute) override;

    std::array<engine::Ref<engine::TextInput>, 3> inputFields;

private:
    void OnText(const std::string& text);
};

}  // namespace parameters_editor
