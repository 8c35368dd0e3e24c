// SliderFloatValue: a tuning row for a float within the attribute's Min..Max, set with a
// slider; its label shows the value. Every move goes to the panel at once.
#pragma once

#include "engine/core/TypeName.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "parameters_editor/PropertyValueBase.h"

namespace parameters_editor {

class SliderFloatValue : public PropertyValueBase {
public:
    DOWNRUSH_TYPE(SliderFloatValue)

    void Reflect(engine::Reflector& r) override {
        PropertyValueBase::Reflect(r);
        r.Field("slider", slider);
        r.Field("text", text, {.tooltip = "shows the value"});
    }
    void Init(const std::string& propertyName, ConfigCallback onValueChange, const ConfigValue& initialValue,
              const ConfiguratorAttribute& attribute) override;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Label> text;

private:
    void OnSlider(float value);
    void Show(float value);
};

}  // namespace parameters_editor
