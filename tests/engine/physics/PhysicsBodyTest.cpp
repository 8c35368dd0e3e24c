/*
 * Checks PhysicsBody against values worked out by hand, with objects in a Scene stepped a known
 * number of times by RunSteps. Most tests follow one pattern: build a body, write to it, read what
 * must be visible at once, then step and read the body or its transform again. Gravity is switched
 * off wherever it would blur the result. A step is 0.02 s, so 50 steps are one second. The last
 * tests cover how bad authored values are reported and replaced when an object is activated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/physics/CapsuleCollider.h"
#include <glm/gtc/constants.hpp>
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine {
namespace {

using testing::ExpectNear;
using testing::MakeBall;
using testing::MakeBox;
using testing::RunSteps;
using testing::Step;

// With gravity off and nothing to touch, the velocity changes only by what a test does to it.
PhysicsBody& FloatingBall(Scene& scene, float mass, const glm::vec3& position = {0, 0, 0}) {
    auto& body = *MakeBall(scene, "Ball", position, 0.5f, mass).GetComponent<PhysicsBody>();
    body.SetUseGravity(false);
    return body;
}

TEST(PhysicsBody, EachForceModeChangesVelocityByItsRuleForBothMasses) {
    struct Case {
        ForceMode mode;
        float mass;
        glm::vec3 push;
        glm::vec3 expected;  // Δv after one step
        bool atOnce;         // already visible before the step
    };
    const glm::vec3 push(10.0f, 0.0f, -5.0f);
    const Case cases[] = {
        {ForceMode::Acceleration, 1.0f, push, push * Step, false},
        {ForceMode::Acceleration, 4.0f, push, push * Step, false},
        {ForceMode::Force, 1.0f, push, push * Step / 1.0f, false},
        {ForceMode::Force, 4.0f, push, push * Step / 4.0f, false},
        {ForceMode::Impulse, 1.0f, push, push / 1.0f, true},
        {ForceMode::Impulse, 4.0f, push, push / 4.0f, true},
        {ForceMode::VelocityChange, 1.0f, push, push, true},
        {ForceMode::VelocityChange, 4.0f, push, push, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << ", mass " << c.mass);
        Scene scene;
        PhysicsBody& body = FloatingBall(scene, c.mass);
        // Not zero, so that a push which replaced the velocity instead of adding to it would fail.
        const glm::vec3 start(1.0f, 2.0f, 3.0f);
        body.SetVelocity(start);
        body.AddForce(c.push, c.mode);
        ExpectNear(body.Velocity(), c.atOnce ? start + c.expected : start, 1e-5f);
        RunSteps(scene, 1);
        ExpectNear(body.Velocity(), start + c.expected, 1e-5f);
        RunSteps(scene, 1);  // a force lasts one step only
        ExpectNear(body.Velocity(), start + c.expected, 1e-5f);
    }
}

// A push of 10 along z on the right face of a 2 m cube of 2 kg (inertia 4/3 about every
// axis): it moves as AddForce does and spins about y by (arm × push) / inertia.
TEST(PhysicsBody, APushAtAPointMovesAndSpinsTheBodyByItsModesRule) {
    struct Case {
        ForceMode mode;
        glm::vec3 linear;   // Δv
        float angularY;     // Δω about y
    };
    // A solid box has mass * (a² + b²) / 12 about an axis, with a and b the sides across it: 2 *
    // (4 + 4) / 12 = 4/3.
    const float mass = 2.0f, inertia = mass * 8.0f / 12.0f;
    // The arm (1, 0, 0) crossed with the push (0, 0, 10) points along -y, hence the minus signs.
    // The modes that ignore mass for the linear part still act as a push of mass times the value,
    // so mass stays in their spin: VelocityChange gives -10 * 2 / (4/3) = -15, Impulse -7.5.
    const Case cases[] = {
        {ForceMode::Force, glm::vec3(0, 0, 10) * Step / mass, -10.0f * Step / inertia},
        {ForceMode::Acceleration, glm::vec3(0, 0, 10) * Step, -10.0f * mass * Step / inertia},
        {ForceMode::Impulse, glm::vec3(0, 0, 10) / mass, -10.0f / inertia},
        {ForceMode::VelocityChange, glm::vec3(0, 0, 10), -10.0f * mass / inertia},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Scene scene;
        SceneObject& crate = MakeBox(scene, "Crate", {0, 0, 0}, {2, 2, 2});
        // The box has a collider but no body yet; adding one makes it move.
        auto* body = crate.AddComponent<PhysicsBody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        body->AddForceAtPosition({0, 0, 10}, {1, 0, 0}, c.mode);
        RunSteps(scene, 1);
        ExpectNear(body->Velocity(), c.linear, 1e-4f);
        ExpectNear(body->AngularVelocity(), {0, c.angularY, 0}, 1e-4f);
    }
}

TEST(PhysicsBody, ItTurnsAboutItsCentreOfMassAndAnAuthoredInertia) {
    Scene scene;
    SceneObject& crate = MakeBox(scene, "Crate", {0, 0, 0}, {2, 2, 2});
    auto* body = crate.AddComponent<PhysicsBody>();
    body->SetUseGravity(false);
    // Given in the object's own space. It moves the point the body turns about, not the object,
    // which is why Position stays at the origin.
    body->SetCenterOfMass({1, 0, 0});
    ExpectNear(body->WorldCenterOfMass(), {1, 0, 0}, 1e-5f);
    ExpectNear(body->Position(), {0, 0, 0}, 1e-5f);
    body->SetAngularVelocity({0, glm::pi<float>(), 0});  // half a turn a second
    // One second at half a turn a second: the object's origin, 1 m to the left of the centre of
    // mass, ends 1 m to the right of it.
    RunSteps(scene, 50);
    ExpectNear(body->WorldCenterOfMass(), {1, 0, 0}, 1e-3f);
    ExpectNear(crate.GetTransform().Position(), {2, 0, 0}, 1e-3f);  // swung round it
    // Body and transform must agree on the object's origin, although the simulation turns about
    // another point.
    ExpectNear(body->Position(), crate.GetTransform().Position(), 1e-5f);

    // Stopped first, so that the result is the impulse alone: 5 / 10 = 0.5 about y.
    body->SetAngularVelocity({0, 0, 0});
    body->SetInertiaTensor({10, 10, 10});
    body->AddTorque({0, 5, 0}, ForceMode::Impulse);
    ExpectNear(body->AngularVelocity(), {0, 0.5f, 0}, 1e-5f);
}

TEST(PhysicsBody, LockedAxesNeitherMoveNorTurn) {
    Scene scene;
    MakeBox(scene, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject& car = MakeBox(scene, "Car", {0, 3, 0}, {2, 1, 4});
    auto* body = car.AddComponent<PhysicsBody>();
    // Only y is locked, so the car can still slide along x and z.
    body->SetPositionLocks({false, true, false});
    body->SetRotationLocks(AxisLocks::All());
    body->SetVelocity({1, 5, 0});
    // The locked part of a velocity is dropped when it is written, without waiting for a step, so
    // the comparison is exact.
    ExpectNear(body->Velocity(), {1, 0, 0}, 0.0f);
    // The 20 upwards must be lost to the lock and the 2 along z must act. The point lies off the
    // centre, so it would also spin the car if the rotation locks failed.
    body->AddForceAtPosition({0, 20, 2}, {1, 3, 2}, ForceMode::Impulse);
    RunSteps(scene, 20);
    // Gravity is still on here, so the lock has to hold against it as well as against the push.
    EXPECT_FLOAT_EQ(car.GetTransform().Position().y, 3.0f);  // neither falls nor rises
    EXPECT_GT(car.GetTransform().Position().z, 0.5f);
    ExpectNear(body->AngularVelocity(), {0, 0, 0}, 0.0f);
    EXPECT_NEAR(Transform::Angle(car.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-3f);

    // Unlocked, it falls and lands on its wheels however it was pushed.
    body->SetPositionLocks({});
    // Hits above and beside the centre, which would tip a car that is free to turn; the rotation
    // locks are still set.
    body->AddForceAtPosition({0, 0, 5}, {1, 3.5f, 2}, ForceMode::VelocityChange);
    RunSteps(scene, 100);
    // The ground's top is at 0 and the car is 1 m high, so its centre rests at 0.5. The tolerance
    // allows for the small overlap or gap of a resting contact.
    EXPECT_NEAR(car.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(Transform::Angle(car.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-3f);
}

TEST(PhysicsBody, VelocityWritesActAtOnceAndMoveTheBodyByVelocityTimesStep) {
    Scene scene;
    PhysicsBody& body = FloatingBall(scene, 2.0f);
    body.SetVelocity({3.0f, 0.0f, 4.0f});
    body.SetAngularVelocity({0.0f, 1.0f, 0.0f});
    // Compared without tolerance: what was written is what is read before any step.
    ExpectNear(body.Velocity(), {3.0f, 0.0f, 4.0f}, 0.0f);
    ExpectNear(body.AngularVelocity(), {0.0f, 1.0f, 0.0f}, 0.0f);
    RunSteps(scene, 10);
    // One Bullet step per engine step: no substeps, no leftover time of Bullet's own.
    ExpectNear(body.GetTransform().Position(), glm::vec3(3.0f, 0.0f, 4.0f) * (10 * Step), 1e-5f);
    // 1 radian a second for 0.2 s is 0.2 radians, about 11.46 degrees; the body counts in radians
    // and the transform in degrees.
    EXPECT_NEAR(body.GetTransform().EulerAngles().y, glm::degrees(10 * Step), 1e-3f);
}

// Gravity is an acceleration, so after n steps the speed gained is g * n * 0.02. The default is
// tested first, then a new value that has to reach bodies already in the world.
TEST(PhysicsBody, GravitySwitchPerBodyAndGlobalGravity) {
    Scene scene;
    PhysicsBody& falling = *MakeBall(scene, "Falling", {0, 10, 0}).GetComponent<PhysicsBody>();
    PhysicsBody& floating = FloatingBall(scene, 1.0f, {5, 10, 0});
    auto& world = PhysicsWorld::Of(scene);

    RunSteps(scene, 10);
    EXPECT_NEAR(falling.Velocity().y, PhysicsWorld::DefaultGravity * 10 * Step, 1e-4f);
    ExpectNear(floating.Velocity(), {0, 0, 0}, 0.0f);
    EXPECT_FLOAT_EQ(floating.GetTransform().Position().y, 10.0f);

    floating.SetUseGravity(true);
    world.SetGravity({0.0f, -30.0f, 0.0f});
    // The ball is already falling, so the new gravity is judged by the speed gained from here: -30
    // * 0.1 = -3.
    const float before = falling.Velocity().y;
    RunSteps(scene, 5);
    EXPECT_NEAR(floating.Velocity().y, -30.0f * 5 * Step, 1e-4f);
    EXPECT_NEAR(falling.Velocity().y - before, -30.0f * 5 * Step, 1e-4f);

    falling.SetUseGravity(false);
    // Switching gravity off stops the gain, not the fall.
    const glm::vec3 held = falling.Velocity();
    RunSteps(scene, 5);
    ExpectNear(falling.Velocity(), held, 1e-5f);
}

TEST(PhysicsBody, WritingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Scene scene;
    PhysicsBody& body = FloatingBall(scene, 1.0f);
    body.SetVelocity({0.0f, 0.0f, 5.0f});
    RunSteps(scene, 3);
    // The body is in flight at z 0.3 when this is written. The step has to start from the new
    // place and move on by 5 * 0.02 = 0.1, not put the old path back.
    body.GetTransform().SetPosition({100.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(body.GetTransform().Position().x, 100.0f);  // gameplay reads what it wrote
    RunSteps(scene, 1);
    ExpectNear(body.GetTransform().Position(), {100.0f, 2.0f, 5.0f * Step}, 1e-4f);
    ExpectNear(body.Velocity(), {0.0f, 0.0f, 5.0f}, 1e-5f);
    // After a step both hold the same pose, so they are compared exactly.
    ExpectNear(body.Position(), body.GetTransform().Position(), 0.0f);
}

TEST(PhysicsBody, AChildMovedWithItsParentObjectTeleportsWithIt) {
    Scene scene;
    SceneObject& rig = scene.CreateObject("Rig");
    SceneObject& ball = MakeBall(scene, "Ball", {0, 0, 0});
    // The ball is already in place and the rig is at the origin, so the parent changes nothing
    // yet.
    ball.SetParent(&rig);
    ball.GetComponent<PhysicsBody>()->SetUseGravity(false);
    RunSteps(scene, 1);
    // Nothing is written to the ball's own transform. The physics has to notice that its world
    // pose changed through the parent, or it would go on simulating at the old place.
    rig.GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
    RunSteps(scene, 1);
    ExpectNear(ball.GetComponent<PhysicsBody>()->Position(), {0.0f, 0.0f, 50.0f}, 1e-4f);
}

TEST(PhysicsBody, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    Scene scene;
    SceneObject& pusher = MakeBox(scene, "Pusher", {0, 0, 0}, {1, 1, 1});
    auto* kinematic = pusher.AddComponent<PhysicsBody>();
    // From here the transform drives the body and the simulation does not.
    kinematic->SetKinematic(true);
    PhysicsBody& ball = FloatingBall(scene, 1.0f, {1.2f, 0.0f, 0.0f});
    kinematic->SetVelocity({0, 50, 0});  // ignored: only the transform moves it

    for (int i = 1; i <= 20; ++i) {
        // 0.05 m a step is 2.5 m/s. The pusher's face starts 0.2 m from the ball, so they meet
        // after about 4 steps. The ball can only gain speed if the physics derives a velocity from
        // the moves; a plain teleport would carry none.
        pusher.GetTransform().SetPosition({0.05f * float(i), 0.0f, 0.0f});
        RunSteps(scene, 1);
    }
    EXPECT_FLOAT_EQ(pusher.GetTransform().Position().y, 0.0f);  // no gravity, no velocity of its own
    EXPECT_GT(ball.Velocity().x, 1.0f);
    EXPECT_GT(ball.GetTransform().Position().x, 1.2f + 0.5f);
}

TEST(PhysicsBody, ContinuousCollisionStopsAFastBodyAtAThinWall) {
    // Both settings run, because a wall that stopped the ball anyway would prove nothing about the
    // switch.
    for (const bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "stepped");
        Scene scene;
        MakeBox(scene, "Wall", {0, 0, 5}, {10, 10, 0.1f});
        PhysicsBody& ball = FloatingBall(scene, 1.0f);
        ball.SetContinuousCollision(continuous);
        // Without the check the ball stands at z 4 and then at z 8. With a radius of 0.5 it
        // touches the wall, 4.95 to 5.05, at neither.
        ball.SetVelocity({0, 0, 200});  // 4 m a step, much more than the ball and the wall
        RunSteps(scene, 5);
        if (continuous) EXPECT_LT(ball.GetTransform().Position().z, 5.0f);
        else EXPECT_GT(ball.GetTransform().Position().z, 5.0f);  // what it is for
    }
}

// The push is strength * (1 - distance / radius), with the distance measured to the collider's
// surface and not to the body's centre. It is directed from the blast towards the body.
TEST(PhysicsBody, ExplosionFallsOffWithDistanceToTheNearestColliderPoint) {
    struct Case {
        const char* what;
        glm::vec3 bodyAt;
        bool box;  // a 2 m box instead of a 0.5 m ball
        float radius;
        float upwards;
        glm::vec3 expected;
    };
    const float strength = 100.0f;
    // The ball's surface is 3 - 0.5 = 2.5 away, which leaves 75 of 100. The upward modifier moves
    // the blast 4 down for the direction only, (3, 4) / 5 = (0.6, 0.8), and the strength stays 75.
    // The box's near face is at 4, giving 60. At distance 0 there is no direction to take, so up
    // is used at full strength.
    const Case cases[] = {
        {"ball 2.5 m from the blast", {3, 0, 0}, false, 10, 0, {75, 0, 0}},
        {"upward modifier lowers the centre", {3, 0, 0}, false, 10, 4, glm::vec3(0.6f, 0.8f, 0) * 75.0f},
        {"box measured from its near face", {5, 0, 0}, true, 10, 0, {60, 0, 0}},
        {"beyond the radius", {12, 0, 0}, false, 10, 0, {0, 0, 0}},
        {"radius 0 has no falloff", {3, 0, 0}, false, 0, 0, {100, 0, 0}},
        {"blast inside the body goes straight up", {0, 0, 0}, false, 10, 0, {0, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        SceneObject& object =
            c.box ? MakeBox(scene, "Crate", c.bodyAt, {2, 2, 2}) : MakeBall(scene, "Ball", c.bodyAt);
        auto* body = object.GetComponent<PhysicsBody>();
        // The ball comes with a body, the box does not.
        if (!body) body = object.AddComponent<PhysicsBody>();
        body->SetUseGravity(false);
        // VelocityChange leaves the mass out and shows at once, so the formula can be read without
        // a step.
        body->AddExplosionForce(strength, {0, 0, 0}, c.radius, c.upwards, ForceMode::VelocityChange);
        ExpectNear(body->Velocity(), c.expected, 2e-3f);
    }
}

TEST(PhysicsBody, ExplosionInForceModeActsOverTheNextStepByMass) {
    Scene scene;
    PhysicsBody& body = FloatingBall(scene, 2.0f, {3, 0, 0});
    // The defaults are Force and no upward modifier. The push of 75 acts for one step on 2 kg: 75
    // * 0.02 / 2 = 0.75.
    body.AddExplosionForce(100.0f, {0, 0, 0}, 10.0f);
    ExpectNear(body.Velocity(), {0, 0, 0}, 0.0f);
    RunSteps(scene, 1);
    ExpectNear(body.Velocity(), {75.0f * Step / 2.0f, 0, 0}, 1e-4f);
}

TEST(PhysicsBody, DrawnPoseIsBetweenTheLastTwoPhysicsPoses) {
    Scene scene;
    PhysicsBody& body = FloatingBall(scene, 1.0f);
    // Has no body of its own, so it has to be drawn relative to its parent's blended pose; taken
    // from its plain transform it would shake against the parent.
    SceneObject& visual = scene.CreateObject("Visual", &body.Owner());
    visual.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto& world = PhysicsWorld::Of(scene);
    body.SetVelocity({0.0f, 0.0f, 10.0f});
    RunSteps(scene, 2);  // z: 0.2 then 0.4

    scene.RunFrame(Step * 1.5f);  // one step (z 0.6) and half a step left over
    EXPECT_FLOAT_EQ(body.GetTransform().Position().z, 0.6f);  // gameplay sees the physics pose
    // Half a step is left over, so the drawn z is halfway between the last two poses: (0.4 + 0.6)
    // / 2 = 0.5.
    EXPECT_NEAR(world.RenderMatrix(body.Owner())[3].z, 0.5f, 1e-4f);
    EXPECT_NEAR(world.RenderMatrix(visual)[3].z, 0.5f, 1e-4f);
    EXPECT_NEAR(world.RenderMatrix(visual)[3].y, 1.0f, 1e-4f);

    // A teleport is drawn where it lands, not smeared from the old place.
    body.GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
    EXPECT_NEAR(world.RenderMatrix(body.Owner())[3].z, 100.0f, 1e-4f);
    scene.RunFrame(Step);
    // The blend after a teleport starts from the landing place. If the old pose near 0.6 were
    // still used, the drawn z would be far below 100.
    EXPECT_GT(world.RenderMatrix(body.Owner())[3].z, 100.0f);
}

// Sets one authored field by name, as content loading does.
class FieldWriter : public Reflector {
public:
    // The value is held as a pointer to the caller's variable, which has to outlive the writer.
    FieldWriter(std::string name, FieldRef value) : name(std::move(name)), value(std::move(value)) {}
    void Visit(std::string_view field, const FieldRef& ref, const FieldInfo&) override {
        if (field != name) return;
        // Says that the name was met, not that a value was written.
        found = true;
        std::visit(
            [this](const auto& target) {
                using Target = std::decay_t<decltype(target)>;
                // Other kinds of field reference are passed over.
                if constexpr (std::is_pointer_v<Target>) {
                    // Writes only if the field and the given value have the same type; otherwise
                    // the field keeps what it had.
                    if (auto* given = std::get_if<Target>(&value)) *target = **given;
                }
            },
            ref);
    }
    std::string name;
    FieldRef value;
    bool found = false;
};

TEST(PhysicsBody, BadAuthoredValuesAreReportedByFieldAndReplacedBySafeOnes) {
    // The cases point at these variables, so they must live as long as the table.
    float negative = -1.0f;
    int32_t badAxis = 7;
    glm::vec3 badSize(-2.0f, 1.0f, 1.0f);
    struct Case {
        // Attaches the component without activating it, which leaves time to set the field before
        // its values are checked.
        std::function<Component*(SceneObject&)> make;
        std::string field;
        FieldRef value;
        std::string message;
    };
    // The message names the object, the component, the field, the bad value and what is used
    // instead, so whoever wrote the content can find it. The table covers a mass, a length, an
    // axis number and a vector.
    const Case cases[] = {
        {[](SceneObject& o) { return o.AttachComponent(std::make_unique<PhysicsBody>()); }, "mass", &negative,
         "Thing (PhysicsBody): mass -1.000000 must be above 0 kg; using 1"},
        {[](SceneObject& o) { return o.AttachComponent(std::make_unique<SphereCollider>()); }, "radius", &negative,
         "Thing (SphereCollider): radius -1.000000 is not a length; using 0.5"},
        {[](SceneObject& o) { return o.AttachComponent(std::make_unique<CapsuleCollider>()); }, "direction", &badAxis,
         "Thing (CapsuleCollider): direction 7 is not an axis (0 = x, 1 = y, 2 = z); using 1"},
        {[](SceneObject& o) { return o.AttachComponent(std::make_unique<BoxCollider>()); }, "size", &badSize,
         "Thing (BoxCollider): size (-2.000000, 1.000000, 1.000000) has a negative side; using its length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Scene scene;
        // Created before the object, so that it catches anything logged from then on.
        LogCapture log;
        SceneObject& object = scene.CreateObject("Thing");
        Component* component = c.make(object);
        FieldWriter writer(c.field, c.value);
        component->Reflect(writer);
        ASSERT_TRUE(writer.found);
        // The values are checked here, after the write. Exactly one error is expected, so the
        // untouched fields must pass without a word.
        scene.Activate(object);
        EXPECT_THAT(log.Errors(), ::testing::ElementsAre(c.message));
    }
}

TEST(PhysicsBody, MeshTrianglesWithBadIndicesAreDroppedAndNamed) {
    Scene scene;
    LogCapture log;
    // Seven indices make two triangles and one left over. The first triangle is good, the second
    // uses vertex 9 of 3 and is dropped.
    MeshCollider& mesh = testing::AddMesh(scene.CreateObject("Road"), {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0, 2, 9, 1});
    EXPECT_EQ(mesh.TriangleCount(), 1u);
    EXPECT_THAT(log.Errors(),
                ::testing::ElementsAre("Road (MeshCollider): indices has 7 entries, not whole triangles; the last 1 left out",
                                       "Road (MeshCollider): indices of 1 triangles are outside the 3 vertices; those "
                                       "triangles left out"));
    // The good triangle must still collide: the ray comes down at x 0.2, z 0.2, inside it because
    // the two add up to less than 1.
    EXPECT_TRUE(PhysicsWorld::Of(scene).Raycast({0.2f, 1, 0.2f}, {0, -1, 0}, 5).has_value());
}

}  // namespace
}  // namespace engine
