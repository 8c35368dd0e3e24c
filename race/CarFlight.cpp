// The air half of CarController: the air branch of the physics step with its two flight
// modes, the flight-mode triggers, stunts and their landing, timed rotations, boosts and
// collisions that keep the car's speed.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsBody.h"
#include "race/CameraController.h"
#include "race/CarController.h"
#include "race/CarMath.h"
#include "race/CarSounds.h"
#include "race/ModelLayer.h"
#include "race/PlayerDriver.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/Modules.h"

namespace race {

using engine::ForceMode;

namespace {

// The stick in a flight mode: sideways and up/down degrees of the flight path, roughly.
glm::vec2 FlightInput(const glm::vec2& controls, bool fullFlight) {
    if (fullFlight) return {controls.x * 45.0f, std::clamp(controls.y * 30.0f, -25.0f, 15.0f)};
    return {controls.x * 25.0f, std::clamp(controls.y * 60.0f, -60.0f, -15.0f)};
}

}  // namespace

void CarController::AirBranch() {
    engine::PhysicsBody& b = *body();
    const float dt = engine::Time::DeltaTime();
    b.AddForce(carVisuals->GetTransform().Forward() * acceleration * airAcceleration * boost,
               ForceMode::Acceleration);
    b.SetVelocity(b.Velocity() * (1.0f - std::clamp(dt * aDrag, 0.0f, 1.0f)));

    if (fullFlightMode || fallingFlightMode) {
        if (wings) wings->SetActive(true);
        SetWingsTowards(1.0f);
        // The course runs along +z: the stick steers the flight path sideways and up or down
        // while the speed of the last step carries on. Speed 0 stays 0 (nothing to steer).
        const glm::vec2 input = FlightInput(controls, fullFlightMode);
        b.SetVelocity(NormalizedOrZero({input.x, input.y, currentVelocity}) * currentVelocity);
        return;
    }
    SetWingsTowards(0.0f);
    if (wings && glm::dot(wings->GetTransform().LocalScale(), wings->GetTransform().LocalScale()) < 0.001f)
        wings->SetActive(false);
    b.AddForce(-currentFrameOfReference->GetTransform().Up() * gravity, ForceMode::Acceleration);
}

void CarController::OnTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& zone = other.Owner();
    auto leaveStunt = [this] {
        totalRotation = 0.0f;
        rotationMode = false;
    };
    if (zone.CompareTag("FullFlight")) {
        fullFlightMode = true;
        RestartExhausts();
        leaveStunt();
    }
    if (zone.CompareTag("FallingFlight")) {
        fallingFlightMode = true;
        RestartExhausts();
        leaveStunt();
    }
    if (zone.CompareTag("NoFlight")) {
        fullFlightMode = false;
        fallingFlightMode = false;
        SetExhausts(true);
        leaveStunt();
    }
}

void CarController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.object && collision.object->Layer() == GroundLayer && showImpact) {
        PlayImpact();
        showImpact = false;
        fullFlightMode = false;
        fallingFlightMode = false;
    }
    KeepSpeed(collision);
}

void CarController::OnCollisionStay(const engine::Collision& collision) {
    // Scraping along a wall with the stick into it is one long collision: every step the
    // heading turns the car into the wall and the contact takes that part away.
    KeepSpeed(collision);
}

namespace {
// The steepest surface a contact may lift a car's kept speed onto: 35°, above any ramp's.
constexpr float DrivableSlopeCos = 0.819f;
}  // namespace

