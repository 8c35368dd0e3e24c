/*
 * Draws the random part of the wait when Play is called, and looks the effect up again once the
 * wait is over.
 */
#include "hazards/ParticlesDelayed.h"

#include "engine/core/Random.h"

namespace hazards {

void ParticlesDelayed::Play() {
    StartRoutine(DelayedPlay(delay + engine::Random::Shared().Range(0.0f, random)));
}

engine::Routine ParticlesDelayed::DelayedPlay(float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (engine::ParticleSystem* effect = particles.Get()) effect->Play();
}

}  // namespace hazards
