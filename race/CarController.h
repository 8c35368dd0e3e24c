// CarController: the one component that moves a car, the player's and every opponent's
// alike. It sits on the car's root next to its PhysicsBody (gravity off, rotation locked: the
// controller applies its own gravity and turns only the visual model) and drives on the
// controls its driver writes every frame.
//
// Frame moments:
//   created      gravity 30, boost 1, Reset()
//   first frame  notes whether the car is the player's; makes its two frames of reference
//   physics step steers the velocity towards the steering angle, drives along the model's
//                heading, damps, pulls "down" along its own frame of reference; on the
//                ground or in the air (flight modes, stunts: CarFlight.cpp)
//   every frame  turns the visual model to face the direction of travel
//   collides     landing impact; a collision (its first step and every later one) never
//                costs the car speed, nor turns it into a climb steeper than a ramp's
//   trigger      "FullFlight", "FallingFlight", "NoFlight" switch the flight modes
//   destroyed    destroys its frames of reference
// Routines (boosts, timed rotations) run on this component and end with the car.
//
// Units: metres, seconds, degrees; speeds in metres a second.
#pragma once

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldLabel.h"
#include "hazards/CarInterface.h"
#include "race/CarVisuals.h"

namespace race {

class CameraController;
class PlayerDriver;

class CarController : public engine::Component, public hazards::CarInterface {
public:
    DOWNRUSH_TYPE(CarController)

    // Every car held still (its velocity zeroed every physics step), or let go. The race holds
    // them while a level is set up and when a race ends, and lets go when the race starts.
    static void HoldAll(bool held) { limitVelocity = held; }
    static bool AllHeld() { return limitVelocity; }

    // Authored: the car's parts.
    engine::Ref<engine::SceneObject> carVisuals;        // root of the visual model; its +z is the drive direction
    engine::Ref<engine::WorldLabel> carPositionLabel;   // the race position above the car
    engine::Ref<engine::SceneObject> carVisualsAnchor;  // child of the model the timed rotation turns
    std::vector<engine::Ref<engine::TrailRenderer>> trailRenderers;  // cleared on Reset
    engine::Ref<engine::SceneObject> wings;             // shown in the flight modes
    engine::Ref<engine::ParticleSystem> smoke;          // played at a knock-out
    engine::Ref<engine::ParticleSystem> impact;         // a landing from a fast fall
    engine::Ref<engine::ParticleSystem> speedLines;     // the player's car only
    engine::Ref<engine::SceneObject> AISeparator;       // active on opponents only
    engine::Ref<engine::SceneObject> crownPosition;     // where the leader's crown sits

    // Authored: tuning.
    // Left out of content, a value is 0 (the car template sets them all).
    float maxTurn = 0.0f;             // steering angle at full stick, degrees
    float groundMaxTurnSpeed = 0.0f;  // how fast the angle follows the stick on the ground, degrees a second
    float airTurnSpeed = 0.0f;        // the same in the air
    float gDrag = 0.0f;               // velocity damping on the ground, per second
    float aDrag = 0.0f;               // velocity damping in the air, per second
    float gravity = 30.0f;            // the car's own gravity, m/s²
    float acceleration = 0.0f;        // drive acceleration, m/s²
    float maxSpeed = 0.0f;            // where the acceleration curve ends; scales camera shake
    engine::AnimationCurve accelerationCurve;  // drive factor by speed fraction 0..1
    float airAcceleration = 0.0f;     // factor on the boost drive in the air
    engine::LayerMask groundLayers = engine::LayerBit(8);  // what counts as ground: the Ground layer
    float floorCheckDistance = 0.0f;  // length scale of the ground test, metres (0: no ground-height factor)
    // Read by the tuning panel only.
    float sideAcceleration = 0.0f;
    float maxRotation = 0.0f;
    float minRotationSpeed = 0.0f;
    float maxRotationSpeed = 0.0f;
    float airControl = 0.0f;
    glm::vec3 groundDrag{0.0f};
    glm::vec3 airDrag{0.0f};
    float lookAheadTime = 0.0f;

    // State the car's physics keeps; drivers go through the operations below.
    float currentAngle = 0.0f;  // steering angle about the frame's up, from its forward, degrees
    float currentVelocity = 0.0f;  // speed at the end of the last physics step
    glm::vec3 lastVelocity{0.0f};  // velocity at the end of the last physics step
    bool grounded = false;
    float groundedProgress = 0.0f;  // ground-test hit distance / floorCheckDistance; 0 when nothing was hit
    bool fullFlightMode = false;
    bool fallingFlightMode = false;
    bool showImpact = false;     // armed by a fast fall, spent by the landing impact
    bool playerCar = false;
    bool rotationMode = false;   // a stunt is running
    glm::vec3 rotationVector{0.0f};  // stunt axis and rate, degrees per unit of totalRotation
    float totalRotation = 0.0f;      // seconds of holding during the stunt, counted as turns
    bool manualRotationActive = false;  // the player holds the screen
    engine::Ref<race::CarVisuals> carVisualsController;  // the worn model's effects

