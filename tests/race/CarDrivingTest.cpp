// The car on the ground: steering towards the angle, the drive, damping and gravity, the
// ground test, the hold, frames of reference and the model facing the travel direction.
#include <cmath>

#include <glm/geometric.hpp>

#include "CarTestKit.h"
#include "engine/core/Transform.h"

namespace race::test {
namespace {

using engine::Transform;

TEST_F(CarTest, SteeringFollowsTheStickAtTheTurnSpeedAndTheVelocityFollowsTheAngleWithoutLosingSpeed) {
    MakeGround();
    CarController& car = MakeCar();
    Begin();
    car.body()->SetVelocity({0.0f, 0.0f, 20.0f});
    car.SetControls(1.0f, 0.0f);
    for (int step = 1; step <= 25; ++step) {
        Run(1);
        const float expected = std::min(30.0f, 90.0f * Step * float(step));
        ASSERT_NEAR(car.currentAngle, expected, 1e-3f) << "step " << step;
        const glm::vec3 v = car.body()->Velocity();
        ASSERT_NEAR(Yaw(v), expected, 0.05f) << "step " << step;
        ASSERT_NEAR(glm::length(glm::vec2(v.x, v.z)), 20.0f, 0.05f) << "step " << step;
    }
    EXPECT_FLOAT_EQ(car.currentAngle, 30.0f);
    EXPECT_TRUE(car.grounded);
}

TEST_F(CarTest, InTheAirTheAngleMovesAtTheAirTurnSpeed) {
    CarController& car = MakeCar({0.0f, 50.0f, 0.0f});
    Begin();
    car.body()->SetVelocity({0.0f, 0.0f, 20.0f});
    car.SetControls(-1.0f, 0.0f);
    Run(10);
    EXPECT_FALSE(car.grounded);
    EXPECT_EQ(car.groundedProgress, 0.0f);
    EXPECT_NEAR(car.currentAngle, -45.0f * Step * 10.0f, 1e-3f);
}

TEST_F(CarTest, AStillCarStaysStillWhateverTheAngleAndTheDriveStartsItAlongTheModel) {
    MakeGround();
    CarController& car = MakeCar();
    Begin();
    car.SetControls(1.0f, 0.0f);
    Run(5);
    EXPECT_EQ(car.body()->Velocity(), glm::vec3(0.0f));
    EXPECT_GT(car.currentAngle, 0.0f);

    // The model faces +z; the drive pushes along it, and the next step turns the velocity
    // to the steering angle.
    car.acceleration = 10.0f;
    car.SetBoost(1.0f);
    Run(1);
    const glm::vec3 v = car.body()->Velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 10.0f * Step, 1e-3f);
}

TEST_F(CarTest, OnTheGroundTheDriveIsTheCurvePlusTheBoostAndTheVelocityIsDamped) {
    MakeGround();
    CarController& car = MakeCar();
    car.acceleration = 10.0f;
    car.accelerationCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);  // 1 at rest, 0 at maxSpeed
    car.SetBoost(0.5f);
    Begin();
    car.body()->SetVelocity({0.0f, 0.0f, 20.0f});
    car.currentVelocity = 20.0f;
    Run(1);
    // curve(20 / 40) = 0.5, boost 0.5: 10 × (0.5 + 0.5) m/s² for one step.
    EXPECT_NEAR(car.body()->Velocity().z, 20.0f + 10.0f * Step, 1e-3f);

    car.acceleration = 0.0f;
    car.gDrag = 5.0f;
    const float before = car.body()->Velocity().z;
    Run(1);
    EXPECT_NEAR(car.body()->Velocity().z, before * (1.0f - 5.0f * Step), 1e-3f);
    car.gDrag = 1000.0f;  // damping never reverses the car
    Run(1);
    EXPECT_NEAR(car.body()->Velocity().z, 0.0f, 1e-4f);
}

