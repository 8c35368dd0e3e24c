/*
 * Plays and stops a car model's particle effects through one helper that works on a whole list; no
 * on or off state is kept, so the last call decides.
 */
#include "race/CarVisuals.h"

#include "engine/core/Reflector.h"

namespace race {
namespace {

void Switch(const std::vector<engine::Ref<engine::ParticleSystem>>& effects, bool on) {
    for (const auto& effect : effects) {
        // An unset entry is skipped, so the rest of the list still switches.
        if (!effect) continue;
        if (on)
            effect->Play();
        else
            effect->Stop();
    }
}

}  // namespace

void CarVisuals::Reflect(engine::Reflector& r) {
    r.Field("carStorageId", carStorageId);
    r.Field("body", body);
    r.Field("wheels", wheels);
    r.Field("exhausts", exhausts);
    r.Field("turbos", turbos);
}

void CarVisuals::SetTurbo(bool value) {
    Switch(exhausts, !value);
    Switch(turbos, value);
}

void CarVisuals::SetExhaust(bool value) { Switch(exhausts, value); }

void CarVisuals::DisableParticles() {
    Switch(exhausts, false);
    Switch(turbos, false);
}

}  // namespace race
