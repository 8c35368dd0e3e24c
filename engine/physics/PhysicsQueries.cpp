// Ray casts, sphere casts and sphere overlaps against the world, with layer masks and the
// trigger setting.
#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/MeshColumns.h"
#include "engine/physics/MeshTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldInternals.h"

namespace engine {

using namespace physics_detail;

namespace {

// Queries reach this far at most: float precision along a longer ray is worse than a centimetre.
constexpr float LongestQuery = 10000.0f;

// Layers are read live, so a layer set just before a query counts.
struct QueryFilter {
    LayerMask mask;
    bool triggers;
    // A view of the caller's array, not a copy: copying the filter copies only the view, so the
    // array must outlive the query.
    PhysicsWorld::IgnoredBodies ignored;

    // Whole Bullet objects: a body passes if any of its colliders may.
    bool Accepts(const btBroadphaseProxy* proxy) const {
        // Runs on Bullet's broadphase proxies, before shapes are tested. The object's user index
        // tells which type its user pointer holds, so it has to be checked before either cast.
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == BodyKind) {
            const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
            if (Ignores(body)) return false;
            // One acceptable collider lets the whole body through, since Bullet tests it as one
            // object. The callbacks below therefore filter again once they know which collider was
            // met.
            for (const ColliderEntry* solid : body->solids)
                if (Accepts(solid)) return true;
            return false;
        }
        // An object of neither kind has no entry behind its user pointer and is passed over.
        if (object->getUserIndex() != ColliderKind) return false;
        const auto* entry = static_cast<const ColliderEntry*>(object->getUserPointer());
        return (triggers || !entry->trigger) && Accepts(entry);
    }
    // Also takes the result of Resolve, so null counts as refused. Triggers are not looked at
    // here: a trigger has a collision object of its own, which the proxy test has already judged.
    bool Accepts(const ColliderEntry* entry) const {
        return entry && (LayerBit(entry->collider->Owner().Layer()) & mask) != 0 && !Ignores(entry->owner);
    }
    // A collider without a body comes in as null and can't be ignored. The search is linear, once
    // for each candidate, so the list is best kept short.
    bool Ignores(const BodyEntry* body) const {
        return body && !ignored.empty() && std::find(ignored.begin(), ignored.end(), body->body) != ignored.end();
    }
};

// Builds the public result from Bullet's values; every kind of cast ends here. The entry must
// still have its collider, which is dereferenced for the owner.
QueryHit HitOn(ColliderEntry& entry, const btVector3& point, const btVector3& normal, float distance) {
    QueryHit hit;
    hit.point = ToGlm(point);
    // A zero normal stays zero: normalising it would divide by zero and hand NaN to the caller.
    hit.normal = normal.length2() > 0.0f ? ToGlm(normal.normalized()) : glm::vec3(0.0f);
    hit.distance = distance;
    hit.collider = entry.collider;
    hit.object = &entry.collider->Owner();
    hit.body = entry.owner ? entry.owner->body : nullptr;
    return hit;
}

// The collider a ray met: a body's child, or the mesh the triangle belongs to.
ColliderEntry* EntryHit(const btCollisionWorld::LocalRayResult& result) {
    // Bullet gives shape info for compound children and mesh triangles, and none for a plain
    // shape. Resolve then gets -1 for both part and index.
    const auto* info = result.m_localShapeInfo;
    return Resolve(result.m_collisionObject, info ? info->m_shapePart : -1, info ? info->m_triangleIndex : -1);
}

// Bullet's closest-ray callback, which also remembers the collider entry of the closest hit and
// refuses colliders the filter doesn't want.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestRayResultCallback(from, to), filter(filter) {
        // Bullet's default caster is millimetres off on round shapes; GJK is exact enough.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderEntry* entry = EntryHit(result);
        // Returning the unchanged fraction leaves the ray as long as it was, so a refused collider
        // hides nothing. With the closest hit at 0.6, a refused one at 0.3 returns 0.6, and a
        // later one at 0.5 still counts.
        if (!filter.Accepts(entry)) return m_closestHitFraction;
        // Bullet reports only hits nearer than the closest so far, so the last accepted entry is
        // the nearest. The base call then shortens the ray to it, which keeps entry, point and
        // normal in step.
        hit = entry;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    QueryFilter filter;
    ColliderEntry* hit = nullptr;
};

