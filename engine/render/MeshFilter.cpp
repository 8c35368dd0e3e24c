/*
 * Sets the shown mesh; the plain-pointer overload also drops the filter's hold on an earlier
 * shared mesh.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::SetMesh(const Mesh* value) {
    owned.reset();
    mesh = value;
}

void MeshFilter::SetMesh(std::shared_ptr<const Mesh> value) {
    owned = std::move(value);
    mesh = owned.get();
}

}  // namespace engine
