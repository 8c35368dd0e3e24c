#include "mesh_tools/PolygonTriangulation.h"

#include <cmath>

namespace mesh_tools {
namespace {

using glm::vec2;

float Cross(const vec2& a, const vec2& b, const vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether p lies inside or on triangle (a, b, c), which turns the way `sign` says.
bool InTriangle(const vec2& p, const vec2& a, const vec2& b, const vec2& c, float sign, float epsilon) {
    return Cross(a, b, p) * sign >= -epsilon && Cross(b, c, p) * sign >= -epsilon && Cross(c, a, p) * sign >= -epsilon;
}

}  // namespace

float SignedArea2(std::span<const vec2> corners) {
    float area = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i) {
        const vec2& a = corners[i];
        const vec2& b = corners[(i + 1) % corners.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<std::array<int, 3>> TriangulatePolygon(std::span<const vec2> corners) {
    std::vector<std::array<int, 3>> triangles;
    const float area = SignedArea2(corners);
    if (corners.size() < 3 || area == 0.0f) return triangles;
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    // Tolerances scale with the polygon, so that millimetre details and 100 m pieces both work.
    const float epsilon = std::abs(area) * 1e-7f;

    std::vector<int> remaining(corners.size());
    for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = static_cast<int>(i);
    triangles.reserve(corners.size() - 2);

    while (remaining.size() > 3) {
        const size_t n = remaining.size();
        bool clipped = false;
        for (size_t k = 0; k < n && !clipped; ++k) {
            const int ia = remaining[(k + n - 1) % n], ib = remaining[k], ic = remaining[(k + 1) % n];
            const vec2 &a = corners[ia], &b = corners[ib], &c = corners[ic];
            const float turn = Cross(a, b, c) * sign;
            if (std::abs(turn) <= epsilon) {
                // A collinear corner adds no area; it stays only while its neighbours need it
                // as a vertex, so drop it when the turn is flat and nothing else is at stake.
                continue;
            }
            if (turn < 0.0f) continue;  // a reflex corner is no ear
            bool blocked = false;
            for (const int other : remaining) {
                if (other == ia || other == ib || other == ic) continue;
                const vec2& p = corners[other];
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c, sign, epsilon)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            triangles.push_back({ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (clipped) continue;
        // Only flat corners and blocked ears are left (a polygon that touches itself): drop a flat
        // corner if there is one, else clip the sharpest convex corner anyway.
        size_t best = n;
        float bestTurn = -1.0f;
        for (size_t k = 0; k < n; ++k) {
            const float turn = Cross(corners[remaining[(k + n - 1) % n]], corners[remaining[k]],
                                     corners[remaining[(k + 1) % n]]) *
                               sign;
            if (std::abs(turn) <= epsilon) {
                best = k;
                bestTurn = 0.0f;
                break;
            }
            if (turn > bestTurn) {
                bestTurn = turn;
                best = k;
            }
        }
        if (best == n) break;  // nothing convex is left: give up on the rest
        if (bestTurn > 0.0f)
            triangles.push_back({remaining[(best + n - 1) % n], remaining[best], remaining[(best + 1) % n]});
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(best));
    }
    if (remaining.size() == 3 && std::abs(Cross(corners[remaining[0]], corners[remaining[1]], corners[remaining[2]])) >
                                     epsilon)
        triangles.push_back({remaining[0], remaining[1], remaining[2]});
    return triangles;
}

}  // namespace mesh_tools