// The counterpart of ClosestRay for a swept convex shape: the same two-stage filter, with the
// entry kept beside Bullet's closest point and normal.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestConvexResultCallback(from, to), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // A collider touched at the very start is one the sphere is leaving, not hitting.
        if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
        const auto* info = result.m_localShapeInfo;
        ColliderEntry* entry = Resolve(result.m_hitCollisionObject, info ? info->m_shapePart : -1,
                                       info ? info->m_triangleIndex : -1);
        // As with rays, a refusal must not shorten the sweep, or colliders behind the refused one
        // would be lost.
        if (!filter.Accepts(entry)) return m_closestHitFraction;
        hit = entry;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    QueryFilter filter;
    ColliderEntry* hit = nullptr;
};

// Collects hits instead of keeping one. It never lowers m_closestHitFraction, so Bullet goes on to
// report colliders behind those already met. Hits arrive in the order of the tree walk, not by
// distance, and are appended to the caller's list.
struct EveryRayHit : btCollisionWorld::RayResultCallback {
    EveryRayHit(const btVector3& from, const btVector3& to, float length, QueryFilter filter, std::vector<QueryHit>& out)
        : from(from), to(to), length(length), filter(filter), out(out) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderEntry* entry = EntryHit(result);
        if (!filter.Accepts(entry)) return m_closestHitFraction;
        // Despite the field's name the normal may already be in world space; only a local one is
        // turned by the object's rotation.
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_collisionObject->getWorldTransform().getBasis() *
                                                          result.m_hitNormalLocal;
        // The fraction runs from 0 at `from` to 1 at `to`, so 0.25 on a 40 m ray is a distance of
        // 10 m.
        out.push_back(HitOn(*entry, from.lerp(to, result.m_hitFraction), normal, result.m_hitFraction * length));
        return m_closestHitFraction;  // 1: the ray goes on
    }

    btVector3 from, to;
    float length;
    QueryFilter filter;
    std::vector<QueryHit>& out;
};

// Gathers the colliders that touch a probe object. Bullet calls it once for each contact point, so
// one collider can be added several times; OverlapSphere removes the repeats.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject& probe, QueryFilter filter, std::vector<ColliderEntry*>& found)
        : probe(probe), filter(filter), found(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int part0, int index0,
                             const btCollisionObjectWrapper* w1, int part1, int index1) override {
        // A positive distance is a gap between the surfaces, so that point is no overlap. Zero, a
        // bare touch, counts.
        if (point.getDistance() > 0.0f) return 0.0f;
        // Bullet may hand over the pair in either order, so the probe is recognised by its address
        // and the other side is resolved with its own part and index.
        const bool probeFirst = w0->getCollisionObject() == &probe;
        ColliderEntry* entry = probeFirst ? Resolve(w1->getCollisionObject(), part1, index1)
                                          : Resolve(w0->getCollisionObject(), part0, index0);
        if (filter.Accepts(entry)) found.push_back(entry);
        return 0.0f;
    }

    const btCollisionObject& probe;
    QueryFilter filter;
    std::vector<ColliderEntry*>& found;
};

// Guards the normalisation in the casts: the squared length must exceed 1e-12, a length of about a
// millionth, or dividing by it could give NaN. A direction containing NaN fails the comparison
// too. An infinite maxDistance passes and is cut to LongestQuery afterwards.
bool Usable(const glm::vec3& direction, float maxDistance) {
    return glm::dot(direction, direction) > 1e-12f && maxDistance > 0.0f && !std::isnan(maxDistance);
}

