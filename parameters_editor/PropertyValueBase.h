// PropertyValueBase: one row of the tuning panel (UIConfigurator.h) — a title and the
// widgets that edit one value. The panel makes each row from a template and calls Init once;
// from then on every change the player makes in the row's widgets goes to the callback.
// Rows act only on their widgets' events (at the frame's input moment).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Label.h"

namespace parameters_editor {

struct ConfiguratorAttribute;

// A tuned value: float (Float and SliderFloat rows), int, bool or a 3D vector.
using ConfigValue = std::variant<float, int32_t, bool, glm::vec3>;
using ConfigCallback = std::function<void(const ConfigValue&)>;

class PropertyValueBase : public engine::Component {
public:
    void Reflect(engine::Reflector& r) override { r.Field("title", title, {.tooltip = "shows the row's title"}); }

    virtual void Init(const std::string& propertyName, ConfigCallback onValueChange, const ConfigValue& initialValue,
                      const ConfiguratorAttribute& attribute);

    engine::Ref<engine::Label> title;

protected:
    void Changed(const ConfigValue& value) const {
        if (onChange) onChange(value);
    }

private:
    ConfigCallback onChange;
};

// Number texts for the rows: always with a decimal point, whatever the locale.
std::string FloatText(float value);
std::optional<float> ParseFloat(const std::string& text);
std::optional<int32_t> ParseInt(const std::string& text);

}  // namespace parameters_editor
