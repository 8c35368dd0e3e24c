/*
 * Registers the panel, its shortcut, the content marks and a row component for each of the five
 * row kinds; a new component type of the panel needs its own line here.
 */
#include "parameters_editor/RegisterParametersEditor.h"

#include "parameters_editor/TunableFields.h"
#include "parameters_editor/UIConfigurator.h"
#include "parameters_editor/UIConfiguratorShortcut.h"

namespace parameters_editor {

void RegisterParametersEditorComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIConfigurator>();
    registry.Register<UIConfiguratorShortcut>();
    registry.Register<TunableFields>();
    registry.Register<FloatValue>();
    registry.Register<IntValue>();
    registry.Register<SliderFloatValue>();
    registry.Register<BoolValue>();
    registry.Register<Vector3Value>();
}

}  // namespace parameters_editor