TEST_F(CarTest, GravityIsAQuarterOnTheGroundAndFullInTheAir) {
    // The car floats just above a ground it does not collide with: the ground test still
    // finds it, and no contact changes the velocity.
    MakeGround();
    engine::PhysicsWorld::Of(scene).Layers().SetLayerCollision(CarLayer, GroundLayer, false);
    CarController& car = MakeCar({0.0f, 0.5f, 0.0f});
    CarController& flying = MakeCar({10.0f, 80.0f, 0.0f});
    Begin();
    Run(1);
    ASSERT_TRUE(car.grounded);
    ASSERT_FALSE(flying.grounded);
    EXPECT_NEAR(car.body()->Velocity().y, -30.0f / 4.0f * Step, 1e-4f);
    EXPECT_NEAR(flying.body()->Velocity().y, -30.0f * Step, 1e-4f);
}

TEST_F(CarTest, TheGroundTestMeasuresFromOneUnitAboveTheCar) {
    MakeGround();
    engine::PhysicsWorld::Of(scene).Layers().SetLayerCollision(CarLayer, GroundLayer, false);
    struct Case {
        float height;
        bool grounded;
        float progress;
    };
    const Case cases[] = {
        {0.0f, true, 1.0f / 1.5f},   // resting: the ray starts 1 m up and hits at 1 m
        {1.0f, true, 2.0f / 1.5f},   // 1 m up: hit at 2 m, still within 1.5 + 1
        {1.6f, false, 0.0f},         // beyond the ray's 2.5 m
    };
    for (const Case& c : cases) {
        CarController& car = MakeCar({0.0f, c.height, 0.0f});
        car.gravity = 0.0f;
        Run(2);
        EXPECT_EQ(car.grounded, c.grounded) << "height " << c.height;
        EXPECT_NEAR(car.groundedProgress, c.progress, 1e-3f) << "height " << c.height;
        scene.Destroy(car.Owner());
        Run(1);
    }
}

