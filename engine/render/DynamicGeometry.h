// DynamicGeometry: triangles made anew for one pass (camera-facing particles, ribbons, text,
// the screen layer), appended to shared lists that the backend uploads once per pass. The
// lists keep their memory from frame to frame, so building allocates nothing once warm.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderBackend.h"

namespace engine {

struct DynamicGeometry {
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t IndexCount() const { return static_cast<uint32_t>(indices.size()); }

    // A quad of corners a, b, c, d in order round its edge, with the uvs of a and c.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, Color32 color,
              glm::vec2 uvA = {0, 0}, glm::vec2 uvC = {1, 1}) {
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({a, color, uvA});
        vertices.push_back({b, color, {uvC.x, uvA.y}});
        vertices.push_back({c, color, uvC});
        vertices.push_back({d, color, {uvA.x, uvC.y}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

// Where the pass looks from, for geometry that faces the camera, and how wide it sees: half
// the view's height at one metre ahead (tan of half the vertical field of view; 0 when not
// known) and its width over its height.
struct ViewInfo {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float tanHalfFieldOfView = 0.0f;
    float aspect = 1.0f;
};

}  // namespace engine
