// Every component type content may name ({"type": "Bootstrap"}), by name.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry final : public TypeRegistry<Component> {
public:
    ComponentRegistry() : TypeRegistry("component type") {}
    static ComponentRegistry& Global();
};

}  // namespace engine
