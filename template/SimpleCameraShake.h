// SimpleCameraShake: a short shake of the camera, the one in the scene (a singleton). Shake()
// turns the noise stage of the camera rig's virtual camera up to `ShakeAmplitude` and
// `ShakeFrequency` for `ShakeDuration` seconds of game time (slow motion slows it too); the
// noise then drops to still. Each Shake() restarts the full duration. On a desktop, holding S
// keeps shaking, for trying the values out.
//
// `VirtualCamera` is the rig object the camera sits in; its noise stage (a CameraNoise on it
// or under it) is found on the first frame. Without either it does nothing.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/render/CameraNoise.h"
#include "template/Singleton.h"

namespace game_template {

class SimpleCameraShake : public Singleton<SimpleCameraShake> {
public:
    DOWNRUSH_TYPE(SimpleCameraShake)
    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void Update() override;

    void Shake();

    float ShakeDuration = 0.3f;
    float ShakeAmplitude = 1.2f;
    float ShakeFrequency = 2.0f;
    float ShakeElapsedTime = 0.0f;  // shake time left
    engine::Ref<engine::SceneObject> VirtualCamera;
    engine::Ref<engine::CameraNoise> virtualCameraNoise;
};

}  // namespace game_template
