/*
 * Ties a slider and a label to one float: Init sets both, and each later move goes to the callback
 * first and then to the label.
 */
#include "parameters_editor/SliderFloatValue.h"

#include <cstdio>

#include "parameters_editor/ConfiguratorAttributes.h"

namespace parameters_editor {

void SliderFloatValue::Init(const std::string& propertyName, ConfigCallback onValueChange,
                            const ConfigValue& initialValue, const ConfiguratorAttribute& attribute) {
    PropertyValueBase::Init(propertyName, std::move(onValueChange), initialValue, attribute);
    const float* value = std::get_if<float>(&initialValue);
    const float shown = value ? *value : 0.0f;
    if (engine::Slider* s = slider.Get()) {
        if (const auto* range = dynamic_cast<const SliderFloatFromConfiguratorAttribute*>(&attribute))
            s->SetRange(range->Min, range->Max);
        // The listener comes last, so neither the range nor the starting value can set off
        // OnSlider.
        s->SetValueWithoutNotify(shown);
        s->AddValueChangedListener(engine::BasicHandler<float>::Of<&SliderFloatValue::OnSlider>(this));
    }
    // The silent set above doesn't reach OnSlider, so the label is filled here, even in a row
    // without a slider.
    Show(shown);
}

void SliderFloatValue::OnSlider(float value) {
    Changed(value);
    Show(value);
}

void SliderFloatValue::Show(float value) {
    engine::Label* label = text.Get();
    if (!label) return;
    char digits[32];
    // Only the label is rounded: 0.126 shows as "0.13" while the callback gets the full value.
    std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(value));  // the game keeps the "C" locale
    label->SetText(digits);
}

}  // namespace parameters_editor
