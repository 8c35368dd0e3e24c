// Frustum: the six planes of a camera's view volume, for culling boxes.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Mesh.h"

namespace engine {

class Frustum {
public:
    // From a view-projection matrix with clip z in [-w, w] (OpenGL's convention).
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the box lies wholly outside one plane (it may still be out of view at a corner).
    bool Intersects(const Bounds& box) const;

private:
    std::array<glm::vec4, 6> planes;  // inside: dot(xyz, p) + w >= 0
};

// The world box around a local box carried by `matrix`.
Bounds TransformBounds(const Bounds& local, const glm::mat4& matrix);

}  // namespace engine
