// After each step: which trigger pairs began or ended to overlap and which colliders began
// to touch, read from Bullet's contact manifolds, then the hooks, over a snapshot.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/WorldInternals.h"

namespace engine::physics_detail {
namespace {

uint32_t HighId(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t LowId(uint64_t key) { return static_cast<uint32_t>(key); }

// Calls `hook` on every component of `object` that can still hear it. Components added by a
// hook wait for the next event; components being destroyed hear nothing.
template <class Hook>
void Notify(SceneObject* object, Hook&& hook) {
    if (!object) return;
    const auto& components = object->Components();
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        if (!object->ActiveInHierarchy()) return;
        Component* c = components[i].get();
        if (!c->IsDestroying()) hook(*c);
    }
}

void DeliverTrigger(const TriggerCall& call) {
    Collider* trigger = call.trigger.Get();
    Collider* other = call.other.Get();
    if (!trigger || !other) return;
    auto about = [enter = call.enter](Collider& collider) {
        return [enter, &collider](Component& c) {
            if (enter) c.OnTriggerEnter(collider);
            else c.OnTriggerExit(collider);
        };
    };
    Notify(&trigger->Owner(), about(*other));
    Notify(call.triggerBodyObject.Get(), about(*other));
    Notify(&other->Owner(), about(*trigger));
    Notify(call.otherBodyObject.Get(), about(*trigger));
}

TriggerCall CallFor(const TriggerPair& pair, const ColliderEntry* trigger, const ColliderEntry* other, bool enter) {
    TriggerCall call;
    call.trigger = pair.trigger;
    call.other = pair.other;
    if (trigger) call.triggerBodyObject = BodyObjectOf(*trigger);
    if (other) call.otherBodyObject = BodyObjectOf(*other);
    call.key = pair.key;
    call.enter = enter;
    return call;
}

}  // namespace

// Marks the world as delivering for as long as it lives, even if a hook throws.
class Delivering {
public:
    explicit Delivering(bool& flag) : flag(flag), was(flag) { flag = true; }
    ~Delivering() { flag = was; }
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;

private:
    bool& flag;
    bool was;
};

void WorldState::Deliver(std::vector<TriggerCall> calls) {
    owedExits.insert(owedExits.end(), std::make_move_iterator(calls.begin()), std::make_move_iterator(calls.end()));
    if (!delivering) DeliverOwedExits();
}

void WorldState::DeliverOwedExits() {
    Delivering guard(delivering);
    for (size_t i = 0; i < owedExits.size(); ++i) {
        const TriggerCall call = owedExits[i];  // a copy: hooks may owe more exits
        DeliverTrigger(call);
    }
    owedExits.clear();
}

std::vector<TriggerCall> WorldState::DropPairsOf(const ColliderEntry& entry) {
    std::vector<TriggerCall> exits;
    const uint32_t id = entry.id;
    auto involves = [id](uint64_t key) { return HighId(key) == id || LowId(key) == id; };
    for (const TriggerPair& pair : triggerPairs) {
        if (!involves(pair.key) || !pair.announced) continue;
        const bool isTrigger = HighId(pair.key) == id;
        exits.push_back(CallFor(pair, isTrigger ? &entry : WorldState::EntryOf(pair.trigger), isTrigger ? WorldState::EntryOf(pair.other) : &entry,
                                false));
    }
    std::erase_if(triggerPairs, [&](const TriggerPair& pair) { return involves(pair.key); });
    std::erase_if(touchingPairs, involves);
    return exits;
}

void WorldState::DeliverStepEvents() {
    // ---- read the manifolds
    overlaps.clear();
    contacts.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool t0 = o0->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
        const bool t1 = o1->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (t0 && t1) continue;
        if (t0 || t1) {
            auto* trigger = static_cast<ColliderEntry*>((t0 ? o0 : o1)->getUserPointer());
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                if (p.getDistance() >= 0.0f) continue;  // near, not inside
                ColliderEntry* other = t0 ? Resolve(o1, p.m_partId1, p.m_index1) : Resolve(o0, p.m_partId0, p.m_index0);
                if (other && !other->trigger) overlaps.push_back({PairKey(trigger->id, other->id), trigger, other});
            }
            continue;
        }
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderEntry* a = Resolve(o0, p.m_partId0, p.m_index0);
            ColliderEntry* b = Resolve(o1, p.m_partId1, p.m_index1);
            if (!a || !b || a == b) continue;
            const bool aFirst = a->id < b->id;
            ColliderEntry* low = aFirst ? a : b;
            ColliderEntry* high = aFirst ? b : a;
            contacts.push_back({PairKey(low->id, high->id), low, high, m, j, aFirst});
        }
    }

    // ---- trigger pairs: diff against the last step
    auto byKey = [](const auto& x, const auto& y) { return x.key < y.key; };
    std::stable_sort(overlaps.begin(), overlaps.end(), byKey);
    overlaps.erase(std::unique(overlaps.begin(), overlaps.end(), [](const auto& x, const auto& y) { return x.key == y.key; }),
                   overlaps.end());
    pairsNow.clear();
    triggerCalls.clear();
    size_t oldAt = 0;
    for (const OverlapRef& now : overlaps) {
        for (; oldAt < triggerPairs.size() && triggerPairs[oldAt].key < now.key; ++oldAt)
            if (triggerPairs[oldAt].announced)
                triggerCalls.push_back(CallFor(triggerPairs[oldAt], WorldState::EntryOf(triggerPairs[oldAt].trigger),
                                               WorldState::EntryOf(triggerPairs[oldAt].other), false));
        if (oldAt < triggerPairs.size() && triggerPairs[oldAt].key == now.key) {
            pairsNow.push_back(std::move(triggerPairs[oldAt++]));
            continue;
        }
        TriggerPair pair{now.key, Ref<Collider>(now.trigger->collider), Ref<Collider>(now.other->collider), false};
        triggerCalls.push_back(CallFor(pair, now.trigger, now.other, true));
        pairsNow.push_back(std::move(pair));
    }
    for (; oldAt < triggerPairs.size(); ++oldAt)
        if (triggerPairs[oldAt].announced)
            triggerCalls.push_back(CallFor(triggerPairs[oldAt], WorldState::EntryOf(triggerPairs[oldAt].trigger),
                                           WorldState::EntryOf(triggerPairs[oldAt].other), false));
    triggerPairs.swap(pairsNow);
    std::stable_partition(triggerCalls.begin(), triggerCalls.end(), [](const TriggerCall& c) { return !c.enter; });

    // ---- touching pairs: new ones become collision events with their contacts
    std::stable_sort(contacts.begin(), contacts.end(), byKey);
    touchingNow.clear();
    collisionEvents.clear();
    contactBuffer.clear();
    for (size_t first = 0; first < contacts.size();) {
        size_t last = first;
        while (last < contacts.size() && contacts[last].key == contacts[first].key) ++last;
        const ContactRef& head = contacts[first];
        touchingNow.push_back(head.key);
        if (!std::binary_search(touchingPairs.begin(), touchingPairs.end(), head.key)) {
            CollisionEvent event;
            event.a = head.a->collider;
            event.b = head.b->collider;
            event.aBodyObject = BodyObjectOf(*head.a);
            event.bBodyObject = BodyObjectOf(*head.b);
            event.first = static_cast<uint32_t>(contactBuffer.size());
            event.count = static_cast<uint32_t>(last - first);
            if (head.a->owner) event.velocityA = head.a->owner->stepStartVelocity;
            if (head.b->owner) event.velocityB = head.b->owner->stepStartVelocity;
            for (int side = 0; side < 2; ++side) {
                for (size_t k = first; k < last; ++k) {
                    const ContactRef& ref = contacts[k];
                    const btManifoldPoint& p = ref.manifold->getContactPoint(ref.point);
                    // Bullet's normal points from body 1 towards body 0.
                    const btVector3 towardsA = ref.aIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
                    const btVector3 normal = side == 0 ? towardsA : -towardsA;
                    ContactPoint point;
                    point.point = ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                    point.normal = ToGlm(normal);
                    point.separation = p.getDistance();
                    point.thisCollider = side == 0 ? ref.a->collider : ref.b->collider;
                    point.otherCollider = side == 0 ? ref.b->collider : ref.a->collider;
                    contactBuffer.push_back(point);
                    if (side == 0) event.impulseOnA += ToGlm(towardsA * p.getAppliedImpulse());
                }
            }
            collisionEvents.push_back(std::move(event));
        }
        first = last;
    }
    touchingPairs.swap(touchingNow);

    // ---- the hooks, over the snapshot taken above
    Delivering guard(delivering);
    for (const TriggerCall& call : triggerCalls) {
        if (call.enter) {
            auto at = std::lower_bound(triggerPairs.begin(), triggerPairs.end(), call.key,
                                       [](const TriggerPair& p, uint64_t key) { return p.key < key; });
            // Gone: a hook before this one took a collider of the pair out of the world.
            if (at == triggerPairs.end() || at->key != call.key || at->announced) continue;
            at->announced = true;
        }
        DeliverTrigger(call);
        DeliverOwedExits();
    }
    for (const CollisionEvent& event : collisionEvents) {
        Collider* a = event.a.Get();
        Collider* b = event.b.Get();
        if (!a || !b || !a->InWorld() || !b->InWorld()) continue;
        const std::span<const ContactPoint> all(contactBuffer.data() + event.first, 2 * event.count);
        Collision forA{b, &b->Owner(), b->AttachedBody(), a, all.first(event.count),
                       event.velocityB - event.velocityA, event.impulseOnA};
        auto hookA = [&forA](Component& c) { c.OnCollisionEnter(forA); };
        Notify(&a->Owner(), hookA);
        Notify(event.aBodyObject.Get(), hookA);
        Collision forB{a, &a->Owner(), a->AttachedBody(), b, all.last(event.count),
                       event.velocityA - event.velocityB, -event.impulseOnA};
        auto hookB = [&forB](Component& c) { c.OnCollisionEnter(forB); };
        Notify(&b->Owner(), hookB);
        Notify(event.bBodyObject.Get(), hookB);
        DeliverOwedExits();
    }
}

}  // namespace engine::physics_detail
