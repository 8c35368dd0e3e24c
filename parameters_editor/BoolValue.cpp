/*
 * Links a toggle to the row's callback; without a toggle the row still gets its title.
 */
#include "parameters_editor/BoolValue.h"

namespace parameters_editor {

void BoolValue::Init(const std::string& propertyName, ConfigCallback onValueChange, const ConfigValue& initialValue,
                     const ConfiguratorAttribute& attribute) {
    PropertyValueBase::Init(propertyName, std::move(onValueChange), initialValue, attribute);
    engine::Toggle* toggle = inputField.Get();
    if (!toggle) return;
    // Set silently and before listening, so filling in the row never reports a change.
    if (const bool* value = std::get_if<bool>(&initialValue)) toggle->SetIsOnWithoutNotify(*value);
    toggle->AddValueChangedListener(engine::BasicHandler<bool>::Of<&BoolValue::OnToggle>(this));
}

}  // namespace parameters_editor
