/*
 * Spreads one vector over three text inputs and, on an edit in any of them, reads all three again
 * and reports a whole vector.
 */
#include "parameters_editor/Vector3Value.h"

namespace parameters_editor {

void Vector3Value::Init(const std::string& propertyName, ConfigCallback onValueChange, const ConfigValue& initialValue,
                        const ConfiguratorAttribute& attribute) {
    PropertyValueBase::Init(propertyName, std::move(onValueChange), initialValue, attribute);
    const glm::vec3* value = std::get_if<glm::vec3>(&initialValue);
    for (int i = 0; i < 3; ++i) {
        engine::TextInput* input = inputFields[static_cast<size_t>(i)].Get();
        if (!input) continue;
        // Set without notifying, so showing the start value does not count as an edit.
        if (value) input->SetTextWithoutNotify(ValueText((*value)[i]));
        input->AddValueChangedListener(engine::TextInput::TextHandler::Of<&Vector3Value::OnText>(this));
    }
}

void Vector3Value::OnText(const std::string&) {
    glm::vec3 value{0.0f};
    // An input that is not set leaves its part at 0, the same as unreadable text.
    for (int i = 0; i < 3; ++i)
        if (const engine::TextInput* input = inputFields[static_cast<size_t>(i)].Get())
            if (const std::optional<float> part = ParseValue<float>(input->Text())) value[i] = *part;
    Changed(value);
}

}  // namespace parameters_editor
