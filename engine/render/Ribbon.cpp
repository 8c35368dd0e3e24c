/*
 * Turns a line of points into a strip by pushing two vertices out from each point, across both the
 * line and the direction to the eye, then joining neighbouring pairs with two triangles. The
 * bounds are worked out separately and need no eye position. Output is appended, so several
 * ribbons can share one geometry.
 */
#include "engine/render/Ribbon.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

void BuildRibbon(const std::vector<RibbonPoint>& points, const glm::vec3& eye, bool closed, DynamicGeometry& out) {
    const size_t count = points.size();
    if (count < 2) return;
    // Indices are absolute, so they count from the vertices already present.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    glm::vec3 lastSide(1.0f, 0.0f, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        const RibbonPoint& point = points[i];
        // An open end stands in for its own missing neighbour, so its direction comes from one
        // segment instead of two.
        const size_t previous = i > 0 ? i - 1 : (closed ? count - 1 : 0);
        const size_t next = i + 1 < count ? i + 1 : (closed ? 0 : count - 1);
        const glm::vec3 along = points[next].position - points[previous].position;
        const glm::vec3 toEye = eye - point.position;
        glm::vec3 side = glm::cross(along, toEye);
        const float length = glm::length(side);
        // Looking straight along the ribbon: keep the last good side rather than collapse.
        side = length > 1e-6f ? side / length : lastSide;
        lastSide = side;
        const glm::vec3 half = side * (point.width * 0.5f);
        out.vertices.push_back({point.position - half, point.color, {point.u, 0.0f}});
        out.vertices.push_back({point.position + half, point.color, {point.u, 1.0f}});
    }
    const size_t segments = closed ? count : count - 1;
    for (size_t i = 0; i < segments; ++i) {
        const uint32_t a = base + static_cast<uint32_t>(2 * i);
        // The wrap matters only when closed: with 4 points, segment 3 joins vertices 6 and 7 back
        // to 0 and 1.
        const uint32_t b = base + static_cast<uint32_t>(2 * ((i + 1) % count));
        out.indices.insert(out.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
}

bool RibbonBounds(const std::vector<RibbonPoint>& points, Bounds& out) {
    if (points.empty()) return false;
    out.min = out.max = points.front().position;
    float widest = 0.0f;
    for (const RibbonPoint& point : points) {
        out.min = glm::min(out.min, point.position);
        out.max = glm::max(out.max, point.position);
        widest = std::max(widest, point.width);
    }
    // The strip may turn any way with the eye, so every axis grows: a widest width of 2 adds 1 on
    // each side.
    out.min -= glm::vec3(widest * 0.5f);
    out.max += glm::vec3(widest * 0.5f);
    return true;
}

}  // namespace engine
