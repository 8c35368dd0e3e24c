/*
 * Turns the colliders of a placed course into world-space triangles, boxes and bounds, and
 * measures the length of its main course. CourseShapes feeds each collider's matrix into a
 * Placement, moves the triangles through AddTriangle and sets the bounds with one of the Bound
 * overloads. SampleSurface reads those corners and relies on the outward winding that AddTriangle
 * keeps, since the winding tells which side of a triangle is up. MainCourseLength needs no shapes:
 * it works on the joints of the chunks.
 */
#include "level/CourseGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace level {
namespace {

constexpr int GroundLayer = 8;

// The twelve triangles of a unit box from −0.5 to 0.5, outward.
void UnitBox(std::vector<glm::vec3>& corners) {
    // The face table indexes these corners, so reordering them breaks its winding. For {0, 3, 2,
    // 1}, b − a is (0, 1, 0) and c − a is (1, 1, 0); their cross product (0, 0, −1) points out at
    // −z.
    const glm::vec3 c[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                            {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
    // Each face as a quad whose corners run so that cross(b − a, c − a) points out.
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3}, {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
    for (const auto& f : faces) corners.insert(corners.end(), {c[f[0]], c[f[1]], c[f[2]], c[f[0]], c[f[2]], c[f[3]]});
}

void Bound(CourseShape& shape) {
    if (shape.corners.empty()) return;
    float lo[3] = {shape.corners[0].x, shape.corners[0].y, shape.corners[0].z};
    float hi[3] = {lo[0], lo[1], lo[2]};
    for (const glm::vec3& p : shape.corners) {
        const float v[3] = {p.x, p.y, p.z};
        for (int i = 0; i < 3; ++i) {
            lo[i] = v[i] < lo[i] ? v[i] : lo[i];
            hi[i] = v[i] > hi[i] ? v[i] : hi[i];
        }
    }
    shape.lo = {lo[0], lo[1], lo[2]};
    shape.hi = {hi[0], hi[1], hi[2]};
}

// The world box around local bounds.
void Bound(CourseShape& shape, const glm::mat4& world, const glm::vec3& min, const glm::vec3& max) {
    // Starts inverted so that the first corner replaces both ends. The bits of k pick min or max
    // per axis: k = 5 takes max.x, min.y, max.z. An affine map has its extremes at the corners, so
    // eight points are enough.
    shape.lo = glm::vec3(1e30f);
    shape.hi = glm::vec3(-1e30f);
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z);
        const glm::vec3 p(world * glm::vec4(corner, 1.0f));
        shape.lo = glm::min(shape.lo, p);
        shape.hi = glm::max(shape.hi, p);
    }
}

// A placement as plain numbers: the loops over a course's triangles below run in debug builds
// too (the content sweep), where every glm operation is a call.
struct Placement {
    float m[12];       // rows of the affine map: x' = m0·x + m1·y + m2·z + m3, then y', z'
    float normal[9];   // rows of the inverse transpose, for normals
    bool mirrored;

    explicit Placement(const glm::mat4& world) {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) m[row * 4 + column] = world[column][row];
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1) the normal (1, 1, 0) becomes (0.5, 1, 0), not (2, 1, 0).
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(world)));
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) normal[row * 3 + column] = n[column][row];
        // Negative for an odd number of flipped axes: scale (−1, 1, 1) mirrors, while (−1, 1, −1)
        // is a half turn.
        mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
    }
    glm::vec3 Point(float x, float y, float z) const {
        return {m[0] * x + m[1] * y + m[2] * z + m[3], m[4] * x + m[5] * y + m[6] * z + m[7],
                m[8] * x + m[9] * y + m[10] * z + m[11]};
    }
    // Whether a local triangle faces up in the world at least `least` (of its unit normal's y).
    bool FacesUp(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float least) const {
        // Works from corner differences, so an offset shared by the corners, such as the
        // collider's centre, cancels out. The inverse transpose keeps an outward normal outward
        // under mirroring too, so `mirrored` plays no part here.
        const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const float wx = normal[0] * nx + normal[1] * ny + normal[2] * nz;
        const float wy = normal[3] * nx + normal[4] * ny + normal[5] * nz;
        const float wz = normal[6] * nx + normal[7] * ny + normal[8] * nz;
        // Comparing squares saves a root but loses the sign, hence wy > 0 first; that also drops
        // degenerate triangles, whose normal is zero.
        return wy > 0.0f && wy * wy >= least * least * (wx * wx + wy * wy + wz * wz);
    }
};

// Appends the triangle a, b, c moved into the world; a mirroring placement would turn it
// inside out, so it keeps its winding by swapping two corners.
void AddTriangle(const Placement& place, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                 std::vector<glm::vec3>& corners) {
    corners.push_back(place.Point(a.x, a.y, a.z));
    const glm::vec3& second = place.mirrored ? c : b;
    const glm::vec3& third = place.mirrored ? b : c;
    corners.push_back(place.Point(second.x, second.y, second.z));
    corners.push_back(place.Point(third.x, third.y, third.z));
}

}  // namespace

