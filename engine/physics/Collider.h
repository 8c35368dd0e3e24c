// Collider: the shape of a scene object in the physics world. A solid collider is something
// bodies bump into; a trigger collider (isTrigger) is a volume that reports bodies entering
// and leaving it. Colliders on an object with a PhysicsBody, or on its children without a body
// of their own, move with that body; the others are static world (roads, walls, props).
//
// Frame moments: joins the world when enabled, leaves it when disabled or destroyed (a trigger
// then reports exits to everything still inside it, at once). Gameplay moving the object moves
// the collider at the next physics step. Its components get OnTriggerEnter/Exit and
// OnCollisionEnter after each physics step (see PhysicsWorld).
//
// Shapes follow the object's scale. `center` is an offset in the object's local space.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class btCollisionShape;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderEntry;
struct WorldState;
}

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    glm::vec3 Center() const { return center; }
    void SetCenter(const glm::vec3& value);

    // The body this collider moves with, or null while it is static world or not in a world.
    PhysicsBody* AttachedBody() const;
    // Whether it is in the physics world now (enabled on an active object).
    bool InWorld() const { return entry != nullptr; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape at `scale` (the object's lossy scale), about the collider's own origin; the
    // collider keeps it while it is in use.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) = 0;
    // Reports and repairs bad authored values; runs when the collider joins the world.
    virtual void Validate() {}
    // Subclasses call this after changing a shape field: the world rebuilds the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldState;

    // The shape for `scale`, rebuilt when the scale or a shape field changed. The shape it
    // replaces stays alive until ReleaseRetiredShape, once Bullet no longer points at it.
    btCollisionShape* ShapeFor(const glm::vec3& scale);
    void ReleaseRetiredShape();

    bool isTrigger = false;
    glm::vec3 center{0.0f};

    PhysicsWorld* world = nullptr;
    physics_detail::ColliderEntry* entry = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> retiredShape;
    glm::vec3 shapeScale{0.0f};
    bool shapeStale = true;
};

}  // namespace engine