    engine::PhysicsBody* body();
    engine::SceneObject* CarVisuals() const { return carVisuals.Get(); }
    race::CarVisuals* CarVisualsController() const { return carVisualsController.Get(); }
    engine::ParticleSystem* Smoke() const { return smoke.Get(); }
    engine::ParticleSystem* Impact() const { return impact.Get(); }
    engine::ParticleSystem* SpeedLines() const { return speedLines.Get(); }
    engine::SceneObject* CrownPosition() const { return crownPosition.Get(); }
    engine::SceneObject* CurrentFrameOfReference() const { return currentFrameOfReference.Get(); }
    engine::SceneObject* DesiredFrameOfReference() const { return desiredFrameOfReference.Get(); }
    // Whether a zone tilts the car's "down" (on a wall, round a loop), or it is still turning
    // back upright: the road is not below it then, and its drivers leave the stick alone.
    bool FrameTilted() const;

    // Puts the car back at the start: (0, 0, 2), still, upright, no flight or stunt, its
    // frames of reference level and its steering angle straight ahead; not DNF.
    void Reset();

    // What a driver writes every frame: the stick (x steers, −1 left .. 1 right; y pitches in
    // the flight modes), whether the screen is held (the stunt spin), the boost drive's factor.
    void SetControls(float x, float y) { controls = {x, y}; }
    void SetControls(const glm::vec2& values) { controls = values; }
    glm::vec2 Controls() const { return controls; }
    void SetManualRotationActive(bool value) { manualRotationActive = value; }
    void SetBoost(float value) { boost = value; }
    float BoostValue() const { return boost; }

    // Did not finish: knocked out, or dropped out of the ranking.
    bool DNF() const { return dnf; }
    // Knocked out (KnockOut) and not revived since.
    bool KnockedOut() const { return knockedOut; }
    // Knocked out of the race: no boost drive, smoke, the model stops following the velocity
    // and its exhausts and turbo go out, this component stops (no more physics step of its
    // own) and the engine's gravity takes the body; DNF. With `spin` ≠ 0 the model also
    // tumbles about the world z at `spin` × a rate drawn from 720..1440 degrees a second
    // (drawn only when the car wears a model).
    void KnockOut(float spin = 0.0f);
    // The knock-out's tumble ends; the model stays turned as it is.
    void StopTumbling();
    // Out of the ranking without a knock-out (an opponent fallen into a game-over net: its
    // driver stops, the car falls on).
    void DropOut() { dnf = true; }
    // Racing again after a knock-out: boosts and timed rotations undone (StopBoostsAndRotations),
    // smoke stopped, boost drive 1, the model follows the velocity, the physics runs on the
    // car's own gravity; not DNF. Where the car stands is the caller's (Reset, the grid).
    void Revive();
    // The current frame turns towards `rotation` (world) at 90 degrees a second.
    void SetFrameOfReference(const glm::quat& rotation);
    void CreateFramesOfReference();
    // The model switcher hands over each model it puts on; its turbo starts off.
    void SetCarVisualsController(race::CarVisuals* visuals);
    void SetCarPosition(std::string_view position);
    void DisableAISeparator();
    void DisableRotations() { disabled = true; }
    void EnableRotations() { disabled = false; }

    // The velocity := velocity + `velocity`, at once (explosions).
    void AddVelocity(const glm::vec3& velocity) override;
    // `duration` seconds of boost drive at `value`; several may run at once, each restoring
    // what it found. On the player's car: a medium haptic pulse and the close camera.
    void Boost(float duration, float value);
    // Ends every boost and timed rotation at once and undoes what they changed: turbo off, the
    // model's anchor upright, the player's camera back to its regular framing. (The boost
    // drive's factor is the driver's to set.)
    void StopBoostsAndRotations();
    // On the player's car, not flying: starts a stunt about `rotation` (Euler degrees, only
    // its direction counts). Otherwise turns the model's anchor through `rotation` over
    // `duration` seconds and back upright.
    void Rotate(const glm::vec3& rotation, float duration);

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    // The halves of the physics step (CarController.cpp and CarFlight.cpp).
    void GroundTest();
    void HeadVelocity();
    void GroundBranch();
    void AirBranch();
    void LandStunt();
    void SetWingsTowards(float scale);
    void KeepSpeed(const engine::Collision& collision);
    // The effects (CarEffects.cpp).
    void UpdateSpeedLines();
    void UpdateTrails(bool wasGrounded);
    void ResetEffects();
    void PlayImpact();
    void SetTurbo(bool value);
    void SetExhausts(bool value);
    void RestartExhausts();

    PlayerDriver* Driver() const;
    CameraController* RaceCamera() const;
    engine::Routine BoostRoutine(float duration, float boostValue);
    engine::Routine TimedRotation(glm::vec3 rotation, float duration);

    static inline bool limitVelocity = false;  // every car held (HoldAll)

    engine::Ref<engine::SceneObject> currentFrameOfReference;
    engine::Ref<engine::SceneObject> desiredFrameOfReference;
    engine::Ref<engine::PhysicsBody> bodyCache;
    glm::vec2 controls{0.0f};
    float boost = 1.0f;     // factor of the boost drive
    bool disabled = false;  // the model stops following the velocity
    bool dnf = false;       // did not finish
    bool knockedOut = false;
};

}  // namespace race