std::array<glm::vec3, 4> CourseBox::TopFace() const {
    const glm::vec3 top = center + axes[1] * half.y;
    const glm::vec3 r = axes[0] * half.x;
    const glm::vec3 f = axes[2] * half.z;
    return {top - r - f, top + r - f, top + r + f, top - r + f};
}

bool CourseBox::Contains(const glm::vec3& point) const {
    // The axes have unit length, so each dot product is a distance in metres. Points on a face
    // count as inside.
    const glm::vec3 d = point - center;
    for (int i = 0; i < 3; ++i)
        if (std::abs(glm::dot(d, axes[static_cast<size_t>(i)])) > half[i]) return false;
    return true;
}

glm::vec3 CourseShape::Normal(size_t triangle) const {
    const glm::vec3& a = corners[triangle * 3];
    const glm::vec3 n = glm::cross(corners[triangle * 3 + 1] - a, corners[triangle * 3 + 2] - a);
    const float length = glm::length(n);
    return length > 0.0f ? n / length : glm::vec3(0.0f);
}

std::vector<CourseShape> CourseShapes(const LevelGenerator& generator, ShapeTriangles which) {
    std::vector<CourseShape> shapes;
    const auto& chunks = generator.Chunks();
    for (size_t i = 0; i < chunks.size(); ++i) {
        const engine::SceneObject* instance = chunks[i].instance.Get();
        // A chunk whose instance is gone yields no shapes, but i still counts it, so shape.chunk
        // stays an index into Chunks().
        if (!instance) continue;
        for (const engine::Collider* collider : instance->GetComponentsInChildren<engine::Collider>()) {
            if (!collider->Enabled()) continue;
            const auto* box = dynamic_cast<const engine::BoxCollider*>(collider);
            const auto* mesh = dynamic_cast<const engine::MeshCollider*>(collider);
            if (!box && !(mesh && mesh->GetMesh())) continue;
            CourseShape shape;
            shape.chunk = i;
            shape.object = &collider->Owner();
            // Trigger and layer must be set before IsGround(shape) is asked below.
            shape.trigger = collider->IsTrigger();
            shape.layer = collider->Owner().Layer();
            const glm::mat4 world = collider->GetTransform().LocalToWorld();
            const Placement place(world);
            if (box) {
                std::vector<glm::vec3> local;
                UnitBox(local);
                // A negative size would turn the triangles inside out, as place.mirrored knows
                // only the matrix, and make the half extents negative. The box is symmetric about
                // its centre, so the absolute size covers the same space.
                const glm::vec3 size = glm::abs(box->Size());
                for (size_t k = 0; k < local.size(); k += 3)
                    AddTriangle(place, box->Center() + local[k] * size, box->Center() + local[k + 1] * size,
                                box->Center() + local[k + 2] * size, shape.corners);
                // One world matrix per box: its columns are the scaled axes.
                CourseBox oriented;
                oriented.center = glm::vec3(world * glm::vec4(box->Center(), 1.0f));
                for (int axis = 0; axis < 3; ++axis) {
                    // The column's length is the scale along that axis: (0, 0, 3) gives the axis
                    // (0, 0, 1), and with a size of 2 the half extent is 2 · 3 · 0.5 = 3.
                    const glm::vec3 column(world[axis]);
                    const float length = glm::length(column);
                    oriented.axes[static_cast<size_t>(axis)] = length > 0.0f ? column / length : column;
                    oriented.half[axis] = size[axis] * length * 0.5f;
                }
                shape.box = oriented;
            } else if (which == ShapeTriangles::BoxesAndGroundTops && !IsGround(shape)) {
                // Such a mesh gets bounds from its mapped local box and no triangles; the continue
                // keeps it from being added again below.
                const engine::Bounds& local = mesh->GetMesh()->CollisionMesh().GetBounds();
                Bound(shape, world, mesh->Center() + local.min, mesh->Center() + local.max);
                shapes.push_back(std::move(shape));
                continue;
            } else {
                const engine::Mesh& solid = mesh->GetMesh()->CollisionMesh();
                const bool topsOnly = which == ShapeTriangles::BoxesAndGroundTops;
                const glm::vec3 centre = mesh->Center();
                shape.corners.reserve(solid.indices.size());
                // Testing k + 2 leaves out a trailing incomplete triangle: of 7 indices, the last
                // one is never read.
                for (size_t k = 0; k + 2 < solid.indices.size(); k += 3) {
                    const uint32_t* t = &solid.indices[k];
                    // Physics leaves such triangles out too.
                    if (std::max({t[0], t[1], t[2]}) >= solid.positions.size()) continue;
                    const glm::vec3& a = solid.positions[t[0]];
                    const glm::vec3& b = solid.positions[t[1]];
                    const glm::vec3& c = solid.positions[t[2]];
                    if (topsOnly && !place.FacesUp(a, b, c, UpFacing)) continue;
                    AddTriangle(place, centre + a, centre + b, centre + c, shape.corners);
                }
            }
            Bound(shape);
            shapes.push_back(std::move(shape));
        }
    }
    return shapes;
}

