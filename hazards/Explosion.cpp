/*
 * Gathers the colliders around the blast first, then handles them in one pass: a body gets the
 * radial push and after it, by what its object carries, either the car treatment or the cleanup
 * component. CarThrow is plain arithmetic on radius and power. Explode repeats its distance test,
 * so the throw, the log line and Kill all stop at the same range.
 */
#include "hazards/Explosion.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "hazards/CarInterface.h"
#include "hazards/ExplosionScaleDownAndCleanup.h"
#include "hazards/OpponentInterface.h"

namespace hazards {
namespace {

std::string VectorText(const glm::vec3& v) {
    return "(" + engine::ShortestFloatText(v.x) + ", " + engine::ShortestFloatText(v.y) + ", " +
           engine::ShortestFloatText(v.z) + ")";
}

}  // namespace

void Explosion::Reflect(engine::Reflector& r) {
    r.Field("explosionVisuals", explosionVisuals);
    r.Field("icon", icon, {.tooltip = "shown until the blast"});
    r.Field("radius", radius, {.tooltip = "metres; cars within a third of it are thrown"});
    r.Field("power", power);
    r.Method<&Explosion::Explode>("Explode", this);
}

glm::vec3 Explosion::CarThrow(const glm::vec3& diff) const {
    const float d = glm::length(diff);
    // Written as a negated less-than so that a distance that is no number also gives no throw, and
    // a radius of 0 returns before the division by it below.
    if (!(d < radius / 3.0f)) return glm::vec3(0.0f);
    // Mostly sideways (x × 10) and up (+10), hardly along the course (z / 10).
    const glm::vec3 v(diff.x * 10.0f, diff.y + 10.0f, diff.z / 10.0f);
    // Normalizing leaves v only its direction, so the speed comes from the falloff: power 500,
    // radius 10 and a car 2 m away give 500 × 0.8 / 50 = 8 metres a second.
    return glm::normalize(v) * power * (1.0f - d / radius) / 50.0f;
}

void Explosion::Explode() {
    if (engine::ParticleSystem* visuals = explosionVisuals.Get()) visuals->Play();
    if (engine::SceneObject* marker = icon.Get()) marker->SetActive(false);

    const glm::vec3 c = GetTransform().Position();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(GetScene());
    // Kept as refs because the pass below calls into cars and adds components; a collider gone by
    // its turn reads as null and is skipped.
    std::vector<engine::Ref<engine::Collider>> hit;
    for (engine::Collider* collider : world.OverlapSphere(c, radius)) hit.emplace_back(collider);
    std::vector<const engine::PhysicsBody*> pushed;
    for (const engine::Ref<engine::Collider>& entry : hit) {
        engine::Collider* collider = entry.Get();
        if (!collider) continue;
        engine::SceneObject& object = collider->Owner();
        engine::PhysicsBody* body = object.GetComponent<engine::PhysicsBody>();
        if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        // A push of `power` newtons over one step of the game's own length, whatever the step
        // is now: the blast's slow motion (which shortens the step) must not soften it.
        body->AddExplosionForce(power * engine::Time::DefaultFixedStep, c, radius, UpwardsModifier,
                                engine::ForceMode::Impulse);

        if (auto* car = object.GetComponent<CarInterface>()) {
            const glm::vec3 diff = object.GetTransform().Position() - c;
            const float d = glm::length(diff);
            // From here outwards a car keeps just the radial push, without log line or Kill; with
            // a radius of 9 that begins at 3 m.
            if (!(d < radius / 3.0f)) continue;
            const glm::vec3 force = CarThrow(diff);
            const float amount = 1.0f - d / radius;
            // The interface itself may not be a component, so the log can fall back on the
            // object's name.
            const auto* carComponent = dynamic_cast<const engine::Component*>(car);
            engine::Log::Info("Hitting car: " + (carComponent ? carComponent->DisplayText() : object.Name()) +
                              " with force: " + VectorText(force) + " Diff: " + engine::ShortestFloatText(d) +
                              " Force Amount: " + engine::ShortestFloatText(amount));
            car->AddVelocity(force);
            if (auto* opponent = object.GetComponent<OpponentInterface>(); opponent && !opponent->Disabled())
                opponent->Kill(diff);
        } else {
            object.AddComponent<ExplosionScaleDownAndCleanup>()->Activate(CleanupDelay, CleanupDuration);
        }
    }
}

}  // namespace hazards
