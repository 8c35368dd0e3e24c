/*
 * Gets at a component's field by running its Reflect with a visitor that acts on the first field
 * of the wanted name. ReadField and WriteField each pass WithField a lambda that fills their local
 * result during that call.
 */
#include "parameters_editor/FieldAccess.h"

#include <string>

namespace parameters_editor {
namespace {

// Finds one field by name and hands its reference to `act`.
template <class F>
class FieldFinder final : public engine::Reflector {
public:
    FieldFinder(std::string_view name, F act) : name(name), act(act) {}
    void Visit(std::string_view fieldName, const engine::FieldRef& field, const engine::FieldInfo&) override {
        // Reflect keeps visiting after a match, so `found` stops a later field of the same name
        // from being handled too.
        if (!found && fieldName == name) {
            found = true;
            act(field);
        }
    }
    bool found = false;

private:
    // Only a view: the finder lives no longer than the WithField call, during which the caller's
    // text still exists.
    std::string_view name;
    F act;
};

template <class F>
void WithField(engine::Component& component, std::string_view name, F act) {
    FieldFinder<F> finder(name, act);
    component.Reflect(finder);
}

}  // namespace

std::optional<ConfigValue> ReadField(engine::Component& component, std::string_view name, RowKind kind) {
    std::optional<ConfigValue> value;
    WithField(component, name, [&](const engine::FieldRef& field) {
        switch (kind) {
            case RowKind::Float:
            case RowKind::SliderFloat:
                // A field of another type leaves `value` empty, just as an unknown name does:
                // asking for a Float on an int32_t field reads nothing.
                if (auto* f = std::get_if<float*>(&field)) value = **f;
                break;
            case RowKind::Int:
                if (auto* i = std::get_if<int32_t*>(&field)) value = **i;
                break;
            case RowKind::Bool:
                if (auto* b = std::get_if<bool*>(&field)) value = **b;
                break;
            case RowKind::Vector3:
                if (auto* v = std::get_if<glm::vec3*>(&field)) value = **v;
                break;
        }
    });
    return value;
}

bool WriteField(engine::Component& component, std::string_view name, const ConfigValue& value) {
    bool written = false;
    WithField(component, name, [&](const engine::FieldRef& field) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The types must match exactly, with no conversion: an int32_t value aimed at a
                // float field changes nothing and the result stays false.
                if (auto* target = std::get_if<T*>(&field)) {
                    **target = v;
                    written = true;
                }
            },
            value);
    });
    return written;
}

const char* FieldTypeText(RowKind kind) {
    switch (kind) {
        case RowKind::Float:
        case RowKind::SliderFloat: return "float";
        case RowKind::Int: return "int32";
        case RowKind::Bool: return "bool";
        case RowKind::Vector3: return "3D vector";
    }
    // Reached only by a number that is none of the listed kinds.
    return "?";
}

}  // namespace parameters_editor
