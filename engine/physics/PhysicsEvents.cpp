// After each step: which trigger pairs began or ended to overlap (or were crossed within the
// step) and which colliders began, went on or ended to touch, read from Bullet's contact
// manifolds and the trigger sweeps; then the hooks, over a snapshot.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/WorldInternals.h"

namespace engine::physics_detail {
namespace {

// A key's two ids: (trigger, other) for trigger pairs, (lower id, higher id) for touching pairs.
uint32_t FirstId(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t SecondId(uint64_t key) { return static_cast<uint32_t>(key); }

auto ByKey = [](const auto& x, const auto& y) { return x.key < y.key; };
auto SameKey = [](const auto& x, const auto& y) { return x.key == y.key; };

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

void DeliverTriggerHook(const TriggerCall& call, bool enter) {
    Collider* trigger = call.trigger.Get();
    Collider* other = call.other.Get();
    if (!trigger || !other) return;
    auto about = [enter](Collider& collider) {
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

glm::vec3 VelocityOf(const Collider& collider) {
    const PhysicsBody* body = collider.AttachedBody();
    return body ? body->Velocity() : glm::vec3(0.0f);
}

// The end of a touch: no contacts left, the sides' velocities as they are now.
void DeliverCollisionExit(const TriggerCall& call) {
    Collider* a = call.trigger.Get();
    Collider* b = call.other.Get();
    if (!a || !b) return;
    const glm::vec3 va = VelocityOf(*a), vb = VelocityOf(*b);
    const Collision forA{b, &b->Owner(), b->AttachedBody(), a, {}, vb - va, glm::vec3(0.0f)};
    auto hookA = [&forA](Component& c) { c.OnCollisionExit(forA); };
    Notify(&a->Owner(), hookA);
    Notify(call.triggerBodyObject.Get(), hookA);
    const Collision forB{a, &a->Owner(), a->AttachedBody(), b, {}, va - vb, glm::vec3(0.0f)};
    auto hookB = [&forB](Component& c) { c.OnCollisionExit(forB); };
    Notify(&b->Owner(), hookB);
    Notify(call.otherBodyObject.Get(), hookB);
}

void DeliverCall(const TriggerCall& call) {
    switch (call.kind) {
        case TriggerCall::Enter: DeliverTriggerHook(call, true); break;
        case TriggerCall::Exit: DeliverTriggerHook(call, false); break;
        case TriggerCall::Crossing: break;  // its two halves are delivered by the step
        case TriggerCall::CollisionExit: DeliverCollisionExit(call); break;
    }
}

TriggerCall CallFor(const Ref<Collider>& first, const Ref<Collider>& second, const ColliderEntry* firstEntry,
                    const ColliderEntry* secondEntry, uint64_t key, TriggerCall::Kind kind) {
    TriggerCall call;
    call.trigger = first;
    call.other = second;
    if (firstEntry) call.triggerBodyObject = BodyObjectOf(*firstEntry);
    if (secondEntry) call.otherBodyObject = BodyObjectOf(*secondEntry);
    call.key = key;
    call.kind = kind;
    return call;
}

TriggerCall CallFor(const TriggerPair& pair, TriggerCall::Kind kind) {
    return CallFor(pair.trigger, pair.other, WorldState::EntryOf(pair.trigger), WorldState::EntryOf(pair.other),
                   pair.key, kind);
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

ColliderEntry* WorldState::ColliderById(uint32_t id) const {
    auto at = std::lower_bound(colliders.begin(), colliders.end(), id,
                               [](const auto& entry, uint32_t wanted) { return entry->id < wanted; });
    return at != colliders.end() && (*at)->id == id && (*at)->collider ? at->get() : nullptr;
}

void WorldState::Deliver(std::vector<TriggerCall> calls) {
    owedExits.insert(owedExits.end(), std::make_move_iterator(calls.begin()), std::make_move_iterator(calls.end()));
    if (!delivering) DeliverOwedExits();
}

void WorldState::DeliverOwedExits() {
    if (owedExits.empty()) return;
    Delivering guard(delivering);
    for (size_t i = 0; i < owedExits.size(); ++i) {
        const TriggerCall call = owedExits[i];  // a copy: hooks may owe more exits
        DeliverCall(call);
    }
    owedExits.clear();
}

std::vector<TriggerCall> WorldState::DropPairsOf(const ColliderEntry& entry) {
    std::vector<TriggerCall> exits;
    const uint32_t id = entry.id;
    auto involves = [id](uint64_t key) { return FirstId(key) == id || SecondId(key) == id; };
    for (const TriggerPair& pair : triggerPairs)
        if (involves(pair.key) && pair.announced) exits.push_back(CallFor(pair, TriggerCall::Exit));
    std::erase_if(triggerPairs, [&](const TriggerPair& pair) { return involves(pair.key); });
    for (uint64_t key : touchingPairs) {
        if (!involves(key)) continue;
        // The other side is still in the world.
        const ColliderEntry* low = FirstId(key) == id ? &entry : ColliderById(FirstId(key));
        const ColliderEntry* high = SecondId(key) == id ? &entry : ColliderById(SecondId(key));
        if (!low || !high) continue;
        exits.push_back(CallFor(Ref<Collider>(low->collider), Ref<Collider>(high->collider), low, high, key,
                                TriggerCall::CollisionExit));
    }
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
            // Contacts kept ahead of a touch (within Bullet's margin) are not a touch yet.
            if (p.getDistance() > ContactSlop) continue;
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
    std::stable_sort(overlaps.begin(), overlaps.end(), ByKey);
    overlaps.erase(std::unique(overlaps.begin(), overlaps.end(), SameKey), overlaps.end());
    pairsNow.clear();
    triggerCalls.clear();
    size_t oldAt = 0;
    for (const OverlapRef& now : overlaps) {
        for (; oldAt < triggerPairs.size() && triggerPairs[oldAt].key < now.key; ++oldAt)
            if (triggerPairs[oldAt].announced) triggerCalls.push_back(CallFor(triggerPairs[oldAt], TriggerCall::Exit));
        if (oldAt < triggerPairs.size() && triggerPairs[oldAt].key == now.key) {
            pairsNow.push_back(std::move(triggerPairs[oldAt++]));
            continue;
        }
        TriggerPair pair{now.key, Ref<Collider>(now.trigger->collider), Ref<Collider>(now.other->collider), false};
        triggerCalls.push_back(CallFor(pair.trigger, pair.other, now.trigger, now.other, now.key, TriggerCall::Enter));
        pairsNow.push_back(std::move(pair));
    }
    for (; oldAt < triggerPairs.size(); ++oldAt)
        if (triggerPairs[oldAt].announced) triggerCalls.push_back(CallFor(triggerPairs[oldAt], TriggerCall::Exit));
    // Crossed within the step: neither the step's start (the old pairs) nor its end (the pairs
    // now) had the body inside.
    for (const OverlapRef& crossed : crossings) {
        auto inside = [&crossed](const std::vector<TriggerPair>& pairs) {
            return std::binary_search(pairs.begin(), pairs.end(), crossed, ByKey);
        };
        if (inside(triggerPairs) || inside(pairsNow)) continue;
        triggerCalls.push_back(CallFor(Ref<Collider>(crossed.trigger->collider), Ref<Collider>(crossed.other->collider),
                                       crossed.trigger, crossed.other, crossed.key, TriggerCall::Crossing));
    }
    triggerPairs.swap(pairsNow);
    std::stable_partition(triggerCalls.begin(), triggerCalls.end(),
                          [](const TriggerCall& c) { return c.kind == TriggerCall::Exit; });

    // ---- touching pairs: each pair touching now is an enter or a stay, with its contacts;
    // each pair of the last step not touching now is an exit
    std::stable_sort(contacts.begin(), contacts.end(), ByKey);
    touchingNow.clear();
    collisionEvents.clear();
    contactBuffer.clear();
    for (size_t first = 0; first < contacts.size();) {
        size_t last = first;
        while (last < contacts.size() && contacts[last].key == contacts[first].key) ++last;
        const ContactRef& head = contacts[first];
        touchingNow.push_back(head.key);
        CollisionEvent event;
        event.key = head.key;
        event.enter = !std::binary_search(touchingPairs.begin(), touchingPairs.end(), head.key);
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
        collisionEvents.push_back(event);
        first = last;
    }
    partedPairs.clear();
    std::set_difference(touchingPairs.begin(), touchingPairs.end(), touchingNow.begin(), touchingNow.end(),
                        std::back_inserter(partedPairs));
    const size_t exitsFrom = triggerCalls.size();
    for (uint64_t key : partedPairs) {
        const ColliderEntry* low = ColliderById(FirstId(key));
        const ColliderEntry* high = ColliderById(SecondId(key));
        if (low && high)
            triggerCalls.push_back(CallFor(Ref<Collider>(low->collider), Ref<Collider>(high->collider), low, high, key,
                                           TriggerCall::CollisionExit));
    }
    touchingPairs.swap(touchingNow);

    // ---- the hooks, over the snapshot taken above
    Delivering guard(delivering);
    for (size_t i = 0; i < exitsFrom; ++i) {
        const TriggerCall& call = triggerCalls[i];
        if (call.kind == TriggerCall::Enter || call.kind == TriggerCall::Crossing) {
            if (call.kind == TriggerCall::Enter) {
                auto at = std::lower_bound(triggerPairs.begin(), triggerPairs.end(), call.key,
                                           [](const TriggerPair& p, uint64_t key) { return p.key < key; });
                // Gone: a hook before this one took a collider of the pair out of the world.
                if (at == triggerPairs.end() || at->key != call.key || at->announced) continue;
                at->announced = true;
            } else if (!EntryOf(call.trigger) || !EntryOf(call.other)) {
                continue;
            }
            DeliverTriggerHook(call, true);
            DeliverOwedExits();
            // A crossing is over as soon as it began: its exit follows, whatever the enter did.
            if (call.kind == TriggerCall::Crossing) DeliverTriggerHook(call, false);
        } else {
            DeliverCall(call);
        }
        DeliverOwedExits();
    }
    // Parted pairs are no longer among the touching ones, so a hook taking one of their
    // colliders out of the world owes nothing for them: this is their one exit.
    for (size_t i = exitsFrom; i < triggerCalls.size(); ++i) {
        DeliverCall(triggerCalls[i]);
        DeliverOwedExits();
    }
    for (const CollisionEvent& event : collisionEvents) {
        // By ids: a pair whose collider left the world (or whose touch ended) since is skipped.
        if (!std::binary_search(touchingPairs.begin(), touchingPairs.end(), event.key)) continue;
        ColliderEntry* ea = ColliderById(FirstId(event.key));
        ColliderEntry* eb = ColliderById(SecondId(event.key));
        if (!ea || !eb) continue;
        Collider* a = ea->collider;
        Collider* b = eb->collider;
        const std::span<const ContactPoint> all(contactBuffer.data() + event.first, 2 * event.count);
        const Collision forA{b, &b->Owner(), b->AttachedBody(), a, all.first(event.count),
                             event.velocityB - event.velocityA, event.impulseOnA};
        const Collision forB{a, &a->Owner(), a->AttachedBody(), b, all.last(event.count),
                             event.velocityA - event.velocityB, -event.impulseOnA};
        SceneObject* aBody = BodyObjectOf(*ea);
        SceneObject* bBody = BodyObjectOf(*eb);
        void (Component::*hook)(const Collision&) = event.enter ? &Component::OnCollisionEnter : &Component::OnCollisionStay;
        auto hookA = [&forA, hook](Component& c) { (c.*hook)(forA); };
        auto hookB = [&forB, hook](Component& c) { (c.*hook)(forB); };
        Notify(&a->Owner(), hookA);
        Notify(aBody, hookA);
        Notify(&b->Owner(), hookB);
        Notify(bBody, hookB);
        DeliverOwedExits();
    }
}

}  // namespace engine::physics_detail
