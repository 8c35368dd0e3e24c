// The car collection's components, for content to name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace collection {

void RegisterCollectionTypes(engine::ComponentRegistry& components);

}  // namespace collection
