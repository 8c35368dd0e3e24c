/*
 * Turns marks written in content into the attribute objects the panel reads. Start finds the named
 * component and hands it to the panel; Marks builds the attributes, which this component owns.
 */
#include "parameters_editor/TunableFields.h"

#include "engine/core/SceneObject.h"
#include "parameters_editor/UIConfigurator.h"

namespace parameters_editor {
namespace {

std::unique_ptr<ConfiguratorAttribute> AttributeOf(const TunedField& field) {
    switch (field.kind) {
        case RowKind::Float: return std::make_unique<FloatFromConfiguratorAttribute>(field.title);
        case RowKind::Int: return std::make_unique<IntFromConfiguratorAttribute>(field.title);
        case RowKind::SliderFloat:
            return std::make_unique<SliderFloatFromConfiguratorAttribute>(field.title, field.min, field.max);
        case RowKind::Bool: return std::make_unique<BoolFromConfiguratorAttribute>(field.title);
        case RowKind::Vector3: return std::make_unique<Vector3FromConfiguratorAttribute>(field.title);
    }
    return nullptr;
}

}  // namespace

// Compares type names and takes the first match, passing over itself and components being
// destroyed.
engine::Component* TunableFields::Target() const {
    for (const auto& c : Owner().Components())
        if (c.get() != this && !c->IsDestroying() && c->TypeName() == component) return c.get();
    return nullptr;
}

std::vector<TunableFields::Mark> TunableFields::Marks() {
    // The returned marks point into `attributes`, so they last only until the next call or the end
    // of this component.
    attributes.clear();
    std::vector<Mark> marks;
    for (const TunedField& field : fields) {
        std::unique_ptr<ConfiguratorAttribute> attribute = AttributeOf(field);
        if (!attribute) continue;  // a kind outside the list: no row
        // The pointer is taken before the move and stays good after it: moving a unique_ptr, or
        // growing the vector, leaves the attribute itself in place.
        marks.push_back({field.field, attribute.get()});
        attributes.push_back(std::move(attribute));
    }
    return marks;
}

void TunableFields::Start() {
    UIConfigurator* panel = UIConfigurator::Instance();
    engine::Component* target = Target();
    // Without a panel in the scene or a matching component, nothing happens and no later attempt
    // is made here.
    if (panel && target) panel->ExtractConfigurations(*target);
}

}  // namespace parameters_editor