TEST_F(CarTest, WhileHeldNothingAfterTheHoldRuns) {
    MakeGround();
    CarController& car = MakeCar({0.0f, 0.0f, 0.0f}, /*player=*/true);
    CameraController& camera = MakeCamera();
    Begin();
    car.body()->SetVelocity({0.0f, 0.0f, 20.0f});
    Run(1);
    const float speed = car.currentVelocity;
    ASSERT_GT(speed, 19.0f);
    ASSERT_GT(camera.shakeStrength, 0.0f);

    CarController::HoldAll(true);
    car.SetControls(1.0f, 0.0f);
    car.SetFrameOfReference(Transform::Euler({0.0f, 0.0f, 45.0f}));
    Run(10);
    EXPECT_EQ(car.body()->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(car.currentAngle, 0.0f);
    EXPECT_EQ(car.currentVelocity, speed);
    EXPECT_EQ(camera.shakeStrength, 0.0f);
    EXPECT_LT(Transform::Angle(car.CurrentFrameOfReference()->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 1e-3f);

    CarController::HoldAll(false);
    Run(1);
    EXPECT_GT(car.currentAngle, 0.0f);
}

TEST_F(CarTest, TheFrameOfReferenceTurnsTowardsTheDesiredOneAtNinetyDegreesASecond) {
    CarController& car = MakeCar({0.0f, 50.0f, 0.0f});
    car.gravity = 0.0f;
    Begin();
    const glm::quat tilted = Transform::Euler({0.0f, 0.0f, 45.0f});
    car.SetFrameOfReference(tilted);
    Run(12);
    const engine::Transform& frame = car.CurrentFrameOfReference()->GetTransform();
    EXPECT_NEAR(AngleBetween(frame.Up(), tilted * glm::vec3(0, 1, 0)), 45.0f - 12.0f * 90.0f * Step, 0.01f);
    Run(13);
    EXPECT_LT(AngleBetween(frame.Up(), tilted * glm::vec3(0, 1, 0)), 0.01f);
    // Tilted gravity pulls along the frame's down.
    car.gravity = 30.0f;
    car.body()->SetVelocity(glm::vec3(0.0f));
    Run(1);
    const glm::vec3 pull = NormalizedOrZero(car.body()->Velocity());
    const glm::vec3 down = -(tilted * glm::vec3(0, 1, 0));
    EXPECT_GT(glm::dot(pull, down), 0.9999f);
}

TEST_F(CarTest, TheSteeringAngleIsMeasuredInTheFrameOfReference) {
    // A frame turned 90° about the course's axis: its forward is still +z, its up is −x. A
    // car with angle 0 keeps its velocity along +z; the part along the frame's up stays.
    CarController& car = MakeCar({0.0f, 50.0f, 0.0f});
    car.gravity = 0.0f;
    Begin();
    car.CurrentFrameOfReference()->GetTransform().SetRotation(Transform::Euler({0.0f, 0.0f, 90.0f}));
    car.SetFrameOfReference(Transform::Euler({0.0f, 0.0f, 90.0f}));
    car.body()->SetVelocity({3.0f, 5.0f, 20.0f});
    Run(1);
    const glm::vec3 v = car.body()->Velocity();
    EXPECT_NEAR(v.z, glm::length(glm::vec2(5.0f, 20.0f)), 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    EXPECT_NEAR(v.x, 3.0f, 1e-3f);
}

TEST_F(CarTest, TheModelFacesTheTravelDirectionNosingDownLessThanTheCarFalls) {
    MakeGround();
    engine::PhysicsWorld::Of(scene).Layers().SetLayerCollision(CarLayer, GroundLayer, false);
    CarController& car = MakeCar({0.0f, 0.5f, 0.0f});
    CarController& flying = MakeCar({10.0f, 50.0f, 0.0f});
    Begin();
    Run(1);
    ASSERT_TRUE(car.grounded);
    ASSERT_FALSE(flying.grounded);
    // The physics step steers the velocity; the model follows whatever the velocity is, so
    // these set it and turn the model at once.
    auto face = [](CarController& c, const glm::vec3& v) {
        c.body()->SetVelocity(v);
        c.Update();
        return c.CarVisuals()->GetTransform().Forward();
    };
    EXPECT_NEAR(Yaw(face(flying, {10.0f, 0.0f, 10.0f})), 45.0f, 0.01f);
    // Falling, the nose points half as steeply down as the car goes, and on the ground
    // further scaled by the ground height.
    EXPECT_NEAR(glm::dot(face(flying, {0.0f, -10.0f, 10.0f}), NormalizedOrZero({0.0f, -5.0f, 10.0f})), 1.0f, 1e-5f);
    const float p = car.groundedProgress;
    EXPECT_NEAR(glm::dot(face(car, {0.0f, -10.0f, 10.0f}), NormalizedOrZero({0.0f, -5.0f * p, 10.0f})), 1.0f, 1e-5f);
    // Climbing is not flattened.
    EXPECT_NEAR(glm::dot(face(car, {0.0f, 10.0f, 10.0f}), NormalizedOrZero({0.0f, 10.0f, 10.0f})), 1.0f, 1e-5f);

    // Slow or disabled: the model keeps its rotation.
    const glm::vec3 before = face(flying, {10.0f, 0.0f, 0.0f});
    EXPECT_EQ(face(flying, {0.0f, 0.0f, -0.1f}), before);
    flying.DisableRotations();
    EXPECT_EQ(face(flying, {-10.0f, 0.0f, 0.0f}), before);
    flying.EnableRotations();
    EXPECT_NEAR(Yaw(face(flying, {-10.0f, 0.0f, 0.0f})), -90.0f, 0.01f);
}

TEST_F(CarTest, AModelFacingAlongItsUpAxisStaysFiniteAndKeepsItsHeading) {
    CarController& car = MakeCar({0.0f, 50.0f, 0.0f});
    Begin();
    const engine::Transform& model = car.CarVisuals()->GetTransform();
    for (const glm::vec3 v : {glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(0.0f, -20.0f, 0.0f)}) {
        car.body()->SetVelocity({10.0f, 0.0f, 0.0f});
        car.Update();
        car.body()->SetVelocity(v);
        car.Update();
        ASSERT_TRUE(Finite(model.Rotation()));
        EXPECT_NEAR(glm::dot(model.Forward(), NormalizedOrZero(v)), 1.0f, 1e-5f);
        // The model pitches the shortest way: its roof faces back along the heading it had
        // going up (−x) and ahead going down (+x), never sideways.
        EXPECT_NEAR(model.Up().x, v.y > 0.0f ? -1.0f : 1.0f, 1e-3f);
    }
}

TEST_F(CarTest, AuthoredZerosThatWouldDivideHaveNoEffect) {
    MakeGround();
    engine::PhysicsWorld::Of(scene).Layers().SetLayerCollision(CarLayer, GroundLayer, false);
    // Without a check distance the ray is 1 m long from 1 m above the car: sunk 0.2 m, it hits.
    CarController& car = MakeCar({0.0f, -0.2f, 0.0f}, /*player=*/true);
    car.gravity = 0.0f;
    CameraController& camera = MakeCamera();
    car.maxSpeed = 0.0f;
    car.floorCheckDistance = 0.0f;
    car.acceleration = 10.0f;
    car.accelerationCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    Begin();
    car.body()->SetVelocity({0.0f, -1.0f, 10.0f});
    Run(1);
    EXPECT_TRUE(car.grounded);
    EXPECT_EQ(car.groundedProgress, 1.0f);
    EXPECT_EQ(camera.shakeStrength, 0.0f);
    EXPECT_TRUE(Finite(car.body()->Velocity()));
    EXPECT_TRUE(Finite(car.CarVisuals()->GetTransform().Rotation()));
}

TEST_F(CarTest, ResetPutsTheCarOnTheStartLevelStraightAndStill) {
    CarController& car = MakeCar({0.0f, 50.0f, 0.0f});
    Begin();
    car.SetFrameOfReference(Transform::Euler({0.0f, 0.0f, 60.0f}));
    car.SetControls(1.0f, 0.0f);
    car.body()->SetVelocity({5.0f, 0.0f, 30.0f});
    car.fullFlightMode = car.fallingFlightMode = car.rotationMode = true;
    car.totalRotation = 0.7f;
    car.DropOut();
    Run(30);
    ASSERT_GT(car.currentAngle, 0.0f);
    ASSERT_GT(Transform::Angle(car.CurrentFrameOfReference()->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 1.0f);

    car.Reset();
    EXPECT_EQ(car.Owner().GetTransform().Position(), glm::vec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(car.body()->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(car.CarVisuals()->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(car.CurrentFrameOfReference()->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(car.DesiredFrameOfReference()->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(car.currentAngle, 0.0f);
    EXPECT_EQ(car.currentVelocity, 0.0f);
    EXPECT_FALSE(car.fullFlightMode || car.fallingFlightMode || car.rotationMode || car.DNF());
    EXPECT_EQ(car.totalRotation, 0.0f);
}

TEST_F(CarTest, TheFramesOfReferenceLiveAndDieWithTheCar) {
    CarController& car = MakeCar();
    EXPECT_EQ(car.CurrentFrameOfReference(), nullptr);
    Begin();
    engine::Ref<engine::SceneObject> current = car.CurrentFrameOfReference();
    engine::Ref<engine::SceneObject> desired = car.DesiredFrameOfReference();
    ASSERT_TRUE(current && desired);
    EXPECT_EQ(current->Name(), "CurrentFrameOfReference");
    EXPECT_EQ(desired->Name(), "DesiredFrameOfReference");
    EXPECT_EQ(current->Parent(), nullptr);
    scene.Destroy(car.Owner());
    Run(1);
    EXPECT_FALSE(current);
    EXPECT_FALSE(desired);
}

}  // namespace
}  // namespace race::test
