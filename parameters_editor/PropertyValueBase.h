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

// The rows' number texts: always with a decimal point, whatever the locale (Vector3Text.h).
std::string ValueText(float value);
std::string ValueText(int32_t value);
template <class T>
std::optional<T> ParseValue(const std::string& text);
template <>
std::optional<float> ParseValue<float>(const std::string& text);
template <>
std::optional<int32_t> ParseValue<int32_t>(const std::string& text);

}  // namespace parameters_editor
