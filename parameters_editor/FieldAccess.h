// Reading and writing one reflected field of a component by name, as a tuning row's value:
// the panel keeps the component and the field's name, and reflects again each time
// (Reflector.h: field references live only as long as their Reflect call).
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "parameters_editor/ConfiguratorAttributes.h"
#include "parameters_editor/PropertyValueBase.h"

namespace parameters_editor {

// The field's value when it exists and has the type `kind` edits; nothing otherwise.
std::optional<ConfigValue> ReadField(engine::Component& component, std::string_view name, RowKind kind);
// Sets the field when it exists and holds the value's type; false otherwise.
bool WriteField(engine::Component& component, std::string_view name, const ConfigValue& value);

// What a field of `kind` is: "float", "int32", "bool", "3D vector".
const char* FieldTypeText(RowKind kind);

}  // namespace parameters_editor
