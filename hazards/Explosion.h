// Explosion: a blast on the course (an explosive barrel, a mine). Explode plays its visuals,
// hides its icon (the barrel or marker shown before the blast) and pushes every physics body
// within `radius` with a radial force of `power` newtons for one 0.02 s step, however slowed the
// step is (thrown upwards: the force's centre sits 5 m below the blast). Cars within a third of the radius are also thrown — mostly sideways and up,
// by up to power / 50 metres a second, less the farther they are — and the opponents among
// them are knocked out; the player's car is only thrown. Loose props it hits shrink away and go
// 2.5 + 2.5 seconds later (ExplosionScaleDownAndCleanup).
//
// A car thrown is logged: "Hitting car: <car> with force: (x, y, z) Diff: <metres> Force
// Amount: <1 − distance / radius>".
//
// When it acts: only on Explode (an ExplosionTrigger, or an authored event), any number of
// times. Each body is pushed once per blast, however many colliders it has in the radius;
// colliders without a body on their own object (a car's trigger, a static barrel) are passed by.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/render/ParticleSystem.h"

namespace hazards {

class Explosion : public engine::Component {
public:
    DOWNRUSH_TYPE(Explosion)

    static constexpr float UpwardsModifier = 5.0f;  // metres below the blast the push comes from
    static constexpr float CleanupDelay = 2.5f;     // seconds before a prop it hit starts to shrink
    static constexpr float CleanupDuration = 2.5f;  // seconds the shrinking takes

    engine::Ref<engine::ParticleSystem> explosionVisuals;
    engine::Ref<engine::SceneObject> icon;
    float radius = 0.0f;  // metres
    float power = 0.0f;

    void Explode();

    // What a car `diff` away from the blast (car minus blast) is thrown with: a velocity
    // change, metres a second; zero at a third of the radius and beyond.
    glm::vec3 CarThrow(const glm::vec3& diff) const;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace hazards