bool IsGround(const CourseShape& shape) { return !shape.trigger && shape.layer == GroundLayer; }

// Tests, triangle by triangle, the centres of the grid squares in its bounding rectangle; `cell`
// must be above zero. One square can get several samples, for instance where a shape passes over
// itself. The inset counts from inner seams too, so a positive one leaves gaps along them.
void SampleSurface(const CourseShape& shape, uint32_t index, float cell, float inset,
                   std::vector<SurfaceSample>& samples) {
    for (size_t t = 0; t < shape.TriangleCount(); ++t) {
        const glm::vec3* corner = &shape.corners[t * 3];
        // Seen from above: (x, z) of the corners, and the heights.
        const float px[3] = {corner[0].x, corner[1].x, corner[2].x};
        const float pz[3] = {corner[0].z, corner[1].z, corner[2].z};
        const float py[3] = {corner[0].y, corner[1].y, corner[2].y};
        // Twice the signed area seen from above. Skipping values near zero drops vertical and
        // degenerate triangles and protects the divisions by area and by edge length below.
        const float area = (px[1] - px[0]) * (pz[2] - pz[0]) - (pz[1] - pz[0]) * (px[2] - px[0]);
        if (std::abs(area) < 1e-9f) continue;
        // Facing up enough: its unit normal's y at least UpFacing.
        const float ux = px[1] - px[0], uy = py[1] - py[0], uz = pz[1] - pz[0];
        const float vx = px[2] - px[0], vy = py[2] - py[0], vz = pz[2] - pz[0];
        const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        // The same squared test as Placement::FacesUp, needed here because boxes bring their sides
        // and undersides too.
        if (ny <= 0.0f || ny * ny < UpFacing * UpFacing * (nx * nx + ny * ny + nz * nz)) continue;
        // Each edge e (opposite corner e): its direction, and 1 / its length for distances.
        float ex[3], ez[3], inverse[3];
        for (int e = 0; e < 3; ++e) {
            const int from = (e + 1) % 3, to = (e + 2) % 3;
            ex[e] = px[to] - px[from];
            ez[e] = pz[to] - pz[from];
            inverse[e] = 1.0f / std::sqrt(ex[e] * ex[e] + ez[e] * ez[e]);
        }
        const float absArea = std::abs(area);
        // The first square centred at or above v, and the last centred at or below it. With cell =
        // 2, a span from 1.5 to 6 gives ceil(0.25) = 1 and floor(2.5) = 2, the centres 3 and 5. A
        // span between two centres gives an empty loop.
        const auto first = [cell](float v) { return static_cast<int32_t>(std::ceil(v / cell - 0.5f)); };
        const auto last = [cell](float v) { return static_cast<int32_t>(std::floor(v / cell - 0.5f)); };
        const int32_t row0 = first(std::min({pz[0], pz[1], pz[2]})), row1 = last(std::max({pz[0], pz[1], pz[2]}));
        const int32_t col0 = first(std::min({px[0], px[1], px[2]})), col1 = last(std::max({px[0], px[1], px[2]}));
        for (int32_t row = row0; row <= row1; ++row)
            for (int32_t column = col0; column <= col1; ++column) {
                const float qx = (static_cast<float>(column) + 0.5f) * cell;
                const float qz = (static_cast<float>(row) + 0.5f) * cell;
                // Barycentric weights; the point counts only `inset` metres inside every edge.
                float w[3];
                bool inside = true;
                for (int e = 0; e < 3 && inside; ++e) {
                    const int from = (e + 1) % 3;
                    w[e] = (ex[e] * (qz - pz[from]) - ez[e] * (qx - px[from])) / area;
                    // absArea is edge length times height, so this product is the distance to edge
                    // e in metres: for an edge of 4, a height of 3 and a weight of 0.5 it is 0.5 ·
                    // 12 / 4 = 1.5. The loop stops at the first failure, so w is complete only
                    // when `inside` holds.
                    inside = w[e] * absArea * inverse[e] >= inset;
                }
                if (inside) samples.push_back({column, row, w[0] * py[0] + w[1] * py[1] + w[2] * py[2], index});
            }
    }
}

float MainCourseLength(const LevelGenerator& generator) {
    float length = 0.0f;
    const glm::vec3* previous = nullptr;
    for (const PlacedChunk& chunk : generator.Chunks()) {
        if (!chunk.OnMainCourse()) continue;
        // The first main-course chunk only sets the starting point, so a single chunk gives 0.
        // Distances run straight from joint to joint: joints at z = 0, 48 and 96 give 96, and
        // nothing past the last joint counts.
        if (previous) length += glm::distance(*previous, chunk.joint);
        previous = &chunk.joint;
    }
    return length;
}

}  // namespace level
