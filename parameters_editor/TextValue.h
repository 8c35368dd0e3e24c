// TextValue<T>: a tuning row whose value is typed into a text input — FloatValue (a float)
// and IntValue (a whole number). Text that reads as such a number goes to the panel at once;
// anything else (half typed, empty, not a number) changes nothing.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/TextInput.h"
#include "parameters_editor/PropertyValueBase.h"

namespace parameters_editor {

template <class T>
class TextValue : public PropertyValueBase {
public:
    void Reflect(engine::Reflector& r) override {
        PropertyValueBase::Reflect(r);
        r.Field("inputField", inputField);
    }
    void Init(const std::string& propertyName, ConfigCallback onValueChange, const ConfigValue& initialValue,
              const ConfiguratorAttribute& attribute) override {
        PropertyValueBase::Init(propertyName, std::move(onValueChange), initialValue, attribute);
        engine::TextInput* input = inputField.Get();
        if (!input) return;
        if (const T* value = std::get_if<T>(&initialValue)) input->SetTextWithoutNotify(ValueText(*value));
        input->AddValueChangedListener(engine::TextInput::TextHandler::Of<&TextValue::OnText>(this));
    }

    engine::Ref<engine::TextInput> inputField;

private:
    void OnText(const std::string& text) {
        if (const std::optional<T> value = ParseValue<T>(text)) Changed(*value);
    }
};

}  // namespace parameters_editor
