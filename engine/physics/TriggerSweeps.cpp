// Trigger crossings between steps. A car at racing speed moves farther in one step than a
// finish line or a gate is thick, so looking at where each step leaves it would miss them:
// every body that moved farther than its thinnest side is swept along its path, and each
// trigger the sweep meets is a crossing unless the body was inside it at either end.
#include <algorithm>

#include "engine/physics/WorldInternals.h"

namespace engine::physics_detail {
namespace {

struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    TriggerSweep(const PhysicsLayers& layers, const BodyEntry& body, ColliderEntry& solid,
                 std::vector<OverlapRef>& found)
        : layers(layers), body(body), solid(solid), found(found) {
        m_collisionFilterGroup = DynamicGroup | KinematicGroup;
        m_collisionFilterMask = TriggerGroup;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(proxy->m_collisionFilterGroup & TriggerGroup)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() != ColliderKind) return false;
        // A body's own triggers do not report it.
        if (object->getUserIndex3() == static_cast<int>(body.id)) return false;
        return layers.LayersCollide(object->getUserIndex2(), body.layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        auto* trigger = static_cast<ColliderEntry*>(result.m_hitCollisionObject->getUserPointer());
        found.push_back({PairKey(trigger->id, solid.id), trigger, &solid});
        return m_closestHitFraction;  // keep going: every trigger on the path counts
    }

    const PhysicsLayers& layers;
    const BodyEntry& body;
    ColliderEntry& solid;
    std::vector<OverlapRef>& found;
};

}  // namespace

void WorldState::SweepTriggers() {
    crossings.clear();
    if (triggerCount == 0) return;
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        if (b.solids.empty()) continue;
        const btTransform& to = b.sweepTo;
        const btScalar moved2 = (to.getOrigin() - b.sweepFrom.getOrigin()).length2();
        // Shorter steps leave the body overlapping anything it passes, so the overlaps see it.
        if (moved2 <= b.thinnest * b.thinnest) continue;
        for (ColliderEntry* solid : b.solids) {
            if (!solid->shape->isConvex()) continue;
            const auto* convex = static_cast<const btConvexShape*>(solid->shape);
            TriggerSweep sweep(layers, b, *solid, crossings);
            world.convexSweepTest(convex, b.sweepFrom * solid->localFrame, to * solid->localFrame, sweep, 0.0f);
        }
    }
    if (crossings.empty()) return;
    std::sort(crossings.begin(), crossings.end(), [](const OverlapRef& x, const OverlapRef& y) { return x.key < y.key; });
    crossings.erase(std::unique(crossings.begin(), crossings.end(),
                                [](const OverlapRef& x, const OverlapRef& y) { return x.key == y.key; }),
                    crossings.end());
}

}  // namespace engine::physics_detail
