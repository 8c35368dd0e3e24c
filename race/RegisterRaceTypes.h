// The race's component types, under the names content uses.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace race {

void RegisterRaceTypes(engine::ComponentRegistry& components);

}  // namespace race
