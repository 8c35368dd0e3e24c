/*
 * Adds each triangle's unnormalised cross product to its three corners, then scales every sum to
 * unit length and replaces the mesh's normals.
 */
#include "mesh_tools/MeshNormals.h"

#include <glm/geometric.hpp>

namespace mesh_tools {

void RecalculateNormals(engine::Mesh& mesh) {
    const auto& p = mesh.positions;
    std::vector<glm::vec3> sums(p.size(), glm::vec3(0.0f));
    const auto& indices = mesh.indices;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= p.size() || b >= p.size() || c >= p.size()) continue;
        // The cross product's length is twice the area: larger faces weigh more.
        const glm::vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (glm::vec3& n : sums) {
        const float length = glm::length(n);
        // The sum is also zero when faces are degenerate or cancel out; dividing would then give
        // NaN.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    mesh.normals = std::move(sums);
}

}  // namespace mesh_tools
