// CameraController: the race camera. After every frame's updates it places the camera behind
// and above the followed car, aims it at a point ahead of the car, shakes it with the car's
// speed and with short impacts, and blends between two authored framings: regular, and close
// (while the player boosts). Where the followed car's frame of reference is tilted (on a wall,
// round a loop) the framing tilts with it. For a cinematic moment its aim can swing to another
// object and back.
//
// Frame moments:
//   created          copies the regular framing into the current one; registers itself in
//                    Modules under CameraController (the cars write its shake and boost) and
//                    under hazards::RaceCameraInterface (the props swing its aim)
//   after updates    places and aims the camera (LateUpdate)
// Framing blends run in game time, aim blends in real time (they keep their pace in slow
// motion); both are routines of this component.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "hazards/RaceCameraInterface.h"

namespace race {

class CarController;

class CameraController : public engine::Component, public hazards::RaceCameraInterface {
public:
    DOWNRUSH_TYPE(CameraController)

    // Authored. Positions: y = height above the car, z = offset along its forward axis (x is
    // unused). Aims: y = height, z = distance ahead, in world axes. Fields of view: vertical
    // degrees.
    engine::Ref<engine::Camera> camera;
    glm::vec3 regularPosition{0.0f, 6.0f, -10.0f};
    glm::vec3 regularLookAtOffset{0.0f, 1.0f, 12.0f};
    float regularFOV = 60.0f;
    glm::vec3 closePosition{0.0f, 4.5f, -7.5f};
    glm::vec3 closeLookAtOffset{0.0f, 1.0f, 10.0f};
    float closeFOV = 70.0f;

    engine::Ref<engine::PhysicsBody> follow;
    glm::vec3 currentOffset{0.0f};
    glm::vec3 currentLookAt{0.0f};
    float currentFOV = 0.0f;
    float shakeStrength = 0.0f;  // written every physics step by the player's car
    float boost = 1.0f;          // shake multiplier: 2 while the player boosts
    float shortShake = 0.0f;
    float shortTime = 0.0f;      // seconds left of the short shake

    void SetFollow(engine::PhysicsBody* body) { follow = body; }
    void SetShakeStrength(float value) { shakeStrength = value; }
    void SetBoost(float value) { boost = value; }
    // Blend to a framing over `duration` seconds of game time (0 or less: at once); it replaces
    // a framing blend still running.
    void GoToRegularPosition(float duration);
    void GoToClosePosition(float duration);
    // A later call replaces an earlier one.
    void ShortShake(float shortStrength, float time) override;
    // Swings the aim to `target` over `duration` real seconds and holds it on the last point
    // blended; an empty target swings it back to the car and releases it. A duration of 0 or
    // less jumps straight to the end.
    void SetOverrideLookAt(engine::SceneObject* target, float duration) override;
    // A prop's close-up draws with this field of view (degrees) instead of the framing's; 0
    // or less: the framing's again.
    void SetOverrideFieldOfView(float degrees) override { overrideFOV = degrees; }

    bool OverridingLookAt() const { return overridingLookAt; }
    glm::vec3 CurrentLookAtPosition() const { return currentLookAtPosition; }
    glm::vec3 OverrideLookAtPosition() const { return overrideLookAtPosition; }
    // The shake's own generator: camera shake depends on the frame rate, so it must not draw
    // from the shared gameplay generator.
    engine::Random& ShakeRandom() { return shakeRandom; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Routine FramingBlend(glm::vec3 offset, glm::vec3 lookAt, float fov, float duration);
    engine::Routine AimBlend(float duration);
    // The followed car's frame of reference when it is tilted; null when upright (or no car).
    const glm::quat* TiltedFrame(const engine::PhysicsBody& body);

    bool overridingLookAt = false;
    engine::Ref<engine::SceneObject> overrideLookAt;
    glm::vec3 currentLookAtPosition{0.0f};
    glm::vec3 overrideLookAtPosition{0.0f};
    float overrideFOV = 0.0f;
    engine::Random shakeRandom{1};
    engine::RoutineId framingBlend;
    engine::Ref<CarController> followedCar;
    glm::quat tilt{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace race
