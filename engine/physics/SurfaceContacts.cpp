// What Bullet asks of every new contact point: the friction, rolling friction and bounce of
// the two colliders' materials, and, against a triangle mesh, a normal that ignores the seams
// between its triangles (a box sliding across a flat road would otherwise trip on every
// internal edge and be thrown up). It also drops the points Bullet's face clipping sometimes
// makes off the triangle they belong to, metres away along the box face's plane.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>

#include "engine/physics/MeshTree.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/SeamContacts.h"
#include "engine/physics/WorldInternals.h"

namespace engine::physics_detail {
namespace {

// How far a contact point may lie outside its triangle's bounds (margin included).
constexpr btScalar OffTriangleSlack = 0.1f;

// Bullet's clipping of a box against the triangles of a turned road piece now and then
// reports a point on a triangle ahead of the box, in the box's side plane but up to a whole
// road piece away from both (seen at the end of a bend: 100 m behind the car, normal across
// the road). Such a point shoves the car sideways where there is no surface.
// The test is against Bullet's own bounds of the triangle (its corners widened by up to twice
// the margin), which cost six support searches. The corners settle almost every point: well
// inside them is inside, well past them plus both margins is outside; only a point in the
// band between asks Bullet, so every answer is the one its bounds give.
bool OffItsTriangle(const btVector3& point, const btCollisionObjectWrapper* wrapper) {
    const auto* triangle = static_cast<const btTriangleShape*>(wrapper->getCollisionShape());
    const btTransform& frame = wrapper->getWorldTransform();
    const btVector3 a = frame(triangle->m_vertices1[0]);
    const btVector3 b = frame(triangle->m_vertices1[1]);
    const btVector3 c = frame(triangle->m_vertices1[2]);
    constexpr btScalar Rounding = 0.01f;  // far above the float error between the two bounds
    const btScalar widest = 2.0f * triangle->getMargin() + OffTriangleSlack + Rounding;
    bool settled = true;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar low = std::min({a[axis], b[axis], c[axis]});
        const btScalar high = std::max({a[axis], b[axis], c[axis]});
        if (point[axis] < low - widest || point[axis] > high + widest) return true;
        if (point[axis] < low - OffTriangleSlack + Rounding || point[axis] > high + OffTriangleSlack - Rounding)
            settled = false;
    }
    if (settled) return false;

    btVector3 low, high;
    triangle->getAabb(frame, low, high);
    const btVector3 slack(OffTriangleSlack, OffTriangleSlack, OffTriangleSlack);
    low -= slack;
    high += slack;
    for (int axis = 0; axis < 3; ++axis)
        if (point[axis] < low[axis] || point[axis] > high[axis]) return true;
    return false;
}

// Moves a point's two sides far apart along its normal: the solver leaves it alone, the
// events do not count it as a touch, and the manifold drops it at its next refresh.
void Disarm(btManifoldPoint& point, const btCollisionObject& bodyB) {
    constexpr btScalar Apart = 1000.0f;
    point.m_distance1 = Apart;
    point.m_positionWorldOnB = point.m_positionWorldOnA - point.m_normalWorldOnB * Apart;
    point.m_localPointB = bodyB.getWorldTransform().invXform(point.m_positionWorldOnB);
}

// A triangle of one of our mesh trees has its seams kept with its faces; others ask Bullet.
void SmoothSeams(btManifoldPoint& point, const btCollisionObjectWrapper& triangle, const btCollisionObjectWrapper* other,
                 int part, int index) {
    const btCollisionShape* mesh = triangle.getCollisionObject()->getCollisionShape();
    if (const MeshTree* tree = MeshTree::OfShape(mesh);
        tree && part == 0 && index >= 0 && static_cast<size_t>(index) < tree->TriangleCount()) {
        const TriangleFaces& faces = tree->Faces(index);
        const btVector3* v = static_cast<const btTriangleShape*>(triangle.getCollisionShape())->m_vertices1;
        if (faces.corner[1] == v[0] && faces.corner[2] == v[1] && faces.corner[0] == v[2]) {
            // Bullet smooths only triangles its seam map lists, with the map's thresholds.
            if (faces.hasSeams) SmoothAtSeams(point, triangle, faces, tree->SeamSettings());
            return;
        }
    }
    btAdjustInternalEdgeContacts(point, &triangle, other, part, index,
                                 BT_TRIANGLE_CONVEX_DOUBLE_SIDED | BT_TRIANGLE_CONCAVE_DOUBLE_SIDED);
}

}  // namespace

bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                    const btCollisionObjectWrapper* wrap1, int part1, int index1) {
    // Bullet puts the mesh second in a convex–mesh manifold; both faces of our meshes are solid.
    if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        if (OffItsTriangle(point.getPositionWorldOnB(), wrap1)) {
            Disarm(point, *wrap1->getCollisionObject());
            return true;
        }
        SmoothSeams(point, *wrap1, wrap0, part1, index1);
    } else if (wrap0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE &&
               OffItsTriangle(point.getPositionWorldOnA(), wrap0)) {
        Disarm(point, *wrap1->getCollisionObject());
        return true;
    }

    const ColliderEntry* a = Resolve(wrap0->getCollisionObject(), part0, index0);
    const ColliderEntry* b = Resolve(wrap1->getCollisionObject(), part1, index1);
    const PhysicsMaterial& ma = a ? a->collider->SurfaceMaterial() : PhysicsMaterial::Default();
    const PhysicsMaterial& mb = b ? b->collider->SurfaceMaterial() : PhysicsMaterial::Default();
    const MaterialCombine slide = ma.FrictionCombine(), slideB = mb.FrictionCombine();
    point.m_combinedFriction = CombineMaterialValues(ma.Friction(), slide, mb.Friction(), slideB);
    point.m_combinedRollingFriction = CombineMaterialValues(ma.RollingFriction(), slide, mb.RollingFriction(), slideB);
    point.m_combinedRestitution =
        CombineMaterialValues(ma.Restitution(), ma.RestitutionCombine(), mb.Restitution(), mb.RestitutionCombine());
    return true;
}

}  // namespace engine::physics_detail
