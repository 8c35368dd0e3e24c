#include "engine/physics/TriangleFaces.h"

#include <cfloat>
#include <cmath>

namespace engine::physics_detail {
namespace {

// btConvexPolyhedron::testContainment for the triangle's two faces: every corner of the inner
// box on the inner side of both planes. A corner's distance is Bullet's sum of three products,
// each of which takes one of two values per axis (the corner's side of the centre): those six
// are worked out once, not once per corner.
bool Contains(const TriangleFaces& f, const btScalar (&extents)[3]) {
    btScalar side[3][2];  // the centre moved by + and − the extent, per axis
    for (int axis = 0; axis < 3; ++axis) {
        side[axis][0] = f.localCenter[axis] + extents[axis];
        side[axis][1] = f.localCenter[axis] + -extents[axis];
    }
    for (int i = 0; i < 2; i++) {
        const btVector3& n = f.normal[i];
        const btScalar x[2] = {side[0][0] * n.x(), side[0][1] * n.x()};
        const btScalar y[2] = {side[1][0] * n.y(), side[1][1] * n.y()};
        const btScalar z[2] = {side[2][0] * n.z(), side[2][1] * n.z()};
        for (int p = 0; p < 8; p++) {
            const int sx = p < 4 ? 0 : 1, sy = (p & 2) ? 1 : 0, sz = (p & 1) ? 1 : 0;
            if (x[sx] + y[sy] + z[sz] + f.plane[i] > 0.0f) return false;
        }
    }
    return true;
}

// The inner box of btConvexPolyhedron::initialize2, step for step.
void FindInnerBox(TriangleFaces& f) {
    btScalar minX = FLT_MAX, minY = FLT_MAX, minZ = FLT_MAX;
    btScalar maxX = -FLT_MAX, maxY = -FLT_MAX, maxZ = -FLT_MAX;
    for (const btVector3& pt : f.corner) {
        if (pt.x() < minX) minX = pt.x();
        if (pt.x() > maxX) maxX = pt.x();
        if (pt.y() < minY) minY = pt.y();
        if (pt.y() > maxY) maxY = pt.y();
        if (pt.z() < minZ) minZ = pt.z();
        if (pt.z() > maxZ) maxZ = pt.z();
    }
    const btVector3 size(maxX - minX, maxY - minY, maxZ - minZ);
    const btScalar r = f.radius / sqrtf(3.0f);
    const int largest = size.maxAxis();
    const btScalar step = (size[largest] * 0.5f - r) / 1024.0f;
    btScalar extents[3] = {r, r, r};
    extents[largest] = size[largest] * 0.5f;
    // The two faces are one plane seen from both sides. When the corners do not all lie exactly
    // on it (rounding), no corner of any box can be on the inner side of both: Bullet's search
    // tries 1024 boxes and finds none.
    const bool opposite = f.normal[1].x() == -f.normal[0].x() && f.normal[1].y() == -f.normal[0].y() &&
                          f.normal[1].z() == -f.normal[0].z();
    bool found = false;
    if (!(opposite && -f.plane[0] < f.plane[1])) {
        for (int j = 0; j < 1024; j++) {
            if (Contains(f, extents)) {
                found = true;
                break;
            }
            extents[largest] -= step;
        }
    }
    if (!found) {
        extents[0] = extents[1] = extents[2] = r;
    } else {
        const btScalar refine = (f.radius - r) / 1024.0f;
        const int e0 = (1 << largest) & 3;
        const int e1 = (1 << e0) & 3;
        for (int j = 0; j < 1024; j++) {
            const btScalar saved0 = extents[e0];
            const btScalar saved1 = extents[e1];
            extents[e0] += refine;
            extents[e1] += refine;
            if (!Contains(f, extents)) {
                extents[e0] = saved0;
                extents[e1] = saved1;
                break;
            }
        }
    }
    for (int i = 0; i < 3; ++i) f.extents[i] = extents[i];
}

}  // namespace

TriangleFaces MakeTriangleFaces(const btVector3& a, const btVector3& b, const btVector3& c) {
    TriangleFaces f;
    // As Bullet's convex-convex algorithm builds it for a triangle.
    const btVector3 vertex[3] = {a, b, c};
    f.edge[0] = b - a;
    f.edge[1] = c - b;
    f.edge[2] = a - c;
    f.edge[0].normalize();
    f.edge[1].normalize();
    f.edge[2].normalize();
    f.corner[0] = c;
    f.corner[1] = a;
    f.corner[2] = b;
    const btVector3 directions[2] = {f.edge[0].cross(f.edge[1]), -f.edge[0].cross(f.edge[1])};
    for (int i = 0; i < 2; ++i) {
        btVector3 normal = directions[i];
        normal.normalize();
        btScalar plane = 1e30f;
        for (const btVector3& v : vertex) {
            const btScalar d = v.dot(normal);
            if (plane > d) plane = d;
        }
        f.normal[i] = normal;
        f.plane[i] = -plane;
    }

    // btConvexPolyhedron::initialize2: the centre of the faces' areas (each face is the whole
    // triangle, its corners in the face's order)...
    f.localCenter.setValue(0, 0, 0);
    btScalar totalArea = 0.0f;
    const int order[2][3] = {{0, 1, 2}, {0, 2, 1}};
    for (const auto& face : order) {
        const btVector3& p0 = f.corner[face[0]];
        const btVector3& p1 = f.corner[face[1]];
        const btVector3& p2 = f.corner[face[2]];
        const btScalar area = ((p0 - p1).cross(p0 - p2)).length() * 0.5f;
        const btVector3 centre = (p0 + p1 + p2) / 3.0f;
        f.localCenter += area * centre;
        totalArea += area;
    }
    f.localCenter /= totalArea;
    // ...its distance to the nearest face, and the box inside.
    f.radius = FLT_MAX;
    for (int i = 0; i < 2; i++) {
        const btScalar dist = btFabs(f.localCenter.dot(f.normal[i]) + f.plane[i]);
        if (dist < f.radius) f.radius = dist;
    }
    FindInnerBox(f);

    f.triangleNormal = (b - a).cross(c - a);
    f.triangleNormal.normalize();
    return f;
}

void FillPolyhedron(const TriangleFaces& f, btConvexPolyhedron& polyhedron) {
    polyhedron.m_vertices.resize(0);
    polyhedron.m_faces.resize(0);
    polyhedron.m_uniqueEdges.resize(0);
    for (const btVector3& corner : f.corner) polyhedron.m_vertices.push_back(corner);
    const int order[2][3] = {{0, 1, 2}, {0, 2, 1}};
    for (int i = 0; i < 2; ++i) {
        btFace face;
        for (int index : order[i]) face.m_indices.push_back(index);
        face.m_plane[0] = f.normal[i].x();
        face.m_plane[1] = f.normal[i].y();
        face.m_plane[2] = f.normal[i].z();
        face.m_plane[3] = f.plane[i];
        polyhedron.m_faces.push_back(face);
    }
    for (const btVector3& edge : f.edge) polyhedron.m_uniqueEdges.push_back(edge);
    polyhedron.m_localCenter = f.localCenter;
    polyhedron.m_radius = f.radius;
    for (int i = 0; i < 3; ++i) polyhedron.m_extents[i] = f.extents[i];
    // mC and mE are read by nothing on the clipping's way.
}

}  // namespace engine::physics_detail
