// The driving half of CarController: set-up, the physics step with its ground branch, and the
// model facing the direction of travel. The air branch, flight modes, stunts, boosts and
// collisions are in CarFlight.cpp.
#include "race/CarController.h"
#include "race/RaceTally.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "parameters_editor/ConfiguratorAttributes.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "race/CameraController.h"
#include "race/CarMath.h"
#include "race/PlayerDriver.h"
#include "race/RandomRotator.h"
#include "toolkit/Modules.h"

namespace race {

using engine::ForceMode;

namespace {

// The tuning panel's rows for the car, in declaration order.
using parameters_editor::FloatFromConfiguratorAttribute;
using parameters_editor::SliderFloatFromConfiguratorAttribute;
using parameters_editor::Vector3FromConfiguratorAttribute;
// Reflect hands out the addresses of these rows, so they sit at namespace scope, where they
// outlive every call to it.
const FloatFromConfiguratorAttribute accelerationRow{"Forward Acceleration"};
const FloatFromConfiguratorAttribute sideAccelerationRow{"Side Acceleration"};
const FloatFromConfiguratorAttribute maxSpeedRow{"Max Speed"};
const FloatFromConfiguratorAttribute maxRotationRow{"Max Rotation"};
const FloatFromConfiguratorAttribute minRotationSpeedRow{"Min Rotation Speed"};
const FloatFromConfiguratorAttribute maxRotationSpeedRow{"Max Rotation Speed"};
const SliderFloatFromConfiguratorAttribute airControlRow{"Air Control", 0.0f, 1.0f};
const SliderFloatFromConfiguratorAttribute airAccelerationRow{"Air Acceleration", 0.0f, 1.0f};
const Vector3FromConfiguratorAttribute groundDragRow{"Ground Drag XYZ"};
const Vector3FromConfiguratorAttribute airDragRow{"Air Drag XYZ"};
const FloatFromConfiguratorAttribute lookAheadTimeRow{"Camera LookAhead Time"};

}  // namespace

void CarController::Reflect(engine::Reflector& r) {
    r.Field("carVisuals", carVisuals);
    r.Field("carPositionLabel", carPositionLabel);
    r.Field("carVisualsAnchor", carVisualsAnchor);
    r.Field("trailRenderers", trailRenderers);
    r.Field("maxTurn", maxTurn, {.tooltip = "degrees at full stick"});
    r.Field("groundMaxTurnSpeed", groundMaxTurnSpeed, {.tooltip = "degrees a second"});
    r.Field("airTurnSpeed", airTurnSpeed, {.tooltip = "degrees a second"});
    r.Field("gDrag", gDrag, {.tooltip = "per second, on the ground"});
    r.Field("aDrag", aDrag, {.tooltip = "per second, in the air"});
    r.Field("gravity", gravity, {.tooltip = "m/s²"});
    r.Field("wings", wings);
    r.Field("carVisualsController", carVisualsController);
    r.Field("acceleration", acceleration, {.tooltip = "m/s²", .attributes = {&accelerationRow}});
    r.Field("sideAcceleration", sideAcceleration, {.attributes = {&sideAccelerationRow}});
    r.Field("maxSpeed", maxSpeed, {.tooltip = "m/s", .attributes = {&maxSpeedRow}});
    r.Field("maxRotation", maxRotation, {.attributes = {&maxRotationRow}});
    r.Field("minRotationSpeed", minRotationSpeed, {.attributes = {&minRotationSpeedRow}});
    r.Field("maxRotationSpeed", maxRotationSpeed, {.attributes = {&maxRotationSpeedRow}});
    r.Field("airControl", airControl, {.tooltip = "0..1", .attributes = {&airControlRow}});
    r.Field("accelerationCurve", accelerationCurve);
    r.Field("airAcceleration", airAcceleration, {.attributes = {&airAccelerationRow}});
    r.Field("groundDrag", groundDrag, {.attributes = {&groundDragRow}});
    r.Field("airDrag", airDrag, {.attributes = {&airDragRow}});
    r.Field("lookAheadTime", lookAheadTime, {.tooltip = "seconds", .attributes = {&lookAheadTimeRow}});
    r.Field("groundLayers", groundLayers, {.tooltip = "bit n set: layer n is ground"});
    r.Field("floorCheckDistance", floorCheckDistance, {.tooltip = "metres"});
    r.Field("smoke", smoke);
    r.Field("impact", impact);
    r.Field("speedLines", speedLines);
    r.Field("AISeparator", AISeparator);
    r.Field("crownPosition", crownPosition);
}

// Looks the body up on first use and again whenever the cached reference is empty. The result can
// be null: FixedUpdate tests it before the step, and HeadVelocity and GroundBranch dereference it
// on the strength of that test.
engine::PhysicsBody* CarController::body() {
    if (!bodyCache) bodyCache = Owner().GetComponent<engine::PhysicsBody>();
    return bodyCache.Get();
}

PlayerDriver* CarController::Driver() const { return Owner().GetComponent<PlayerDriver>(); }

CameraController* CarController::RaceCamera() const { return toolkit::Modules::Get<CameraController>(); }

// Gravity becomes 30 here whatever the field held before. Reset runs before Start has made the
// frames of reference, which is why it tests each one for null.
void CarController::Awake() {
    gravity = 30.0f;
    boost = 1.0f;
    Reset();
}

// Leaves the boost factor, the knocked-out flag and the enabled state alone; a knocked-out car
// gets those back through Revive.
void CarController::Reset() {
    dnf = false;
    GetTransform().SetPositionAndRotation({0.0f, 0.0f, 2.0f}, glm::quat(1, 0, 0, 0));
    if (carVisuals) carVisuals->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (engine::PhysicsBody* b = body()) b->SetVelocity(glm::vec3(0.0f));
    rotationMode = false;
    fullFlightMode = false;
    fallingFlightMode = false;
    totalRotation = 0.0f;
    // A car placed on the grid starts level and straight: a race that ended inside a tilt zone
    // (the car destroyed or moved without leaving it) must not tilt the next one's gravity, and
    // the last race's speed must not come back at the first bump.
    currentAngle = 0.0f;
    currentVelocity = 0.0f;
    lastVelocity = glm::vec3(0.0f);
    showImpact = false;
    // Both frames are levelled together. With only the desired one set, the current frame would
    // turn back at 90 degrees a second, so a car last seen upside down would start with two
    // seconds of tilted gravity.
    for (const auto& frame : {currentFrameOfReference, desiredFrameOfReference})
        if (frame) frame->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    ResetEffects();
}

void CarController::KnockOut(float spin) {
    // Counted before dnf is set below, so a second knock-out, or one after DropOut, adds nothing
    // to the tally.
    if (RaceTally* tally = CurrentTally(); tally && !dnf) ++tally->knockOuts;
    boost = 0.0f;
    if (smoke) smoke->Play();
    DisableRotations();
    if (carVisualsController) carVisualsController->DisableParticles();
    // The spin scales the drawn rate: 0.5 gives 360 to 720 degrees a second, and a negative value
    // tumbles the other way.
    if (spin != 0.0f && carVisuals)
        carVisuals->AddComponent<RandomRotator>()->Rotation({0.0f, 0.0f, spin * engine::Random::Shared().Range(720.0f, 1440.0f)});
    // With the component off, FixedUpdate no longer applies the car's own pull, so the engine's
    // gravity is switched on below to keep the wreck falling. Revive swaps the two back.
    SetEnabled(false);
    dnf = true;
    knockedOut = true;
    if (engine::PhysicsBody* b = body()) b->SetUseGravity(true);
}

void CarController::StopTumbling() {
    if (!carVisuals) return;
    if (auto* rotator = carVisuals->GetComponent<RandomRotator>()) GetScene().Destroy(*rotator);
}

// Running boosts end first, so none of them can later put back an old factor over the 1 set here.
// A tumble is not ended here; that is StopTumbling's job.
void CarController::Revive() {
    StopBoostsAndRotations();
    if (smoke) smoke->Stop();
    boost = 1.0f;
    EnableRotations();
    SetEnabled(true);
    dnf = false;
    knockedOut = false;
    if (engine::PhysicsBody* b = body()) b->SetUseGravity(false);
}

// Frames that already exist are reused and only levelled, so a repeated call creates no second
// pair.
void CarController::CreateFramesOfReference() {
    auto make = [this](engine::Ref<engine::SceneObject>& frame, const char* name) {
        if (!frame) frame = &GetScene().CreateObject(name);
        frame->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        frame->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    };
    make(desiredFrameOfReference, "DesiredFrameOfReference");
    make(currentFrameOfReference, "CurrentFrameOfReference");
}

// Only the desired frame jumps to the new rotation; FixedUpdate brings the current one after it.
// Before Start there is no frame and the call does nothing.
void CarController::SetFrameOfReference(const glm::quat& rotation) {
    if (desiredFrameOfReference) desiredFrameOfReference->GetTransform().SetRotation(rotation);
}

// Both frames count because they tilt at different times: on entering a zone the desired frame
// tilts first, and on leaving it the current one stays tilted until it has turned back.
bool CarController::FrameTilted() const {
    for (const auto& frame : {currentFrameOfReference, desiredFrameOfReference})
        if (frame && !IsUpright(frame->GetTransform().Rotation())) return true;
    return false;
}

// A PlayerDriver on the same object is what marks the player's car, so it has to be there by the
// first frame; the answer is not looked up again.
void CarController::Start() {
    playerCar = Driver() != nullptr;
    CreateFramesOfReference();
}

// The frames are scene objects created by this component, so it removes them itself.
void CarController::OnDestroy() {
    for (const auto& frame : {currentFrameOfReference, desiredFrameOfReference})
        if (frame) GetScene().Destroy(*frame);
}

void CarController::AddVelocity(const glm::vec3& velocity) {
    if (engine::PhysicsBody* b = body()) b->SetVelocity(b->Velocity() + velocity);
}

void CarController::FixedUpdate() {
    engine::PhysicsBody* b = body();
    if (!b || !currentFrameOfReference || !desiredFrameOfReference || !carVisuals) return;
    const float dt = engine::Time::DeltaTime();

    UpdateSpeedLines();
    // A held car skips the rest of the step, so its steering angle, ground state and recorded
    // speed stay as they were. The shake is zeroed here because the line that normally writes it
    // is not reached.
    if (limitVelocity) {
        if (playerCar)
            if (CameraController* camera = RaceCamera()) camera->shakeStrength = 0.0f;
        b->SetVelocity(glm::vec3(0.0f));
        return;
    }
    if (playerCar && rotationMode && manualRotationActive && !fullFlightMode && !fallingFlightMode)
        totalRotation += dt;

    // Saved before GroundTest overwrites it, so UpdateTrails can tell a landing or a take-off from
    // an unchanged state.
    const bool wasGrounded = grounded;
    GroundTest();
    UpdateTrails(wasGrounded);
    // With maxTurn 40 and the stick at 0.5 the target is 20 degrees. At 90 degrees a second and a
    // step of 0.02 s, the angle moves at most 1.8 degrees towards it per step.
    const float target = maxTurn * controls.x;
    currentAngle = MoveTowards(currentAngle, target, (grounded ? groundMaxTurnSpeed : airTurnSpeed) * dt);
    HeadVelocity();

    const glm::vec3 heading = carVisuals->GetTransform().Forward();
    // currentVelocity is still the speed from the end of the previous step. maxSpeed is no hard
    // cap: beyond it t stays 1 and the curve's end value goes on applying.
    const float t = maxSpeed != 0.0f ? std::clamp(currentVelocity / maxSpeed, 0.0f, 1.0f) : 0.0f;
    b->AddForce(NormalizedOrZero(heading) * acceleration * accelerationCurve.Evaluate(t), ForceMode::Acceleration);

    if (grounded)
        GroundBranch();
    else
        AirBranch();

    // Turned after the branches, so this step's ground test, steering and pull all used the same
    // frame. A quarter turn takes one second.
    engine::Transform& frame = currentFrameOfReference->GetTransform();
    frame.SetRotation(engine::Transform::RotateTowards(
        frame.Rotation(), desiredFrameOfReference->GetTransform().Rotation(), 90.0f * dt));

    const glm::vec3 v = b->Velocity();
    currentVelocity = glm::length(v);
    lastVelocity = v;
    // The shake is 0.125 at half of maxSpeed and 0.25 at maxSpeed, and grows further above it.
    if (playerCar)
        if (CameraController* camera = RaceCamera())
            camera->shakeStrength = maxSpeed != 0.0f ? currentVelocity / maxSpeed * 0.25f : 0.0f;
    if (v.y < -5.0f) showImpact = true;
}

// The ray starts one unit above the car along the frame's up and is longer by the same amount, so
// it reaches floorCheckDistance below the car's position and still finds ground level with that
// position. Triggers are ignored, so a flight zone never counts as ground.
void CarController::GroundTest() {
    const glm::vec3 up = currentFrameOfReference->GetTransform().Up();
    const engine::PhysicsBody* self[] = {body()};
    const auto hit = engine::PhysicsWorld::Of(GetScene())
                         .Raycast(GetTransform().Position() + up, -up, floorCheckDistance + 1.0f, groundLayers,
                                  engine::QueryTriggers::Ignore, self);
    // The hit distance is measured from the raised start: with floorCheckDistance 2, ground 1 m
    // below the car gives a distance of 2 and a progress of 1.
    grounded = hit.has_value();
    // Without a check distance the hit height has no say in how the model noses down.
    if (!hit)
        groundedProgress = 0.0f;
    else
        groundedProgress = floorCheckDistance > 0.0f ? hit->distance / floorCheckDistance : 1.0f;
}

// Turns the velocity to the steering angle within the frame's own plane, without changing the
// speed in that plane or the speed along its up. At angle 0 a local velocity of (3, -2, 4) becomes
// (0, -2, 5).
void CarController::HeadVelocity() {
    engine::PhysicsBody& b = *body();
    const glm::quat frame = currentFrameOfReference->GetTransform().Rotation();
    const glm::vec3 local = glm::inverse(frame) * b.Velocity();
    const glm::vec3 flat{local.x, 0.0f, local.z};
    const glm::vec3 turned = TurnAboutUp(flat, currentAngle - YawOf(flat));
    b.SetVelocity(frame * glm::vec3(turned.x, local.y, turned.z));
}

void CarController::GroundBranch() {
    engine::PhysicsBody& b = *body();
    const float dt = engine::Time::DeltaTime();
    SetWingsTowards(0.0f);
    // Comes on top of the curve drive in FixedUpdate: with acceleration 20, a curve value of 0.5
    // and boost 1, the two add up to 10 + 20 = 30 m/s². A boost of 0 leaves only the curve drive.
    b.AddForce(carVisuals->GetTransform().Forward() * acceleration * boost, ForceMode::Acceleration);
    // With gDrag 2 and a step of 0.02 s the velocity keeps 96 percent. The clamp stops a large
    // product from reversing the car.
    b.SetVelocity(b.Velocity() * (1.0f - std::clamp(dt * gDrag, 0.0f, 1.0f)));
    // On the ground the pull is a quarter of gravity, 7.5 m/s² for 30, and follows the frame's
    // down, so on a wall it presses the car against the wall.
    b.AddForce(-currentFrameOfReference->GetTransform().Up() * gravity / 4.0f, ForceMode::Acceleration);
    if (rotationMode) LandStunt();
}

void CarController::SetWingsTowards(float scale) {
    if (!wings) return;
    engine::Transform& t = wings->GetTransform();
    // Each call covers a quarter of the remaining difference: from 1 towards 0 the scale goes
    // 0.75, 0.5625 and so on. The pace therefore depends on how often this is called.
    t.SetLocalScale(glm::mix(t.LocalScale(), glm::vec3(scale), 0.25f));
}

void CarController::Update() {
    // The disabled flag keeps this method from overwriting a knocked-out car's tumble.
    if (disabled || !carVisuals || !currentFrameOfReference) return;
    engine::PhysicsBody* b = body();
    if (!b) return;
    const glm::vec3 v = b->Velocity();
    // A car that hardly moves has no reliable direction of travel, so the model keeps the way it
    // faced.
    if (glm::length(v) <= 0.1f) return;

    glm::vec3 look = v;
    if (look.y < 0.0f) {
        // The model does not nose down as steeply as the car falls.
        look.y *= 0.5f;
        // A fall of 8 m/s counts as 4 in the air; on the ground with a progress of 0.5 it counts
        // as 2.
        if (grounded) look.y *= groundedProgress;
    }
    engine::Transform& model = carVisuals->GetTransform();
    // The rotation is set afresh from the velocity each frame, so the bank and the stunt turn
    // added below do not pile up from frame to frame.
    model.SetRotation(LookRotationOr(model.Rotation(), look, currentFrameOfReference->GetTransform().Up()));
    // The bank in degrees equals the speed along world x: at 10 m/s the model rolls by 10 degrees.
    if (fullFlightMode || fallingFlightMode) model.RotateAround(model.Position(), model.Forward(), -v.x);
    // totalRotation holds the whole hold time so far, so a rate of 360 after 0.5 s of holding adds
    // 180 degrees to the fresh rotation.
    if (rotationMode) model.SetLocalEulerAngles(model.LocalEulerAngles() + rotationVector * totalRotation);
}

}  // namespace race