void CarController::KeepSpeed(const engine::Collision& collision) {
    // Collisions turn a car but never cost it speed: what the contact left is aimed on at the
    // speed of the last step. But a contact may not turn that speed upwards beyond what the
    // car was already climbing, nor downwards beyond what it was already falling, unless it is
    // a surface the car can drive along (a ramp, a slope): a snag that stopped the car and left
    // it a little lift would otherwise be a launch at full speed, and a block met head-on that
    // left it a little fall a dive through the road. When nothing but lift or fall is left, the
    // contact's own outcome stands.
    // A knocked-out car (component disabled) is coasting to a stop and is left to it; a car
    // at rest (held on the grid) stays at rest: there is no direction to keep the speed along.
    engine::PhysicsBody* b = body();
    if (!b || !Enabled()) return;
    const glm::vec3 v = b->Velocity();
    if (glm::length(v) >= currentVelocity) return;
    // "Up" is the one the zones ask for: round a loop taken fast the car's frame lags behind
    // the deck, which would make every contact with it look like a wall.
    const glm::vec3 up = desiredFrameOfReference ? desiredFrameOfReference->GetTransform().Up() : glm::vec3(0, 1, 0);
    const float climbing = glm::dot(lastVelocity, up);
    float allowedRise = std::max(climbing, 0.0f);
    float allowedFall = std::max(-climbing, 0.0f);
    for (const engine::ContactPoint& contact : collision.contacts) {
        const float into = glm::dot(lastVelocity, contact.normal);
        if (into >= 0.0f || glm::dot(contact.normal, up) < DrivableSlopeCos) continue;
        const glm::vec3 along = NormalizedOrZero(lastVelocity - into * contact.normal) * currentVelocity;
        allowedRise = std::max(allowedRise, glm::dot(along, up));
        allowedFall = std::max(allowedFall, -glm::dot(along, up));
    }
    glm::vec3 kept = NormalizedOrZero(v) * currentVelocity;
    const float rise = glm::dot(kept, up);
    const float allowed = rise > 0.0f ? allowedRise : -allowedFall;
    if (std::abs(rise) > std::abs(allowed)) {
        const glm::vec3 level = kept - rise * up;
        if (glm::length(level) <= 0.05f * currentVelocity) return;
        const float levelSpeed = std::sqrt(std::max(currentVelocity * currentVelocity - allowed * allowed, 0.0f));
        kept = NormalizedOrZero(level) * levelSpeed + up * allowed;
    }
    b->SetVelocity(kept);
}

void CarController::Rotate(const glm::vec3& rotation, float duration) {
    if (playerCar && !fullFlightMode && !fallingFlightMode) {
        engine::Log::Info("Rotation Mode = true");
        rotationMode = true;
        rotationVector = NormalizedOrZero(rotation) * 360.0f;
        return;
    }
    StartRoutine(TimedRotation(rotation, duration));
}

void CarController::LandStunt() {
    engine::Log::Info("Rotation Mode = false");
    // How far the last turn got: near a whole turn the car lands on its wheels.
    const float f = totalRotation - std::trunc(totalRotation);
    if (f > 0.15f && f < 0.85f) {
        if (PlayerDriver* driver = Driver()) driver->Kill();
    } else if (totalRotation > 1.5f) {
        const float n = std::round(totalRotation);
        Boost(n, std::sqrt(n) + 1.0f);
    }
    totalRotation = 0.0f;
    rotationMode = false;
    rotationVector = glm::vec3(0.0f);
}

void CarController::Boost(float duration, float value) {
    StartRoutine(BoostRoutine(duration, value));
    if (!playerCar) return;
    if (toolkit::HapticInterface* haptic = toolkit::Modules::Haptic()) haptic->Medium();
    CarSounds::Play("boost");
}

void CarController::StopBoostsAndRotations() {
    StopAllRoutines();
    SetTurbo(false);
    if (carVisualsAnchor) carVisualsAnchor->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (playerCar)
        if (CameraController* camera = RaceCamera()) {
            camera->GoToRegularPosition(0.0f);
            camera->boost = 1.0f;
        }
}

engine::Routine CarController::BoostRoutine(float duration, float boostValue) {
    float timer = 0.0f;
    const float saved = boost;
    SetTurbo(true);
    if (playerCar)
        if (CameraController* camera = RaceCamera()) {
            camera->GoToClosePosition(0.5f);
            camera->boost = 2.0f;
        }
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        boost = boostValue;
        co_await engine::NextFrame{};
    }
    boost = saved;
    if (playerCar)
        if (CameraController* camera = RaceCamera()) {
            camera->GoToRegularPosition(1.0f);
            camera->boost = 1.0f;
        }
    SetTurbo(false);
}

engine::Routine CarController::TimedRotation(glm::vec3 rotation, float duration) {
    float timer = 0.0f;
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        if (carVisualsAnchor)
            carVisualsAnchor->GetTransform().SetLocalEulerAngles(rotation * std::min(timer / duration, 1.0f));
        co_await engine::NextFrame{};
    }
    if (carVisualsAnchor) carVisualsAnchor->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace race
