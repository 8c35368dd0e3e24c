/*
 * Drives the car from the player's steering until the finish, a fall or a crash sets its flag,
 * after which Update leaves the controls alone. Restart clears the flags and puts the car back for
 * another run.
 */
#include "race/TestDriveCar.h"

#include "engine/physics/Collider.h"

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
    // Take-off is the one frame where the car was grounded and no longer is; wasGrounded is
    // therefore updated only after this test.
    if (wasGrounded && !c->grounded && body && body->Velocity().y >= JumpSpeed) c->Rotate({0.0f, 0.0f, 1.0f}, 1.0f);
    wasGrounded = c->grounded;
    // Overrides the held state written above, so the roll goes on in the air without a finger on
    // the screen.
    if (c->rotationMode && !c->grounded) c->SetManualRotationActive(true);
}

void TestDriveCar::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().CompareTag("Finish")) reachedFinish = true;
    if (other.Owner().CompareTag("GameOver")) fell = true;
}

void TestDriveCar::Kill() {
    crashed = true;
    // Knocked out without the race's tumble: the drive ends here.
    if (CarController* c = car.Get()) c->KnockOut();
}

void TestDriveCar::Restart(const glm::vec3& position) {
    reachedFinish = fell = crashed = false;
    wasGrounded = true;
    CarController* c = car.Get();
    if (!c) return;
    c->Reset();
    c->Revive();
    c->GetTransform().SetPosition(position);
}

}  // namespace race
