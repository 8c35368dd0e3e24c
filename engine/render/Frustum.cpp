/*
 * Takes the clip planes out of a view-projection matrix and tests boxes against them by centre and
 * half size.
 */
#include "engine/render/Frustum.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major: m[column][row]).
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    // Each plane is one clip inequality: -w <= x becomes w + x >= 0.
    planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& plane : planes) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) plane /= length;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    const glm::vec3 centre = box.Center();
    const glm::vec3 extent = box.Size() * 0.5f;
    for (const glm::vec4& plane : planes) {
        const glm::vec3 normal(plane);
        // The half size projected onto the normal: extent (1, 2, 3) and normal (0, 1, 0) reach 2.
        const float reach = glm::dot(extent, glm::abs(normal));
        if (glm::dot(normal, centre) + plane.w + reach < 0.0f) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& matrix) {
    const glm::vec3 centre = glm::vec3(matrix * glm::vec4(local.Center(), 1.0f));
    const glm::vec3 extent = local.Size() * 0.5f;
    glm::vec3 reach(0.0f);
    // Absolute values stop a rotation's negative terms from shrinking the box.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(glm::vec3(matrix[axis])) * extent[axis];
    return Bounds{centre - reach, centre + reach};
}

}  // namespace engine
