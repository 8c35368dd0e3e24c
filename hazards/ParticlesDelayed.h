// ParticlesDelayed: a particle effect that plays a moment after it is asked to — `delay` plus
// up to `random` seconds (game time; one draw from the shared generator per start), so a row of
// confetti bursts goes off in a ripple rather than all at once. Each start waits on its own:
// started twice, it plays twice.
//
// When it acts: when created it finds the particle effect on its own object; Play (or a
// ParticlesTrigger) starts a wait, a routine of this component.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/render/ParticleSystem.h"

namespace hazards {

class ParticlesDelayed : public engine::Component {
public:
    DOWNRUSH_TYPE(ParticlesDelayed)

    float delay = 0.0f;   // seconds
    float random = 0.0f;  // seconds, drawn from [0, random] on top of the delay

    void Play();

    void Reflect(engine::Reflector& r) override {
        r.Field("delay", delay);
        r.Field("random", random);
        r.Method<&ParticlesDelayed::Play>("Play", this);
    }
    void Awake() override { particles = Owner().GetComponent<engine::ParticleSystem>(); }

private:
    engine::Routine DelayedPlay(float seconds);

    engine::Ref<engine::ParticleSystem> particles;
};

}  // namespace hazards
