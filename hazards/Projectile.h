// Projectile: a shell fired by the projectile action. It flies straight along its +z without
// gravity until it first touches something; then it drops under gravity, runs its hit reaction
// (OnHitAction) with the shooter as root, what it hit as target and [contact point, contact
// normal] as extraData, and goes disableTime seconds after the reaction has ended. Later
// touches are ignored: one shell, one hit.
//
// A shell that hits nothing goes after `lifetime` seconds in flight; one fired in a chunk also
// goes with the chunk (Spawning.h), so no shell outlives its course.
//
// Frame moments: created — finds its body (the first PhysicsBody on it or below it);
// Initialize — gravity off, the velocity set, the flight's clock started; first collision —
// the hit routine. Its routines run on this component, in game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/physics/PhysicsBody.h"
#include "hazards/IProjectile.h"
#include "hazards/TriggerableAction.h"

namespace hazards {

class Projectile : public engine::Component, public IProjectile {
public:
    DOWNRUSH_TYPE(Projectile)

    static constexpr float DefaultLifetime = 10.0f;  // seconds: far beyond any shot on a course

    engine::Ref<TriggerableAction> OnHitAction;  // authored; required
    float lifetime = DefaultLifetime;            // authored: seconds in flight without a hit

    engine::Ref<engine::PhysicsBody> body;
    float disableTime = 0.0f;
    ObjectRef root;
    ObjectRef origin;
    bool used = false;  // it has hit something

    void Initialize(ObjectRef shooterRoot, ObjectRef shooterOrigin, float speed, float removeAfter) override;
    void DestroyObject();

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Flight(float seconds);
    engine::Routine Hit(ObjectRef target, glm::vec3 point, glm::vec3 normal);

    engine::RoutineId flight;
};

}  // namespace hazards
