/*
 * Holds the process-wide component registry, built on the first call.
 */
#include "engine/content/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

}  // namespace engine
