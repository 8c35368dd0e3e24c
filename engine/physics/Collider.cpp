/*
 * Keeps a collider's place in the physics world and its cached Bullet shape in step with its
 * settings. Enabling joins the world; disabling or destruction leaves it, guarded by world and
 * entry both being set. A changed shape field marks the cache stale and notifies the world, and
 * ShapeFor builds the new shape when asked for one.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldInternals.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (world && entry) world->RemoveCollider(*this);
}

void Collider::SetTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    // A solid turning into a trigger (or back) is a different thing to the world: it leaves,
    // with its exits, and joins again.
    if (world && entry) {
        // Held locally so that adding again does not depend on what removal does to the world
        // member.
        PhysicsWorld* w = world;
        w->RemoveCollider(*this);
        w->AddCollider(*this);
    }
}

void Collider::SetCenter(const glm::vec3& value) {
    center = value;
    ShapeChanged();
}

PhysicsBody* Collider::AttachedBody() const { return entry && entry->owner ? entry->owner->body : nullptr; }

const PhysicsMaterial& Collider::SurfaceMaterial() const { return material ? *material : PhysicsMaterial::Default(); }

void Collider::Reflect(Reflector& r) {
    r.Field("isTrigger", isTrigger);
    r.Field("center", center);
    r.Field("material", material);
}

void Collider::OnEnable() { PhysicsWorld::Of(GetScene()).AddCollider(*this); }

void Collider::OnDisable() {
    if (world && entry) world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    // Set even outside a world, so the next ShapeFor call rebuilds.
    shapeStale = true;
    if (world && entry) world->RefreshColliderShape(*this);
}

btCollisionShape* Collider::ShapeFor(const glm::vec3& scale) {
    if (!shape || shapeStale || scale != shapeScale) {
        // One retired shape is held at a time: a second rebuild before ReleaseRetiredShape lets go
        // of the earlier one.
        retiredShape = std::move(shape);
        shape = CreateShape(scale);
        shapeScale = scale;
        shapeStale = false;
    }
    return shape.get();
}

void Collider::ReleaseRetiredShape() { retiredShape.reset(); }

}  // namespace engine
