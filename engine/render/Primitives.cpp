/*
 * Fills a Mesh with flat-shaded geometry for six simple shapes. A builder empties the mesh with
 * Start, works out corner points, hands them to Quad or Triangle with a rough outward direction,
 * and calls MarkChanged once the arrays are complete. Triangle is where the arrays grow: it
 * settles the winding, computes the facet normal and appends three vertices of its own. Builders
 * may therefore list corners either way round, as long as the direction given lies on the outer
 * side.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Colours are emptied too, though the builders write none, so a reused mesh can't keep a colour
// list that no longer matches its positions.
void Start(Mesh& mesh) {
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.colors.clear();
    mesh.uvs.clear();
    mesh.indices.clear();
}

// One flat triangle; its corners are put in front-face order for the outward direction `out`.
void Triangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& out, glm::vec2 ua = {0, 0},
              glm::vec2 ub = {1, 0}, glm::vec2 uc = {1, 1}) {
    // The length of this is twice the triangle's area. Only the sign of its dot product with `out`
    // is used, so `out` needs neither unit length nor an exact right angle.
    glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, out) < 0.0f) {
        // Swapping two corners reverses the winding and so negates the cross product; the uvs must
        // move with their corners.
        std::swap(b, c);
        std::swap(ub, uc);
        normal = -normal;
    }
    const float length = glm::length(normal);
    // Also keeps the division below away from a zero length.
    if (length < 1e-12f) return;  // degenerate: nothing to see
    normal /= length;
    // Read before the insert: with 6 vertices present, the new triangle's indices are 6, 7 and 8.
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c});
    mesh.normals.insert(mesh.normals.end(), {normal, normal, normal});
    mesh.uvs.insert(mesh.uvs.end(), {ua, ub, uc});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

// A flat quad a b c d round its edge (either way round), as two triangles facing `out`.
void Quad(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
          const glm::vec3& out) {
    // The halves share the diagonal a–c but no vertices, so a quad adds six vertices and six
    // indices.
    Triangle(mesh, a, b, c, out, {0, 0}, {1, 0}, {1, 1});
    Triangle(mesh, a, c, d, out, {0, 0}, {1, 1}, {0, 1});
}

// A point on a level circle about the y axis: angle 0 lies on +z, a quarter turn on +x.
glm::vec3 Around(float angle, float radius, float y) { return {std::sin(angle) * radius, y, std::cos(angle) * radius}; }

}  // namespace

void BuildCube(Mesh& mesh, const glm::vec3& size) {
    Start(mesh);
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes span the face. For size (2, 4, 6), the +x face has its centre at (1,
        // 0, 0), du = (0, 2, 0) and dv = (0, 0, 3).
        const glm::vec3 u = axes[(axis + 1) % 3];
        const glm::vec3 v = axes[(axis + 2) % 3];
        for (float side : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * side;
            const glm::vec3 centre = n * h;
            const glm::vec3 du = u * h, dv = v * h;
            Quad(mesh, centre - du - dv, centre + du - dv, centre + du + dv, centre - du + dv, n);
        }
    }
    mesh.MarkChanged();
}

void BuildPlane(Mesh& mesh, float width, float depth, int cells) {
    Start(mesh);
    // At least one cell avoids dividing by zero; at most 256 a side bounds the mesh at 393,216
    // vertices.
    cells = std::clamp(cells, 1, 256);
    const glm::vec3 up(0, 1, 0);
    const float stepX = width / static_cast<float>(cells);
    const float stepZ = depth / static_cast<float>(cells);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const float x = -width * 0.5f + stepX * static_cast<float>(i);
            const float z = -depth * 0.5f + stepZ * static_cast<float>(j);
            Quad(mesh, {x, 0, z}, {x + stepX, 0, z}, {x + stepX, 0, z + stepZ}, {x, 0, z + stepZ}, up);
        }
    mesh.MarkChanged();
}

void BuildSphere(Mesh& mesh, float radius, int segments) {
    Start(mesh);
    segments = std::clamp(segments, 3, 128);
    // Two bands at least, so each pole has its own row of triangles. 12 segments give 6 bands of
    // 30 degrees, 120 triangles in all.
    const int bands = std::max(2, segments / 2);
    auto point = [&](int band, int segment) {
        const float polar = glm::pi<float>() * static_cast<float>(band) / static_cast<float>(bands);
        const float turn = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
        return Around(turn, std::sin(polar) * radius, std::cos(polar) * radius);
    };
    for (int band = 0; band < bands; ++band)
        for (int segment = 0; segment < segments; ++segment) {
            const glm::vec3 a = point(band, segment), b = point(band, segment + 1);
            const glm::vec3 c = point(band + 1, segment + 1), d = point(band + 1, segment);
            // The sphere is centred on the origin, so the average of the corners already points
            // outwards.
            const glm::vec3 out = (a + b + c + d) * 0.25f;
            if (band == 0)
                Triangle(mesh, a, c, d, out);  // a and b are both the pole
            else if (band == bands - 1)
                Triangle(mesh, a, b, c, out);  // c and d are both the pole
            else
                Quad(mesh, a, b, c, d, out);
        }
    mesh.MarkChanged();
}

void BuildCylinder(Mesh& mesh, float radius, float height, int segments) {
    Start(mesh);
    segments = std::clamp(segments, 3, 128);
    const float top = height * 0.5f, bottom = -height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        // The direction at the middle of the side, halfway between its two edges.
        const glm::vec3 out = Around((a0 + a1) * 0.5f, 1.0f, 0.0f);
        Quad(mesh, Around(a0, radius, bottom), Around(a1, radius, bottom), Around(a1, radius, top),
             Around(a0, radius, top), out);
        Triangle(mesh, {0, top, 0}, Around(a0, radius, top), Around(a1, radius, top), {0, 1, 0});
        Triangle(mesh, {0, bottom, 0}, Around(a0, radius, bottom), Around(a1, radius, bottom), {0, -1, 0});
    }
    mesh.MarkChanged();
}

void BuildCone(Mesh& mesh, float radius, float height, int segments) {
    Start(mesh);
    segments = std::clamp(segments, 3, 128);
    const glm::vec3 tip(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        // The slope's normal rises by radius / height for each unit outwards: 0.5 for radius 0.5
        // and height 1. The lower limit on height avoids dividing by zero.
        const glm::vec3 out = Around((a0 + a1) * 0.5f, 1.0f, radius / std::max(height, 1e-4f));
        Triangle(mesh, tip, Around(a0, radius, 0), Around(a1, radius, 0), out);
        Triangle(mesh, {0, 0, 0}, Around(a0, radius, 0), Around(a1, radius, 0), {0, -1, 0});
    }
    mesh.MarkChanged();
}

void BuildWedge(Mesh& mesh, const glm::vec3& size) {
    Start(mesh);
    const float x = size.x * 0.5f, y = size.y, z = size.z * 0.5f;
    // Perpendicular to the ramp's direction (0, size.y, size.z), facing up and back towards −z.
    const glm::vec3 slope = glm::normalize(glm::vec3(0, size.z, -size.y));
    Quad(mesh, {-x, 0, -z}, {x, 0, -z}, {x, y, z}, {-x, y, z}, slope);           // the ramp
    Quad(mesh, {-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0, -1, 0});      // underneath
    Quad(mesh, {-x, 0, z}, {x, 0, z}, {x, y, z}, {-x, y, z}, {0, 0, 1});         // the drop at the far end
    Triangle(mesh, {x, 0, -z}, {x, 0, z}, {x, y, z}, {1, 0, 0});
    Triangle(mesh, {-x, 0, -z}, {-x, 0, z}, {-x, y, z}, {-1, 0, 0});
    mesh.MarkChanged();
}

}  // namespace engine
