/*
 * Refreshes a mesh's derived state after an edit.
 */
#include "engine/core/Mesh.h"

#include <glm/common.hpp>

namespace engine {

void Mesh::MarkChanged() {
    ++version;
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from a vertex, not zero, keeps the origin from stretching the box.
    bounds.min = bounds.max = positions.front();
    for (const glm::vec3& p : positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
}

}  // namespace engine
