// The shape library's drawing helpers on the MeshGenerator and its brush: cross-sections
// ("profiles") swept through a row of frames into closed, capped solids, and boxes. Everything
// they write carries normals and colours, and faces outwards.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace mesh_tools {

// Where a cross-section sits: its point (x, y) is at origin + rotation × (x, y, 0), and the
// sweep runs along rotation × (0, 0, 1).
struct Frame {
    glm::vec3 origin{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 Place(const glm::vec2& p) const { return origin + rotation * glm::vec3(p, 0.0f); }
    glm::vec3 Forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
};

// A closed cross-section, x right and y up: its corners in either winding, a colour per side
// (side i runs from corner i to corner i + 1) and one colour for the two end caps.
struct Profile {
    std::vector<glm::vec2> corners;
    std::vector<engine::Color> sideColors;
    engine::Color capColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Appends a corner and the colour of the side that starts there.
    Profile& Add(float x, float y, const engine::Color& side) {
        corners.emplace_back(x, y);
        sideColors.push_back(side);
        return *this;
    }
};

// Changes side colours before a band is swept: (band index from 0, the colours to change).
using Recolor = std::function<void(size_t band, std::vector<engine::Color>& sideColors)>;

// Sweeps the profile through the frames (at least two) and caps both ends: one closed solid.
void SweepProfile(const Profile& profile, std::span<const Frame> frames, const Recolor& recolor = {});

// The profile pushed `length` metres straight along the frame's forward axis.
void Prism(const Profile& profile, const Frame& start, float length, const Recolor& recolor = {});

// A side view pushed across the car: the profile's (x, y) is (−z, y), swept along +x from x0
// to x1, then moved by `offset`.
void AcrossX(const Profile& profile, float x0, float x1, const glm::vec3& offset = glm::vec3(0.0f));

// An axis-aligned box from `min` to `max`, each face one colour (`sides`, the ends `caps`
// seen along z).
void Box(const glm::vec3& min, const glm::vec3& max, const engine::Color& sides, const engine::Color& caps);
inline void Box(const glm::vec3& min, const glm::vec3& max, const engine::Color& color) { Box(min, max, color, color); }

// A rectangle profile, and a regular polygon of `sides` corners of radius `radius` with one
// flat side at the bottom.
Profile RectangleProfile(float xMin, float xMax, float yMin, float yMax, const engine::Color& sides,
                         const engine::Color& caps);
Profile PolygonProfile(int sides, float radius, const engine::Color& sideColor, const engine::Color& capColor);

// A frame at `origin` sweeping along `forward`, its profile's y as close to `up` as it can be
// (so x runs to the right of `forward`).
Frame FrameFacing(const glm::vec3& origin, const glm::vec3& forward, const glm::vec3& up);

// "#RRGGBB" at compile time, for the shapes' default colours.
constexpr engine::Color Hex(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

constexpr engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace mesh_tools
