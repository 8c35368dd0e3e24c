/*
 * Passes the scene's physics calls on to one WorldState and fixes the order of a step. Scene
 * changes go in first, then a requested fresh start, pending forces and joint limits; Bullet
 * steps; then overloaded joints break, poses are written back, triggers are swept and events
 * delivered. RenderMatrix reads the poses and stamps the step leaves in each body and blends
 * between the last two. The timing figures belong to the process, so all worlds add to the same
 * ones.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <ctime>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/WorldInternals.h"

namespace engine {

using namespace physics_detail;

PhysicsWorld::PhysicsWorld() : state(std::make_unique<WorldState>()) {
    state->gravity = {0.0f, DefaultGravity, 0.0f};
    state->world.setGravity(ToBt(state->gravity));
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (auto* world = scene.GetSystem<PhysicsWorld>()) return *world;
    return scene.AddSystem<PhysicsWorld>();
}

glm::vec3 PhysicsWorld::Gravity() const { return state->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& metresPerSecondSquared) {
    state->gravity = metresPerSecondSquared;
    state->world.setGravity(ToBt(metresPerSecondSquared));
    // Gravity is also applied body by body, and each body that isn't kinematic is woken: a
    // sleeping one would stay where it is under the new gravity.
    for (auto& body : state->bodies) {
        state->ApplyGravity(*body);
        if (!body->kinematic) body->rigid->activate(true);
    }
}

PhysicsLayers& PhysicsWorld::Layers() { return state->layers; }
const PhysicsLayers& PhysicsWorld::Layers() const { return state->layers; }

void PhysicsWorld::SyncTransforms() { state->Sync(); }

// Only raises a flag. PhysicsStep acts on it after Sync, so calling this from a hook in the middle
// of a step doesn't disturb that step.
void PhysicsWorld::StartAfresh() { state->afreshDue = true; }

namespace {
PhysicsWorld::StepTiming& StepTimes() {
    static PhysicsWorld::StepTiming times;
    return times;
}
bool stepTiming = false;
// Processor time, not wall time: the figures hold on a busy machine.
double SecondsSince(std::clock_t start) { return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC; }
}  // namespace

const PhysicsWorld::StepTiming& PhysicsWorld::ProcessStepTiming() { return StepTimes(); }
void PhysicsWorld::SetStepTiming(bool on) { stepTiming = on; }

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) {
    // Read once: a hook may switch timing during the step, and a start of 0 must not be paired
    // with a real end.
    const bool timed = stepTiming;
    const std::clock_t started = timed ? std::clock() : 0;
    WorldState& s = *state;
    s.Sync();
    if (s.afreshDue) s.StartAfresh();
    s.ApplyPending(fixedDeltaTime);
    s.ArmJointBreaks(fixedDeltaTime);
    // No substeps of Bullet's own: one engine step is one Bullet step, so counts are exact.
    const std::clock_t bulletStarted = timed ? std::clock() : 0;
    s.world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    const std::clock_t bulletEnded = timed ? std::clock() : 0;
    s.BreakOverloadedJoints();
    // Poses reach the transforms before the events go out, so hooks see the scene as this step
    // left it.
    s.WriteBack();
    s.SweepTriggers();
    s.DeliverStepEvents();
    if (!timed) return;
    StepTiming& times = StepTimes();
    times.bulletSeconds += static_cast<double>(bulletEnded - bulletStarted) / CLOCKS_PER_SEC;
    ++times.steps;
    times.seconds += SecondsSince(started);
}

glm::mat4 PhysicsWorld::RenderMatrix(const SceneObject& object) const {
    const glm::mat4 placed = object.GetTransform().LocalToWorld();
    const BodyEntry* body = state->FindOwner(object, nullptr);
    if (!body || !body->body->Interpolate()) return placed;
    if (body->previousPosition == body->currentPosition && body->previousRotation == body->currentRotation)
        return placed;
    // Moved by hand since the last step: draw it where it was put.
    if (body->body->GetTransform().WorldChangeStamp() != body->stamp) return placed;
    const float step = Time::FixedDeltaTime();
    // How far the frame lies between two steps: 0.015 s past the last step of 0.02 s gives 0.75.
    // The clamp keeps a late frame from running past the newest pose.
    const float t = std::clamp(static_cast<float>((Time::ScaledTime() - Time::FixedTime()) / step), 0.0f, 1.0f);
    const glm::vec3 position = glm::mix(body->previousPosition, body->currentPosition, t);
    const glm::quat rotation = glm::slerp(body->previousRotation, body->currentRotation, t);
    // From the simulated pose to the drawn one, applied to whatever rides on the body.
    const glm::quat turn = rotation * glm::conjugate(body->currentRotation);
    // Chosen so that the body's current position lands exactly on the blended one. Without a turn,
    // a body at x = 2 drawn at 1.5 gives a shift of -0.5, and a child at x = 3 is drawn at 2.5.
    const glm::vec3 shift = position - turn * body->currentPosition;
    return glm::translate(glm::mat4(1.0f), shift) * glm::mat4_cast(turn) * placed;
}

}  // namespace engine
