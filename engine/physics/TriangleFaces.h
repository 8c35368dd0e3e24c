// TriangleFaces: what the contacts know of one triangle of a mesh, in the mesh's own frame:
// the two-faced polyhedron Bullet's face clipping makes of a triangle (its corners, face
// planes, edges and the inner box of its quick overlap test), the triangle's normal, and the
// seam information of its three edges (which ones a neighbour shares, at what angle). Made
// once per triangle (MeshTree keeps them for its triangles, TriangleContacts for the others)
// with Bullet's arithmetic, so every value has the bits Bullet's own code gives it.
#pragma once

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

namespace engine::physics_detail {

struct TriangleFaces {
    btVector3 corner[3];   // c, a, b: the order Bullet gives the polyhedron
    btVector3 normal[2];   // the two faces: (b − a) × (c − b) made unit, and its opposite
    btScalar plane[2] = {0, 0};  // their plane constants
    btVector3 edge[3];     // b − a, c − b, a − c, made unit
    btVector3 localCenter;
    btScalar extents[3] = {0, 0, 0};  // the inner box Bullet's initialize2 finds
    btScalar radius = 0;
    btVector3 triangleNormal;  // btTriangleShape::calcNormal's: (b − a) × (c − a) made unit
    btTriangleInfo seams;      // as btGenerateInternalEdgeInfo left it…
    bool hasSeams = false;     // …when it left anything (no neighbour: no entry)
};

// The faces of the triangle (a, b, c), as Bullet's convex-versus-triangle algorithm and
// btConvexPolyhedron::initialize2 build them; no seams.
TriangleFaces MakeTriangleFaces(const btVector3& a, const btVector3& b, const btVector3& c);

// The same as a Bullet polyhedron, for Bullet's own clipping functions.
void FillPolyhedron(const TriangleFaces& faces, btConvexPolyhedron& polyhedron);

}  // namespace engine::physics_detail
