// EffectsZone: a trigger volume of the course that acts on the physics bodies inside it. It
// pushes them with a constant acceleration (`zoneForce`, in world, zone or body axes); it can
// tilt a car's frame of reference to the zone's own rotation while the car is inside, so the
// car drives on a wall, round a loop or along a bank (its frame turns there at 90 degrees a
// second); and when a car leaves it, it can start a barrel roll: a hold-to-spin stunt on the
// player's car, a timed roll of an opponent's model.
//
// Frame moments:
//   trigger enter  the body joins the pushed ones (once); a CustomGravity is noted; a car's
//                  frame turns towards the zone's rotation (overrideFrameOfReference)
//   trigger exit   the body leaves the list; a CustomGravity loses what the zone gave it; a
//                  car's frame goes back to upright — or, while it is still inside other
//                  tilting zones, to the one it entered last — and a barrel roll starts
//   physics step   every body inside is pushed; bodies destroyed or gone from the world
//                  inside the zone are dropped (they leave without an exit)
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/physics/PhysicsBody.h"
#include "race/CustomGravity.h"
#include "race/ForceRelation.h"

namespace race {

class CarController;

class EffectsZone : public engine::Component {
public:
    DOWNRUSH_TYPE(EffectsZone)

    static constexpr float SecondsPerBarrelRoll = 0.65f;

    // Authored.
    glm::vec3 zoneForce{0.0f};                   // acceleration, m/s²
    ForceRelation forceRelation = ForceRelation::Body;
    bool overrideFrameOfReference = false;
    int32_t barrelRotations = 0;                 // whole rolls started on leaving; the sign turns them

    // State: what is inside.
    std::vector<engine::Ref<engine::PhysicsBody>> affectedRbs;
    std::vector<engine::Ref<CustomGravity>> affecedCustomGravities;

    // The acceleration a body inside gets, in world axes.
    glm::vec3 ForceOn(const engine::PhysicsBody& body) const;

    void Reflect(engine::Reflector& r) override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Untilt(CarController& car);
};

}  // namespace race