// The closest hit of `shape` swept from `start` along `direction`.
std::optional<QueryHit> Sweep(const btCollisionWorld& world, const btConvexShape& shape, const btTransform& start,
                              const glm::vec3& direction, float maxDistance, QueryFilter filter) {
    if (!Usable(direction, maxDistance)) return std::nullopt;
    const float length = std::min(maxDistance, LongestQuery);
    // The end keeps the start's rotation, so the shape only slides and doesn't turn on the way.
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(glm::normalize(direction) * length));
    ClosestSweep sweep(start.getOrigin(), end.getOrigin(), filter);
    world.convexSweepTest(&shape, start, end, sweep);
    if (!sweep.hasHit() || !sweep.hit) return std::nullopt;
    // The fraction is that of the centre's path: 0.5 on a 20 m sweep gives 10 m, although the
    // point touched may lie farther ahead.
    return HitOn(*sweep.hit, sweep.m_hitPointWorld, sweep.m_hitNormalWorld, sweep.m_closestHitFraction * length);
}

}  // namespace

namespace {

// btCollisionWorld::rayTestSingle, with a mesh tree's columns for rays up and down its mesh.
struct MeshRay : btTriangleRaycastCallback {
    // Bullet's bridge from a triangle hit to the ray's result.
    MeshRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
            const btCollisionObject& object, const btTransform& frame)
        : btTriangleRaycastCallback(from, to, result.m_flags), result(result), object(object), frame(frame) {}
    // Called for a triangle nearer than m_hitFraction. The returned value becomes the new
    // m_hitFraction, so an accepted hit shortens the search, while a refused one leaves it
    // unchanged.
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo shapeInfo;
        // Part and triangle index have to travel with the hit, because EntryHit finds the collider
        // from them.
        shapeInfo.m_shapePart = partId;
        shapeInfo.m_triangleIndex = triangleIndex;
        // The ray was cast in the mesh's own space, so the normal is turned into world space here,
        // and the `true` below tells the callback not to turn it again.
        const btVector3 hitNormalWorld = frame.getBasis() * hitNormalLocal;
        btCollisionWorld::LocalRayResult rayResult(&object, &shapeInfo, hitNormalWorld, hitFraction);
        return result.addSingleResult(rayResult, true);
    }
    // These three are references to the caller's objects, so a MeshRay must not outlive the call
    // that made it.
    btCollisionWorld::RayResultCallback& result;
    const btCollisionObject& object;
    const btTransform& frame;
};

// Tests one ray against one object and reports to `result`. A mesh tree that has columns tries
// them first; other shapes, and rays for which the columns return false, go to Bullet's general
// test.
void RayAgainst(btCollisionObject& object, const btTransform& fromFrame, const btTransform& toFrame,
                btCollisionWorld::RayResultCallback& result) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (const MeshTree* tree = MeshTree::OfShape(shape); tree && tree->Columns()) {
        const btTransform& frame = object.getWorldTransform();
        const btTransform worldTocollisionObject = frame.inverse();
        const btVector3 rayFromLocal = worldTocollisionObject * fromFrame.getOrigin();
        const btVector3 rayToLocal = worldTocollisionObject * toFrame.getOrigin();
        MeshRay ray(rayFromLocal, rayToLocal, result, object, frame);
        // Starts from the closest hit among the objects tested before, so triangles behind it are
        // not reported. Left at its initial 1, the mesh could report hits farther than the one
        // already held.
        ray.m_hitFraction = result.m_closestHitFraction;
        if (tree->Columns()->Raycast(ray, rayFromLocal, rayToLocal)) return;
    }
    btCollisionWorld::rayTestSingle(fromFrame, toFrame, &object, shape, object.getWorldTransform(), result);
}

// The leaves of the world's tree whose boxes touch a box, in the order a ray through the tree
// meets them (both walk it depth first, the second child first).
struct Leaves : btBroadphaseAabbCallback {
    explicit Leaves(const QueryFilter& filter) : filter(filter) {}
    bool process(const btBroadphaseProxy* proxy) override {
        // The cast holds because the broadphase is a btDbvtBroadphase, whose proxies are all
        // btDbvtProxy. The ray loop needs that type for the leaf's box.
        if (filter.Accepts(proxy)) found.push_back(static_cast<const btDbvtProxy*>(proxy));
        return true;
    }
    // Held by reference, so the filter must outlive this object.
    const QueryFilter& filter;
    // Borrowed from the broadphase: valid only while no object is added to the world or removed
    // from it.
    std::vector<const btDbvtProxy*> found;
};

}  // namespace

