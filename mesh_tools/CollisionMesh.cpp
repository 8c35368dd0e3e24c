#include "mesh_tools/CollisionMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace mesh_tools {
namespace {

using Cell = std::array<int64_t, 3>;

struct CellHash {
    size_t operator()(const Cell& c) const {
        uint64_t h = static_cast<uint64_t>(c[0]) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(c[1]) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(c[2]) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

}  // namespace

std::unique_ptr<engine::Mesh> WeldedCollisionMesh(const engine::Mesh& render, size_t triangleCount) {
    auto mesh = std::make_unique<engine::Mesh>();
    const auto& positions = render.positions;
    const size_t triangles = std::min(triangleCount, render.TriangleCount());

    // Welded vertices by grid cell, a cell as wide as the weld distance: corners in one cell are
    // one. A corner a hair away from another may sit across a cell wall, so a miss looks in the
    // neighbouring cells on the near side of each axis too. (The map is only looked up, never
    // walked: vertices come in the order their corners are first met.)
    std::unordered_map<Cell, uint32_t, CellHash> cells;
    cells.reserve(positions.size());
    std::vector<int64_t> welded(positions.size(), -1);
    auto weld = [&](uint32_t index) -> uint32_t {
        if (welded[index] >= 0) return static_cast<uint32_t>(welded[index]);
        const glm::vec3& p = positions[index];
        const glm::vec3 scaled = p / WeldDistance;
        const glm::vec3 floor = glm::floor(scaled);
        const Cell cell = {static_cast<int64_t>(floor.x), static_cast<int64_t>(floor.y), static_cast<int64_t>(floor.z)};
        int64_t found = -1;
        if (const auto it = cells.find(cell); it != cells.end()) found = it->second;
        if (found < 0) {
            const int64_t step[3] = {scaled.x - floor.x < 0.5f ? -1 : 1, scaled.y - floor.y < 0.5f ? -1 : 1,
                                     scaled.z - floor.z < 0.5f ? -1 : 1};
            for (int corner = 1; corner < 8 && found < 0; ++corner) {
                const Cell near = {cell[0] + ((corner & 1) ? step[0] : 0), cell[1] + ((corner & 2) ? step[1] : 0),
                                   cell[2] + ((corner & 4) ? step[2] : 0)};
                const auto it = cells.find(near);
                if (it != cells.end() && glm::distance(mesh->positions[it->second], p) <= WeldDistance)
                    found = it->second;
            }
        }
        if (found < 0) {
            found = static_cast<int64_t>(mesh->positions.size());
            mesh->positions.push_back(p);
            cells.emplace(cell, static_cast<uint32_t>(found));
        }
        welded[index] = found;
        return static_cast<uint32_t>(found);
    };

    mesh->indices.reserve(triangles * 3);
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t* corner = &render.indices[t * 3];
        if (corner[0] >= positions.size() || corner[1] >= positions.size() || corner[2] >= positions.size()) continue;
        const uint32_t a = weld(corner[0]), b = weld(corner[1]), c = weld(corner[2]);
        if (a == b || b == c || a == c) continue;
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace mesh_tools
