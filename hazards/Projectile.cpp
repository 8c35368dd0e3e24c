/*
 * Takes a shell from launch to removal through two routines, the flight clock and the hit
 * reaction. Awake must have found the body before Initialize sets it moving, and the shell must
 * already face the way it is to fly. The first collision sets `used`, which turns away later
 * collisions and keeps the flight clock from removing a shell that has hit.
 */
#include "hazards/Projectile.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "template/ComponentExtensions.h"

namespace hazards {

void Projectile::Reflect(engine::Reflector& r) {
    r.Field("OnHitAction", OnHitAction);
    r.Field("lifetime", lifetime, {.tooltip = "seconds in flight without a hit, then it goes"});
}

void Projectile::Awake() { body = Owner().GetComponentInChildren<engine::PhysicsBody>(true); }

void Projectile::Initialize(ObjectRef shooterRoot, ObjectRef shooterOrigin, float speed, float removeAfter) {
    disableTime = removeAfter;
    root = std::move(shooterRoot);
    origin = std::move(shooterOrigin);
    used = false;
    if (engine::PhysicsBody* b = body.Get()) {
        b->SetUseGravity(false);
        b->SetVelocity(GetTransform().Forward() * speed);
    }
    // Initializing the shell again restarts its clock, so an earlier flight's timeout cannot cut
    // the new one short.
    StopRoutine(flight);
    flight = StartRoutine(Flight(lifetime));
}

void Projectile::DestroyObject() { GetScene().Destroy(Owner()); }

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    if (used) return;
    used = true;
    StopRoutine(flight);
    if (engine::PhysicsBody* b = body.Get()) b->SetUseGravity(true);
    // The first contact, as the hit surface sees it: the normal points out of it, at the shell.
    glm::vec3 point = GetTransform().Position();
    // These stand in when the collision lists no contacts: the shell's own position and a normal
    // straight up.
    glm::vec3 normal(0.0f, 1.0f, 0.0f);
    if (!collision.contacts.empty()) {
        point = collision.contacts[0].point;
        normal = collision.contacts[0].normal;
    }
    StartRoutine(Hit(ObjectRef(collision.object), point, normal));
}

engine::Routine Projectile::Flight(float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (!used) DestroyObject();
}

engine::Routine Projectile::Hit(ObjectRef target, glm::vec3 point, glm::vec3 normal) {
    TriggerableAction* action = OnHitAction.Get();
    if (!action) {
        engine::Log::Error(DisplayText() + ": no OnHitAction; the projectile stays where it hit");
        co_return;
    }
    co_await action->TriggerAsync(root, origin, std::move(target), ContactData(point, normal));
    // The delay counts from here: a reaction of 3 seconds with a disableTime of 2 removes the
    // shell about 5 seconds after the hit.
    game_template::Invoke(*this, [this] { DestroyObject(); }, disableTime);
}

}  // namespace hazards
