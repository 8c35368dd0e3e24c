/*
 * Registers the level screens' component type, SceneGraphicSettings, with the given registry.
 */
#include "screens/RegisterScreensComponents.h"

#include "screens/SceneGraphicSettings.h"

namespace screens {

void RegisterScreensComponents(engine::ComponentRegistry& registry) { registry.Register<SceneGraphicSettings>(); }

}  // namespace screens
