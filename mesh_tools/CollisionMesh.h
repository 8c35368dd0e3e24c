// The collision form of a render mesh: corners at the same place welded into one vertex (so
// physics knows which triangles are neighbours and cars slide over seams), triangles that weld
// down to a line or a point dropped, and nothing but positions and indices kept.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>

#include "engine/core/Mesh.h"

namespace mesh_tools {

// Corners closer than this (metres) are one; so are corners in one cell of a grid this fine.
inline constexpr float WeldDistance = 1e-4f;

// The first `triangleCount` triangles of `render` (all of them by default), welded.
std::unique_ptr<engine::Mesh> WeldedCollisionMesh(const engine::Mesh& render,
                                                  size_t triangleCount = std::numeric_limits<size_t>::max());

}  // namespace mesh_tools
