#include "race/CameraController.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "race/CarController.h"
#include "race/CarMath.h"
#include "toolkit/Modules.h"

namespace race {

void CameraController::Reflect(engine::Reflector& r) {
    r.Field("camera", camera);
    r.Field("regularPosition", regularPosition, {.tooltip = "y: height above the car, z: along its forward axis"});
    r.Field("regularLookAtOffset", regularLookAtOffset, {.tooltip = "y: height, z: distance ahead"});
    r.Field("regularFOV", regularFOV, {.tooltip = "vertical degrees"});
    r.Field("closePosition", closePosition);
    r.Field("closeLookAtOffset", closeLookAtOffset);
    r.Field("closeFOV", closeFOV);
}

void CameraController::Awake() {
    currentOffset = regularPosition;
    currentLookAt = regularLookAtOffset;
    currentFOV = regularFOV;
    toolkit::Modules::Register<CameraController>(this);
    toolkit::Modules::Register<hazards::RaceCameraInterface>(this);
}

void CameraController::GoToRegularPosition(float duration) {
    // A new framing replaces one still blending (two at once would pull against each other).
    StopRoutine(framingBlend);
    framingBlend = StartRoutine(FramingBlend(regularPosition, regularLookAtOffset, regularFOV, duration));
}

void CameraController::GoToClosePosition(float duration) {
    StopRoutine(framingBlend);
    framingBlend = StartRoutine(FramingBlend(closePosition, closeLookAtOffset, closeFOV, duration));
}

// Replaces a short shake still running; strengths do not add up.
void CameraController::ShortShake(float shortStrength, float time) {
    shortShake = shortStrength;
    shortTime = time;
}

void CameraController::SetOverrideLookAt(engine::SceneObject* target, float duration) {
    overrideLookAt = target;
    StartRoutine(AimBlend(duration));
}

engine::Routine CameraController::FramingBlend(glm::vec3 offset, glm::vec3 lookAt, float fov, float duration) {
    // Each frame moves the rest of the way by the share of time gone: it eases out and lands
    // on the target in the frame the time runs out. No time at all: straight there.
    if (duration <= 0.0f) {
        currentOffset = offset;
        currentLookAt = lookAt;
        currentFOV = fov;
    }
    float timer = 0.0f;
    while (timer < duration) {
        // Each mix starts from the value already reached, so the steps compound: going from 0 to
        // 100 in four equal frames gives 25, 62.5, about 90.6 and 100.
        timer += engine::Time::DeltaTime();
        const float t = std::min(timer / duration, 1.0f);
        currentOffset = glm::mix(currentOffset, offset, t);
        currentLookAt = glm::mix(currentLookAt, lookAt, t);
        currentFOV = glm::mix(currentFOV, fov, t);
        co_await engine::NextFrame{};
    }
}

engine::Routine CameraController::AimBlend(float duration) {
    overridingLookAt = true;
    const glm::vec3 start = overrideLookAt ? currentLookAtPosition : overrideLookAtPosition;
    float timer = 0.0f;
    if (duration <= 0.0f) {
        // Nothing to blend: aim at the end point at once.
        if (overrideLookAt) overrideLookAtPosition = overrideLookAt->GetTransform().Position();
    }
    while (timer < duration) {
        timer += engine::Time::UnscaledDeltaTime();
        const float t = std::min(timer / duration, 1.0f);
        if (overrideLookAt)
            overrideLookAtPosition = glm::mix(currentLookAtPosition, overrideLookAt->GetTransform().Position(), t);
        else
            overrideLookAtPosition = glm::mix(start, currentLookAtPosition, t);
        co_await engine::NextFrame{};
    }
    if (!overrideLookAt) overridingLookAt = false;
}

const glm::quat* CameraController::TiltedFrame(const engine::PhysicsBody& body) {
    if (followedCar.Get() == nullptr || &followedCar->Owner() != &body.Owner())
        followedCar = body.Owner().GetComponent<CarController>();
    const CarController* car = followedCar.Get();
    const engine::SceneObject* frame = car ? car->CurrentFrameOfReference() : nullptr;
    if (!frame) return nullptr;
    tilt = frame->GetTransform().Rotation();
    return IsUpright(tilt) ? nullptr : &tilt;
}

void CameraController::LateUpdate() {
    engine::PhysicsBody* body = follow.Get();
    engine::Camera* cam = camera.Get();
    if (!body || !cam) return;

    // Follow the car where it is drawn (between physics poses), so it does not judder.
    const glm::mat4 drawn = engine::PhysicsWorld::Of(GetScene()).RenderMatrix(body->Owner());
    const glm::vec3 p{drawn[3]};
    const glm::vec3 carForward = NormalizedOrZero(glm::vec3(drawn[2]));
    const glm::vec3 carUp = NormalizedOrZero(glm::vec3(drawn[1]));

    // On a wall, in a loop, the car's frame of reference is tilted: the framing tilts with it,
    // so the camera stays behind and "above" the car, inside the loop.
    glm::vec3 rigUp = GetTransform().Up(), ahead{0.0f, 0.0f, 1.0f}, lookUp = carUp, forward = carForward;
    glm::vec3 aimUp{0.0f, 1.0f, 0.0f};
    if (const glm::quat* frame = TiltedFrame(*body)) {
        rigUp = *frame * rigUp;
        forward = *frame * carForward;
        aimUp = *frame * aimUp;
        ahead = *frame * ahead;
        lookUp = *frame * carUp;
    }

    engine::Transform& t = cam->GetTransform();
    glm::vec3 position = p + rigUp * currentOffset.y + forward * currentOffset.z;
    position += shakeRandom.InsideUnitSphere() * shakeStrength * boost;
    currentLookAtPosition = p + aimUp * currentLookAt.y + ahead * currentLookAt.z;

    shortTime -= engine::Time::DeltaTime();
    if (shortTime < 0.0f) shortShake = 0.0f;

    const glm::vec3 aim = overridingLookAt ? overrideLookAtPosition : currentLookAtPosition;
    t.SetPositionAndRotation(position, LookRotationOr(t.Rotation(), aim - position, lookUp));
    cam->fieldOfView = overrideFOV > 0.0f ? overrideFOV : currentFOV;
    t.SetPosition(position + shakeRandom.InsideUnitSphere() * (shakeStrength + shortShake) * boost);
}

}  // namespace race
