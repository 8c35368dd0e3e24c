/*
 * Shows the starting float in a text input, then passes on each edit that parses.
 */
#include "parameters_editor/FloatValue.h"

namespace parameters_editor {

void FloatValue::Init(const std::string& propertyName, ConfigCallback onValueChange, const ConfigValue& initialValue,
                      const ConfiguratorAttribute& attribute) {
    PropertyValueBase::Init(propertyName, std::move(onValueChange), initialValue, attribute);
    engine::TextInput* input = inputField.Get();
    if (!input) return;
    // Filled silently and before listening, so the starting text isn't reported as an edit; a
    // value of another type leaves the input's text alone.
    if (const float* value = std::get_if<float>(&initialValue)) input->SetTextWithoutNotify(FloatText(*value));
    input->AddValueChangedListener(engine::TextInput::TextHandler::Of<&FloatValue::OnText>(this));
}

void FloatValue::OnText(const std::string& text) {
    if (const std::optional<float> value = ParseFloat(text)) Changed(*value);
}

}  // namespace parameters_editor
