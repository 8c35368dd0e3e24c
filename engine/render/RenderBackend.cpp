/*
 * Works out how many triangles a draw command stands for.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/Mesh.h"

namespace engine {

uint32_t DrawCommand::TriangleCount() const {
    // No index count with a mesh means the whole mesh; otherwise 36 indices make 12 triangles.
    if (mesh && indexCount == 0) return static_cast<uint32_t>(mesh->TriangleCount());
    return indexCount / 3;
}

}  // namespace engine
