/*
 * Runs the shake as a countdown: Shake() only refills ShakeElapsedTime, and Update turns what is
 * left into noise gains each frame.
 */
#include "template/SimpleCameraShake.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game_template {

void SimpleCameraShake::Reflect(engine::Reflector& r) {
    r.Field("ShakeDuration", ShakeDuration, {.tooltip = "seconds"});
    r.Field("ShakeAmplitude", ShakeAmplitude);
    r.Field("ShakeFrequency", ShakeFrequency);
    r.Field("ShakeElapsedTime", ShakeElapsedTime);
    r.Field("VirtualCamera", VirtualCamera);
    r.Method<&SimpleCameraShake::Shake>("Shake", this);
}

void SimpleCameraShake::Start() {
    if (engine::SceneObject* camera = VirtualCamera.Get())
        virtualCameraNoise = camera->GetComponentInChildren<engine::CameraNoise>(true);
}

// Sets the time and does not add to it: with a duration of 0.3 and 0.1 left, the result is 0.3,
// not 0.4.
void SimpleCameraShake::Shake() { ShakeElapsedTime = ShakeDuration; }

void SimpleCameraShake::Update() {
    if (engine::Input::KeyHeld(engine::Key::S)) Shake();
    engine::CameraNoise* noise = virtualCameraNoise.Get();
    if (!VirtualCamera.Get() || !noise) return;
    // With 0.25 left and frames of 0.1 s, three frames shake (0.25, 0.15, 0.05); the next finds
    // -0.05, stills the noise and resets the counter to 0.
    if (ShakeElapsedTime > 0.0f) {
        noise->amplitudeGain = ShakeAmplitude;
        noise->frequencyGain = ShakeFrequency;
        ShakeElapsedTime -= engine::Time::DeltaTime();
    } else {
        noise->amplitudeGain = 0.0f;
        ShakeElapsedTime = 0.0f;
    }
}

}  // namespace game_template
