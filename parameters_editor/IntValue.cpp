/*
 * Shows the starting whole number in a text input, then passes on each edit that parses.
 */
#include "parameters_editor/IntValue.h"

namespace parameters_editor {

void IntValue::Init(const std::string& propertyName, ConfigCallback onValueChange, const ConfigValue& initialValue,
                    const ConfiguratorAttribute& attribute) {
    PropertyValueBase::Init(propertyName, std::move(onValueChange), initialValue, attribute);
    engine::TextInput* input = inputField.Get();
    if (!input) return;
    if (const int32_t* value = std::get_if<int32_t>(&initialValue)) input->SetTextWithoutNotify(std::to_string(*value));
    input->AddValueChangedListener(engine::TextInput::TextHandler::Of<&IntValue::OnText>(this));
}

void IntValue::OnText(const std::string& text) {
    // Text that doesn't parse is dropped without a callback, so the last number passed on stays in
    // force.
    if (const std::optional<int32_t> value = ParseInt(text)) Changed(*value);
}

}  // namespace parameters_editor