// Searches the tree once with a box around all the rays, then tests each ray against the leaves
// found. The filter runs on proxies once for the whole batch instead of once a ray.
void PhysicsWorld::RaycastMany(std::span<const glm::vec3> origins, const glm::vec3& direction, float maxDistance,
                               std::span<std::optional<QueryHit>> hits, LayerMask mask, QueryTriggers triggers,
                               IgnoredBodies ignored) const {
    // Done before any early return, so no old result survives an unusable direction, and slots
    // beyond the number of origins end up empty too.
    for (auto& hit : hits) hit.reset();
    if (!Usable(direction, maxDistance) || origins.empty()) return;
    const float length = std::min(maxDistance, LongestQuery);
    const glm::vec3 reach = glm::normalize(direction) * length;
    const QueryFilter filter{mask, triggers == QueryTriggers::Collide, ignored};
    // Starts inside out, so the first point sets both corners. Origins (0,1,0) and (2,1,0) with a
    // reach of (0,-5,0) give low (0,-4,0) and high (2,1,0).
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (const glm::vec3& origin : origins) {
        for (const btVector3& end : {ToBt(origin), ToBt(origin + reach)}) {
            low.setMin(end);
            high.setMax(end);
        }
    }
    // A little wider than the rays reach: a box the tree's own ray test takes is never missed.
    const btVector3 slack(0.01f, 0.01f, 0.01f);
    Leaves leaves(filter);
    state->broadphase.aabbTest(low - slack, high + slack, leaves);
    // If the spans differ in length, the shorter one decides how many rays are cast.
    const size_t count = std::min(origins.size(), hits.size());
    for (size_t i = 0; i < count; ++i) {
        // Each ray as btCollisionWorld::rayTest casts it, over the leaves it would reach.
        const btVector3 from = ToBt(origins[i]), to = ToBt(origins[i] + reach);
        ClosestRay ray(from, to, filter);
        btVector3 rayDir = to - from;
        rayDir.normalize();
        btVector3 inverse;
        unsigned int signs[3];
        for (int axis = 0; axis < 3; ++axis) {
            // An axis the ray doesn't move along gets a huge number instead of a division by zero.
            // Straight down, (0,-1,0), gives inverses of large, -1, large and signs 0, 1, 0; the
            // signs pick which side of a box the ray enters first.
            inverse[axis] = rayDir[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDir[axis];
            signs[axis] = inverse[axis] < 0.0;
        }
        // rayDir has unit length by now, so this is the full length of the ray, the far limit for
        // the box test.
        const btScalar lambdaMax = rayDir.dot(to - from);
        const btTransform fromFrame(btQuaternion::getIdentity(), from), toFrame(btQuaternion::getIdentity(), to);
        for (const btDbvtProxy* proxy : leaves.found) {
            // A hit at the very start can't be beaten, so the remaining leaves are skipped.
            if (ray.m_closestHitFraction == btScalar(0.f)) break;
            const btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
            btScalar tmin = 1.f;
            // The box is tested over the whole ray, not just up to the closest hit. A box behind
            // that hit may pass, but its shape test then finds nothing nearer.
            if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0.f, lambdaMax)) continue;
            RayAgainst(*static_cast<btCollisionObject*>(proxy->m_clientObject), fromFrame, toFrame, ray);
        }
        if (ray.hasHit() && ray.hit)
            hits[i] = HitOn(*ray.hit, ray.m_hitPointWorld, ray.m_hitNormalWorld, ray.m_closestHitFraction * length);
    }
}

std::optional<QueryHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                              LayerMask mask, QueryTriggers triggers, IgnoredBodies ignored) const {
    std::optional<QueryHit> hit;
    // A batch of one: the spans wrap the caller's origin and the local result, so single and
    // batched rays share one path and agree.
    RaycastMany(std::span(&origin, 1), direction, maxDistance, std::span(&hit, 1), mask, triggers, ignored);
    return hit;
}

