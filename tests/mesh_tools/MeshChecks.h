// Geometry checks for the mesh tests: signed volume, closed surfaces, outward faces, distances
// to a surface. Positions are welded by distance first, so meshes whose faces share no
// vertices (every shape's render mesh) are judged as the surface they draw.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Mesh.h"

namespace mesh_test {

inline glm::vec3 Corner(const engine::Mesh& mesh, size_t triangle, int k) {
    return mesh.positions[mesh.indices[triangle * 3 + static_cast<size_t>(k)]];
}

// The winding's normal, not normalised (its length is twice the area).
inline glm::vec3 WindingNormal(const engine::Mesh& mesh, size_t t) {
    return glm::cross(Corner(mesh, t, 1) - Corner(mesh, t, 0), Corner(mesh, t, 2) - Corner(mesh, t, 0));
}

inline double Area(const engine::Mesh& mesh) {
    double area = 0.0;
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) area += glm::length(WindingNormal(mesh, t)) / 2.0;
    return area;
}

// Positive for a closed surface whose triangles face outwards.
inline double SignedVolume(const engine::Mesh& mesh, size_t first = 0, size_t end = SIZE_MAX) {
    double volume = 0.0;
    end = std::min(end, mesh.TriangleCount());
    for (size_t t = first; t < end; ++t) {
        const glm::dvec3 a = Corner(mesh, t, 0), b = Corner(mesh, t, 1), c = Corner(mesh, t, 2);
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

// Vertex ids after welding positions closer than 1e-4 m (a cell grid and its neighbours).
inline std::vector<int> WeldIds(const engine::Mesh& mesh) {
    constexpr double cell = 1e-4;
    std::map<std::array<long long, 3>, std::vector<int>> grid;
    std::vector<glm::vec3> unique;
    std::vector<int> ids(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        const std::array<long long, 3> key = {static_cast<long long>(std::floor(p.x / cell)),
                                              static_cast<long long>(std::floor(p.y / cell)),
                                              static_cast<long long>(std::floor(p.z / cell))};
        int found = -1;
        for (long long dx = -1; dx <= 1 && found < 0; ++dx)
            for (long long dy = -1; dy <= 1 && found < 0; ++dy)
                for (long long dz = -1; dz <= 1 && found < 0; ++dz) {
                    const auto it = grid.find({key[0] + dx, key[1] + dy, key[2] + dz});
                    if (it == grid.end()) continue;
                    for (int candidate : it->second)
                        if (glm::distance(unique[static_cast<size_t>(candidate)], p) <= 1e-4f) found = candidate;
                }
        if (found < 0) {
            found = static_cast<int>(unique.size());
            unique.push_back(p);
            grid[key].push_back(found);
        }
        ids[i] = found;
    }
    return ids;
}

// Directed edges that no triangle runs the other way: empty for a closed, consistently wound
// surface (a union of closed solids counts, touching or not).
inline size_t OpenEdges(const engine::Mesh& mesh) {
    const std::vector<int> ids = WeldIds(mesh);
    std::map<std::pair<int, int>, int> balance;
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const int a = ids[mesh.indices[t * 3 + static_cast<size_t>(k)]];
            const int b = ids[mesh.indices[t * 3 + static_cast<size_t>((k + 1) % 3)]];
            if (a == b) continue;
            if (a < b)
                ++balance[{a, b}];
            else
                --balance[{b, a}];
        }
    }
    size_t open = 0;
    for (const auto& [edge, count] : balance) open += static_cast<size_t>(std::abs(count));
    return open;
}

// The pieces of the surface that share edges, as triangle lists.
inline std::vector<std::vector<size_t>> Pieces(const engine::Mesh& mesh) {
    const std::vector<int> ids = WeldIds(mesh);
    const size_t n = mesh.TriangleCount();
    std::vector<size_t> parent(n);
    for (size_t i = 0; i < n; ++i) parent[i] = i;
    auto find = [&](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::map<std::pair<int, int>, size_t> firstWithEdge;
    for (size_t t = 0; t < n; ++t)
        for (int k = 0; k < 3; ++k) {
            int a = ids[mesh.indices[t * 3 + static_cast<size_t>(k)]];
            int b = ids[mesh.indices[t * 3 + static_cast<size_t>((k + 1) % 3)]];
            if (a > b) std::swap(a, b);
            const auto [it, added] = firstWithEdge.emplace(std::make_pair(a, b), t);
            if (!added) parent[find(t)] = find(it->second);
        }
    std::map<size_t, std::vector<size_t>> groups;
    for (size_t t = 0; t < n; ++t) groups[find(t)].push_back(t);
    std::vector<std::vector<size_t>> pieces;
    for (auto& [root, triangles] : groups) pieces.push_back(std::move(triangles));
    return pieces;
}

inline double SignedVolume(const engine::Mesh& mesh, const std::vector<size_t>& triangles) {
    double volume = 0.0;
    for (size_t t : triangles) volume += SignedVolume(mesh, t, t + 1);
    return volume;
}

// Distance from p to triangle (a, b, c).
inline float PointTriangleDistance(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, n = glm::cross(ab, ac);
    const float nn = glm::dot(n, n);
    if (nn > 0.0f) {
        // Inside the triangle's prism: the distance to its plane.
        const glm::vec3 q = p - n * (glm::dot(p - a, n) / nn);
        const float u = glm::dot(glm::cross(b - q, c - q), n), v = glm::dot(glm::cross(c - q, a - q), n),
                    w = glm::dot(glm::cross(a - q, b - q), n);
        if (u >= 0 && v >= 0 && w >= 0) return glm::distance(p, q);
    }
    auto segment = [&p](const glm::vec3& s, const glm::vec3& e) {
        const glm::vec3 d = e - s;
        const float dd = glm::dot(d, d);
        const float t = dd > 0.0f ? std::clamp(glm::dot(p - s, d) / dd, 0.0f, 1.0f) : 0.0f;
        return glm::distance(p, s + d * t);
    };
    return std::min({segment(a, b), segment(b, c), segment(c, a)});
}

inline float DistanceToSurface(const glm::vec3& p, const engine::Mesh& mesh) {
    float best = INFINITY;
    for (size_t t = 0; t < mesh.TriangleCount(); ++t)
        best = std::min(best, PointTriangleDistance(p, Corner(mesh, t, 0), Corner(mesh, t, 1), Corner(mesh, t, 2)));
    return best;
}

}  // namespace mesh_test
