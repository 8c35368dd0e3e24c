/*
 * Picks one velocity entry per collision and adds it to the body's own.
 */
#include "hazards/AddVelocityOnCollision.h"

#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"

namespace hazards {

void AddVelocityOnCollision::OnCollisionEnter(const engine::Collision&) {
    const int32_t k = engine::Random::Shared().Range(0, static_cast<int32_t>(velocity.size()));
    // With an empty list no index passes, so nothing is read.
    if (k < 0 || static_cast<size_t>(k) >= velocity.size()) return;
    if (auto* body = Owner().GetComponent<engine::PhysicsBody>()) body->SetVelocity(body->Velocity() + velocity[k]);
}

}  // namespace hazards
