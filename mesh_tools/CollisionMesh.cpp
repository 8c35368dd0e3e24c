#include "mesh_tools/CollisionMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include <glm/geometric.hpp>

namespace mesh_tools {
namespace {

using Cell = std::array<int64_t, 3>;

Cell CellOf(const glm::vec3& p) {
    return {static_cast<int64_t>(std::floor(p.x / WeldDistance)), static_cast<int64_t>(std::floor(p.y / WeldDistance)),
            static_cast<int64_t>(std::floor(p.z / WeldDistance))};
}

}  // namespace

std::unique_ptr<engine::Mesh> WeldedCollisionMesh(const engine::Mesh& render, size_t triangleCount) {
    auto mesh = std::make_unique<engine::Mesh>();
    const auto& positions = render.positions;
    const size_t triangles = std::min(triangleCount, render.TriangleCount());

    // Welded vertices by grid cell; a corner looks in its cell and the 26 around it, so two
    // corners a hair apart on either side of a cell wall still meet.
    std::map<Cell, std::vector<uint32_t>> cells;
    std::vector<int64_t> welded(positions.size(), -1);
    auto weld = [&](uint32_t index) -> uint32_t {
        if (welded[index] >= 0) return static_cast<uint32_t>(welded[index]);
        const glm::vec3& p = positions[index];
        const Cell cell = CellOf(p);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    const auto it = cells.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
                    if (it == cells.end()) continue;
                    for (const uint32_t candidate : it->second) {
                        if (glm::distance(mesh->positions[candidate], p) <= WeldDistance) {
                            welded[index] = candidate;
                            return candidate;
                        }
                    }
                }
        const auto added = static_cast<uint32_t>(mesh->positions.size());
        mesh->positions.push_back(p);
        cells[cell].push_back(added);
        welded[index] = added;
        return added;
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
