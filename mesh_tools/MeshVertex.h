// MeshVertex: one point of a brush's cross-section — position, colour, texture coordinate and
// normal, the four attributes every brush segment copies into the mesh.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace mesh_tools {

class MeshVertex {
public:
    MeshVertex() = default;
    MeshVertex(const glm::vec3& position, const glm::vec2& uv, const engine::Color& color, const glm::vec3& normal)
        : Position(position), Color(color), UV(uv), Normal(normal) {}

    glm::vec3 Position{0.0f};
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec2 UV{0.0f};
    glm::vec3 Normal{0.0f};
};

}  // namespace mesh_tools
