// TunableFields: the tuning panel's marks written in content, for fields whose code carries
// none. It sits on the object of the component it marks and names that component's type and
// the fields to tune, each with its row kind (and title, and range for a slider):
//
//   {"type": "TunableFields", "component": "CameraController", "fields": [
//     {"field": "regularFOV", "kind": "SliderFloat", "title": "Camera FOV", "min": 40, "max": 90}]}
//
// The panel (UIConfigurator.h) reads these marks whenever it is handed that component. On
// its first frame TunableFields also hands the component to the scene's panel, when there is
// one, so marked content needs no code. Acts at no other moment.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "parameters_editor/ConfiguratorAttributes.h"

namespace parameters_editor {

struct TunedField {
    std::string field;   // the reflected field's name, as content writes it
    RowKind kind = RowKind::Float;
    std::string title;   // empty: the field's name
    float min = 0.0f;    // SliderFloat only
    float max = 1.0f;

    void Reflect(engine::Reflector& r) {
        r.Field("field", field);
        r.Field("kind", kind);
        r.Field("title", title);
        r.Field("min", min);
        r.Field("max", max);
    }
};

class TunableFields : public engine::Component {
public:
    DOWNRUSH_TYPE(TunableFields)

    void Reflect(engine::Reflector& r) override {
        r.Field("component", component, {.tooltip = "the type of the component on this object"});
        r.Field("fields", fields);
    }
    void Start() override;

    // The marked component on this object; null when there is none of that type.
    engine::Component* Target() const;
    // The marks as the panel reads them, one attribute per field, in order (kept until the
    // fields change).
    struct Mark {
        std::string field;
        const ConfiguratorAttribute* attribute = nullptr;
    };
    std::vector<Mark> Marks();

    std::string component;
    std::vector<TunedField> fields;

private:
    std::vector<std::unique_ptr<ConfiguratorAttribute>> attributes;
};

}  // namespace parameters_editor
