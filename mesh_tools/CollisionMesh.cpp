#include "mesh_tools/CollisionMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace mesh_tools {
namespace {

using Cell = std::array<int64_t, 3>;

// A grid coordinate; far-off (beyond 10^18 cells) and NaN corners land on the edge or at 0
// rather than in an undefined conversion.
int64_t GridCoordinate(float scaled) {
    const float floor = std::floor(scaled);
    if (!(floor > -1e18f)) return floor < 0.0f ? static_cast<int64_t>(-1e18) : 0;
    return static_cast<int64_t>(std::min(floor, 1e18f));
}

// Cell → welded vertex, open addressing in one flat array sized for every corner: a build
// looks up each corner at least once, and a node-based map spent most of a road's build time.
class CellTable {
public:
    explicit CellTable(size_t corners) {
        size_t capacity = 16;
        while (capacity < corners * 2) capacity *= 2;
        slots.resize(capacity);
        mask = capacity - 1;
    }
    // The vertex of `cell`, or −1.
    int64_t Find(const Cell& cell) const {
        for (size_t i = Hash(cell) & mask;; i = (i + 1) & mask) {
            if (slots[i].vertex < 0) return -1;
            if (slots[i].cell == cell) return slots[i].vertex;
        }
    }
    void Insert(const Cell& cell, int64_t vertex) {
        size_t i = Hash(cell) & mask;
        while (slots[i].vertex >= 0) i = (i + 1) & mask;
        slots[i] = {cell, vertex};
    }

private:
    struct Slot {
        Cell cell{};
        int64_t vertex = -1;
    };
    static size_t Hash(const Cell& c) {
        uint64_t h = static_cast<uint64_t>(c[0]) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(c[1]) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(c[2]) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h ^ (h >> 29));
    }
    std::vector<Slot> slots;
    size_t mask = 0;
};

}  // namespace

std::unique_ptr<engine::Mesh> WeldedCollisionMesh(const engine::Mesh& render, size_t triangleCount) {
    auto mesh = std::make_unique<engine::Mesh>();
    const auto& positions = render.positions;
    const size_t triangles = std::min(triangleCount, render.TriangleCount());

    // Welded vertices by grid cell, a cell as wide as the weld distance: corners in one cell are
    // one. A corner a hair away from another may sit across a cell wall, so a miss looks in the
    // neighbouring cells on the near side of each axis too. Vertices come in the order their
    // corners are first met.
    CellTable cells(positions.size());
    std::vector<int64_t> welded(positions.size(), -1);
    auto weld = [&](uint32_t index) -> uint32_t {
        if (welded[index] >= 0) return static_cast<uint32_t>(welded[index]);
        const glm::vec3& p = positions[index];
        const glm::vec3 scaled = p / WeldDistance;
        const Cell cell = {GridCoordinate(scaled.x), GridCoordinate(scaled.y), GridCoordinate(scaled.z)};
        int64_t found = cells.Find(cell);
        if (found < 0) {
            const glm::vec3 within = scaled - glm::floor(scaled);
            const int64_t step[3] = {within.x < 0.5f ? -1 : 1, within.y < 0.5f ? -1 : 1, within.z < 0.5f ? -1 : 1};
            for (int corner = 1; corner < 8 && found < 0; ++corner) {
                const Cell near = {cell[0] + ((corner & 1) ? step[0] : 0), cell[1] + ((corner & 2) ? step[1] : 0),
                                   cell[2] + ((corner & 4) ? step[2] : 0)};
                const int64_t candidate = cells.Find(near);
                if (candidate >= 0 && glm::distance(mesh->positions[candidate], p) <= WeldDistance) found = candidate;
            }
        }
        if (found < 0) {
            found = static_cast<int64_t>(mesh->positions.size());
            mesh->positions.push_back(p);
            cells.Insert(cell, found);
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
