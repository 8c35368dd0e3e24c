// What Bullet asks of every new contact point: the friction, rolling friction and bounce of
// the two colliders' materials, and, against a triangle mesh, a normal that ignores the seams
// between its triangles (a box sliding across a flat road would otherwise trip on every
// internal edge and be thrown up).
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/WorldInternals.h"

namespace engine::physics_detail {

bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                    const btCollisionObjectWrapper* wrap1, int part1, int index1) {
    // Bullet puts the mesh second in a convex–mesh manifold; both faces of our meshes are solid.
    if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1,
                                     BT_TRIANGLE_CONVEX_DOUBLE_SIDED | BT_TRIANGLE_CONCAVE_DOUBLE_SIDED);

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
