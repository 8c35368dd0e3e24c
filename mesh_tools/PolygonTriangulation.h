// Triangles covering a simple polygon (convex or not, collinear corners allowed), by ear
// clipping: what caps a swept cross-section such as a road with curbs or a half-pipe's U.
#pragma once

#include <array>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace mesh_tools {

// Corner index triples, each in the polygon's own winding. Fewer than three corners, or no
// area, give none. A polygon that crosses itself gives a best effort, never a hang.
std::vector<std::array<int, 3>> TriangulatePolygon(std::span<const glm::vec2> corners);

// Twice the signed area: positive when the corners run counter-clockwise (x right, y up).
float SignedArea2(std::span<const glm::vec2> corners);

}  // namespace mesh_tools
