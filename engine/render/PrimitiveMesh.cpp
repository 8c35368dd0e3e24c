/*
 * Fills the mesh with the chosen primitive, passing on the size, cells or segments that its
 * builder takes.
 */
#include "engine/render/PrimitiveMesh.h"

#include "engine/render/Primitives.h"

namespace engine {

void PrimitiveMesh::Build() {
    switch (shape) {
        case PrimitiveShape::Cube: BuildCube(*this, size); break;
        case PrimitiveShape::Plane: BuildPlane(*this, size.x, size.z, cells); break;
        // For round shapes size.x is the diameter, so 2 gives radius 1, and size.z has no effect.
        case PrimitiveShape::Sphere: BuildSphere(*this, size.x * 0.5f, segments); break;
        case PrimitiveShape::Cylinder: BuildCylinder(*this, size.x * 0.5f, size.y, segments); break;
        case PrimitiveShape::Cone: BuildCone(*this, size.x * 0.5f, size.y, segments); break;
        case PrimitiveShape::Wedge: BuildWedge(*this, size); break;
    }
}

}  // namespace engine
