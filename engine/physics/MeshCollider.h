// MeshCollider: a triangle mesh for the static world — roads, ramps, loops, walls. Triangles
// are index triples into the vertex list (object space, metres); both faces are solid. A mesh
// may also ride on a kinematic body, never on a dynamic one (use hulls or primitives there).
// See Collider for when it acts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/core/TypeName.h"

namespace engine {

class MeshCollider : public Collider {
public:
    DOWNRUSH_TYPE(MeshCollider)
    // Replaces the mesh. Bad indices are reported and their triangles dropped.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int32_t> indices);
    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    const std::vector<int32_t>& Indices() const { return indices; }
    size_t TriangleCount() const { return indices.size() / 3; }

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    void Validate() override;

private:
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> indices;
};

}  // namespace engine
