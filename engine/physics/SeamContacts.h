// SeamContacts: Bullet's smoothing of contacts at the seams between a mesh's triangles
// (btAdjustInternalEdgeContacts, both faces solid), for triangles whose seam information and
// normal the mesh tree keeps: no search of Bullet's seam map, no normal made again, and each
// edge's nearest point found once instead of twice. Operation for operation Bullet's own, so
// every point comes out with the same bits (SeamContactsTest runs both side by side). Runs in
// the contact-added hook (SurfaceContacts.cpp), inside Bullet's collision detection.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

#include "engine/physics/TriangleFaces.h"

namespace engine::physics_detail {

// `point` on the triangle `faces` describes, the triangle's wrapper `triangle` (its world
// frame), `seams` the mesh's seam map (its thresholds).
void SmoothAtSeams(btManifoldPoint& point, const btCollisionObjectWrapper& triangle, const TriangleFaces& faces,
                   const btTriangleInfoMap& seams);

}  // namespace engine::physics_detail
