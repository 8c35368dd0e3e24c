#include "engine/render/CameraNoise.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float TwoPi = 6.2831853f;

// Two sines a channel at rates that never line up, so the wobble does not visibly repeat;
// each channel has phases of its own so the axes move apart. Within -1..1.
float Wobble(float phase, float offset) {
    return 0.6f * std::sin(TwoPi * (phase + offset)) + 0.4f * std::sin(TwoPi * (2.31f * phase + 1.7f * offset));
}

}  // namespace

void CameraNoise::Reflect(Reflector& r) {
    r.Field("amplitudeGain", amplitudeGain);
    r.Field("frequencyGain", frequencyGain);
    r.Field("positionAmplitude", positionAmplitude, {.tooltip = "metres at amplitude gain 1"});
    r.Field("rotationAmplitude", rotationAmplitude, {.tooltip = "degrees at amplitude gain 1"});
    r.Field("frequency", frequency, {.tooltip = "wobbles a second at frequency gain 1"});
}

void CameraNoise::Awake() {
    restPosition = Owner().GetTransform().LocalPosition();
    restRotation = Owner().GetTransform().LocalRotation();
}

glm::vec3 CameraNoise::PositionAt(float at) const {
    return positionAmplitude * glm::vec3(Wobble(at, 0.0f), Wobble(at, 0.37f), Wobble(at, 0.71f));
}

glm::vec3 CameraNoise::AnglesAt(float at) const {
    return rotationAmplitude * glm::vec3(Wobble(at, 0.13f), Wobble(at, 0.52f), 0.5f * Wobble(at, 0.89f));
}

void CameraNoise::LateUpdate() {
    Transform& lens = Owner().GetTransform();
    if (amplitudeGain == 0.0f) {
        lens.SetLocalPosition(restPosition);
        lens.SetLocalRotation(restRotation);
        return;
    }
    // Wrapped at 1000 wobbles, where both sines come round whole, so the phase keeps its
    // precision through a long session.
    phase = std::fmod(phase + Time::DeltaTime() * frequency * frequencyGain, 1000.0f);
    lens.SetLocalPosition(restPosition + amplitudeGain * PositionAt(phase));
    lens.SetLocalRotation(restRotation * Transform::Euler(amplitudeGain * AnglesAt(phase)));
}

}  // namespace engine
