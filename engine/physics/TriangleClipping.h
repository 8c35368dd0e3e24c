// TriangleClipping: how a convex hull (a car's box) meets one triangle of a mesh — Bullet's
// separating-axis search (btPolyhedralContactClipping::findSeparatingAxis) and its clipping
// of the triangle against the hull's nearest face (clipFaceAgainstHull), in one pass that
// transforms each corner once for the pair instead of once per axis tried (up to 17 axes ×
// 11 corners), keeps the world normals and edges it has made, and clips on the stack. The
// arithmetic is Bullet's, operation for operation in the same order, so every contact comes
// out with the same bits (TriangleClippingTest runs both side by side); only the repeated
// work is gone. Called by TriangleContacts inside Bullet's collision detection.
#pragma once

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/NarrowPhaseCollision/btDiscreteCollisionDetectorInterface.h>

#include "engine/physics/TriangleFaces.h"

namespace engine::physics_detail {

// Whether the hull is small enough for the pass (a box: 8 corners, 6 faces, 3 edges);
// larger hulls go to Bullet's own functions.
bool ClipsAgainstTriangles(const btConvexPolyhedron& hull);

// The separating-axis search between `hull` at `hullFrame` and the triangle's two-faced
// polyhedron at `triangleFrame` and, when they overlap, the clipped contacts, reported to
// `result` as Bullet's two functions report them (an edge-edge contact first, then the face's).
// `triangle` is the triangle's corners in the world. False when an axis separates them.
bool ClipHullAgainstTriangle(const btConvexPolyhedron& hull, const TriangleFaces& triangleFaces,
                             const btTransform& hullFrame, const btTransform& triangleFrame,
                             const btVector3 (&triangle)[3], btScalar minDist, btScalar maxDist,
                             btDiscreteCollisionDetectorInterface::Result& result);

}  // namespace engine::physics_detail