std::vector<QueryHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                               LayerMask mask, QueryTriggers triggers, IgnoredBodies ignored) const {
    std::vector<QueryHit> hits;
    RaycastAll(origin, direction, maxDistance, hits, mask, triggers, ignored);
    return hits;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              std::vector<QueryHit>& out, LayerMask mask, QueryTriggers triggers,
                              IgnoredBodies ignored) const {
    // Cleared before the check, so an unusable ray leaves an empty list and not the previous one.
    out.clear();
    if (!Usable(direction, maxDistance)) return;
    const float length = std::min(maxDistance, LongestQuery);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + glm::normalize(direction) * length);
    EveryRayHit ray(from, to, length, {mask, triggers == QueryTriggers::Collide, ignored}, out);
    state->world.rayTest(from, to, ray);
    // Nearest first; equal distances in creation order, so the list is the same every run.
    std::sort(out.begin(), out.end(), [](const QueryHit& a, const QueryHit& b) {
        // Compared exactly, without a tolerance: treating near distances as equal would not be a
        // consistent order, which std::sort requires.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->entry->id < b.collider->entry->id;
    });
    // A ray through an edge or a corner of a mesh meets every triangle there: one hit.
    out.erase(std::unique(out.begin(), out.end(),
                          [](const QueryHit& a, const QueryHit& b) {
                              // The sort has put b at or after a, so the difference is never
                              // negative. Hits on one mesh at 5 m and 5.00005 m become one; at 5 m
                              // and 5.3 m both stay.
                              return a.collider == b.collider && b.distance - a.distance < 1e-4f;
                          }),
              out.end());
}

std::optional<QueryHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask, QueryTriggers triggers,
                                                 IgnoredBodies ignored) const {
    // Written as a negation so that NaN is refused along with zero and negative radii.
    if (!(radius > 0.0f)) return std::nullopt;
    const btSphereShape sphere(radius);
    return Sweep(state->world, sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), direction, maxDistance,
                 {mask, triggers == QueryTriggers::Collide, ignored});
}

std::optional<QueryHit> PhysicsWorld::BoxCast(const glm::vec3& centre, const glm::vec3& size, const glm::quat& rotation,
                                              const glm::vec3& direction, float maxDistance, LayerMask mask,
                                              QueryTriggers triggers, IgnoredBodies ignored) const {
    // The sign of a side doesn't matter: a size of (-2,1,4) gives half sides of (1,0.5,2).
    const glm::vec3 half = glm::abs(size) * 0.5f;
    if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) return std::nullopt;
    btBoxShape box(ToBt(half));
    // Bullet keeps its margin inside the box; a thin box needs a thinner one.
    box.setMargin(std::min(box.getMargin(), std::min({half.x, half.y, half.z}) * 0.5f));
    return Sweep(state->world, box, btTransform(ToBt(glm::normalize(rotation)), ToBt(centre)), direction, maxDistance,
                 {mask, triggers == QueryTriggers::Collide, ignored});
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> found;
    OverlapSphere(centre, radius, mask, triggers, found);
    return found;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask, QueryTriggers triggers,
                                 std::vector<Collider*>& out) const {
    out.clear();
    // Unlike SphereCast this allows a radius of zero, which asks about a single point. Negative
    // and NaN radii leave the list empty.
    if (!(radius >= 0.0f)) return;
    btSphereShape sphere(radius);
    // Lives on the stack and is never added to the world, so it has no lasting effect there. It
    // keeps only a pointer to the sphere, which therefore has to be declared first.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    std::vector<ColliderEntry*> entries;
    Overlaps overlaps(probe, {mask, triggers == QueryTriggers::Collide, {}}, entries);
    state->world.contactTest(&probe, overlaps);
    // Sorting by id gives creation order and also brings repeats of one entry together, which
    // std::unique needs to drop them.
    std::sort(entries.begin(), entries.end(), [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    out.reserve(entries.size());
    for (ColliderEntry* entry : entries) out.push_back(entry->collider);
}

}  // namespace engine
