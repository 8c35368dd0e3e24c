// The tuning panel's component types, under the names the scene data uses.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace parameters_editor {

void RegisterParametersEditorComponents(engine::ComponentRegistry& registry);

}  // namespace parameters_editor
