/*
 * Counts a draw's triangles: a 12-triangle mesh at 3 instances gives 36, a 12-index range 4.
 */
#include "engine/render/RenderBackend.h"

#include <algorithm>

#include "engine/core/Mesh.h"

namespace engine {

uint32_t DrawCommand::TriangleCount() const {
    if (mesh && indexCount == 0)
        return static_cast<uint32_t>(mesh->TriangleCount() * std::max<size_t>(instances.size(), 1));
    return indexCount / 3;
}

}  // namespace engine
