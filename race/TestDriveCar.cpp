#include "race/TestDriveCar.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace race {

void TestDriveCar::Awake() { car = Owner().GetComponent<CarController>(); }

void TestDriveCar::Update() {
    CarController* c = car.Get();
    if (!c || Ended()) return;
    const SteeringSample sample = steering.Read();
    c->SetControls(sample.stick);
    c->SetManualRotationActive(sample.held);
    if (!stuntAtJumps) return;
    const engine::PhysicsBody* body = c->body();
    if (wasGrounded && !c->grounded && body && body->Velocity().y >= JumpSpeed) c->Rotate({0.0f, 0.0f, 1.0f}, 1.0f);
    wasGrounded = c->grounded;
    if (c->rotationMode && !c->grounded) c->SetManualRotationActive(true);
}

void TestDriveCar::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().CompareTag("Finish")) reachedFinish = true;
    if (other.Owner().CompareTag("GameOver")) fell = true;
}

void TestDriveCar::Kill() {
    crashed = true;
    CarController* c = car.Get();
    if (!c) return;
    c->DNF = true;
    c->boost = 0.0f;
    c->DisableRotations();
    if (engine::ParticleSystem* smoke = c->Smoke()) smoke->Play();
    if (CarVisuals* visuals = c->CarVisualsController()) visuals->DisableParticles();
    // Knocked out: no more steering or drive, and the engine's gravity takes the car down.
    c->SetEnabled(false);
    if (engine::PhysicsBody* body = c->body()) body->SetUseGravity(true);
}

void TestDriveCar::Restart(const glm::vec3& position) {
    reachedFinish = fell = crashed = false;
    wasGrounded = true;
    CarController* c = car.Get();
    if (!c) return;
    c->Reset();
    c->boost = 1.0f;
    c->EnableRotations();
    c->SetEnabled(true);
    if (engine::PhysicsBody* body = c->body()) body->SetUseGravity(false);
    if (engine::ParticleSystem* smoke = c->Smoke()) smoke->Stop();
    c->GetTransform().SetPosition(position);
}

}  // namespace race
