// Collider: the shape of a scene object in the physics world. A solid collider is something
// bodies bump into; a trigger collider (isTrigger) is a volume that reports bodies entering
// and leaving it. Colliders on an object with a PhysicsBody, or on its children without a body
// of their own, move with that body; the others are static world (roads, walls, props).
//
// Frame moments: joins the world when enabled, leaves it when disabled or destroyed (then
// every trigger and collision pair it is part of reports its exit, at once). Gameplay moving
// the object moves the collider at the next physics step. Its components get
// OnTriggerEnter/Exit and OnCollisionEnter/Stay/Exit after each physics step (see PhysicsWorld).
//
// Shapes follow the object's scale. `center` is an offset in the object's local space.
// `material` says how the surface slides and bounces (none: PhysicsMaterial::Default()); it is
// read at every contact, so a new material or new values count from the next step.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class btCollisionShape;

namespace engine {

class PhysicsBody;
class PhysicsMaterial;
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
    // Null: the default material. The material must outlive the collider.
    const PhysicsMaterial* Material() const { return material; }
    void SetMaterial(const PhysicsMaterial* value) { material = value; }
    // The material contacts use: Material(), or the default one.
    const PhysicsMaterial& SurfaceMaterial() const;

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
    virtual std::shared_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) = 0;
    // Reports and repairs bad authored values; runs when the collider joins the world.
    virtual void Validate() {}
    // Subclasses call this after changing a shape field: the world rebuilds the shape.
    void ShapeChanged();
    // For shapes made from data that can change under them (a mesh asset): the world asks
    // ShapeOutdated before every step and rebuilds the shape when it says so.
    void WatchShape() { watched = true; }
    virtual bool ShapeOutdated() const { return false; }

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldState;

    // The shape for `scale`, rebuilt when the scale or a shape field changed. The shape it
    // replaces stays alive until ReleaseRetiredShape, once Bullet no longer points at it.
    btCollisionShape* ShapeFor(const glm::vec3& scale);
    void ReleaseRetiredShape();

    bool isTrigger = false;
    glm::vec3 center{0.0f};
    const PhysicsMaterial* material = nullptr;
    bool watched = false;

    PhysicsWorld* world = nullptr;
    physics_detail::ColliderEntry* entry = nullptr;
    std::shared_ptr<btCollisionShape> shape;
    std::shared_ptr<btCollisionShape> retiredShape;
    glm::vec3 shapeScale{0.0f};
    bool shapeStale = true;
};

}  // namespace engine
