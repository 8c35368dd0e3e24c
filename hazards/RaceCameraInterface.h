// RaceCameraInterface: the race camera as the props see it — an aim that swings to a prop and
// back, a short shake, a field of view to narrow for a close-up. The race camera
// (race::CameraController) registers itself under it in the module registry
// (toolkit::Modules::Get<RaceCameraInterface>()); a scene without one has no camera effects.
#pragma once

namespace engine {
class SceneObject;
}

namespace hazards {

class RaceCameraInterface {
public:
    virtual ~RaceCameraInterface() = default;
    // Swings the aim to `target` over `duration` real seconds and holds it there; an empty
    // target swings it back to the car and lets go. 0 seconds: at once.
    virtual void SetOverrideLookAt(engine::SceneObject* target, float duration) = 0;
    // A short extra shake of `strength` for `time` seconds.
    virtual void ShortShake(float strength, float time) = 0;
    // Draws with this vertical field of view (degrees) instead of its own, for a close-up;
    // 0 or less: its own again.
    virtual void SetOverrideFieldOfView(float degrees) = 0;
};

}  // namespace hazards
