// The look-at and rotate actions: instant and timed turns, where they stop, and the
// directions a plain look rotation cannot take (itself, straight up, a half turn).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "hazards/LookAtTargetAction.h"
#include "hazards/RotateAction.h"
#include "hazards/Turning.h"
#include "tests/hazards/ActionTestKit.h"

namespace hazards::test {
namespace {

::testing::AssertionResult Finite(const glm::quat& q) {
    // Checks all four components, because a look rotation built from a zero-length direction can
    // put NaN into some or all of them.
    if (std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotation is not finite";
}

float Degrees(const glm::vec3& a, const glm::vec3& b) { return turning::AngleBetween(a, b); }

class TurningTest : public ActionTest {
protected:
    // The object has no parent, so `position` is a world position.
    engine::SceneObject& Object(const char* name, glm::vec3 position) {
        engine::SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }
    // These initializers call Object, which needs the scene; that works because the base class
    // ActionTest is built first. The object starts at the origin facing +z.
    engine::SceneObject& turned = Object("Turned", {0, 0, 0});
    engine::SceneObject& right = Object("Right", {10, 0, 0});  // 90 degrees to the right
};

TEST_F(TurningTest, InstantLookAtTurnsInTheTriggerFrame) {
    auto& look = Make<LookAtTargetAction>("Look");
    look.parameters.Instant = true;

    runner.Run(look, &turned, &right);

    // Run returns without a frame having passed, so the whole turn happened inside the call.
    EXPECT_TRUE(runner.ended);
    EXPECT_LT(Degrees(turned.GetTransform().Forward(), {1, 0, 0}), 1e-3f);
}

TEST_F(TurningTest, TimedLookAtTurnsAtItsSpeedAndStopsWithinTheThreshold) {
    auto& look = Make<LookAtTargetAction>("Look");
    look.parameters.RotateSpeed = 90.0f;

    runner.Run(look, &turned, &right);
    RunSeconds(0.5);
    // After 0.5 s at 90 degrees a second, 45 of the 90 degrees remain. The tolerance covers one
    // frame's step of 1.8 degrees.
    EXPECT_NEAR(Degrees(turned.GetTransform().Forward(), {1, 0, 0}), 45.0f, 2.0f);
    RunSeconds(0.6);

    EXPECT_TRUE(runner.ended);
    EXPECT_NEAR(runner.endTime, 1.0, 0.05);
    const float left = Degrees(turned.GetTransform().Forward(), {1, 0, 0});
    // The turn ends once the angle left is within AngleThreshold, here at its default, and leaves
    // that remainder in place.
    EXPECT_LE(left, 1.0f);
    EXPECT_GT(left, 0.0f);  // no final snap
}

TEST_F(TurningTest, LookAtTurnsTheChosenObjectTowardsTheChosenPoint) {
    auto& head = Object("Head", {0, 0, 0});
    auto& point = Object("Point", {-5, 5, 0});  // left and up
    auto& look = Make<LookAtTargetAction>("Look");
    look.parameters.Instant = true;
    // UseRoot off picks TargetTransform as the object to turn, and UseTarget off picks
    // LookAtTarget as the point to face. The trigger still passes a root and a target, so falling
    // back to either would show in the checks below.
    look.parameters.UseRoot = false;
    look.parameters.TargetTransform = &head;
    look.parameters.UseTarget = false;
    look.parameters.LookAtTarget = &point;
    // The point's height has to count here: flattened, the direction would be (-1, 0, 0), 45
    // degrees away from the expected one.
    look.parameters.IgnoreY = false;

    runner.Run(look, &turned, &right);

    EXPECT_EQ(turned.GetTransform().Forward(), glm::vec3(0, 0, 1));  // the root stays
    EXPECT_LT(Degrees(head.GetTransform().Forward(), glm::normalize(glm::vec3(-1, 1, 0))), 1e-3f);
}

TEST_F(TurningTest, LookAtWithNothingToFaceKeepsTheRotationAndEnds) {
    struct Case {
        const char* name;
        glm::vec3 point;
        bool ignoreY;
        bool withTarget;
    };
    // A start 30 degrees off the default tells a rotation that was kept from one that was reset to
    // identity.
    const glm::quat start = engine::Transform::Euler({0, 30, 0});
    // Each case leaves no direction to face: the point coincides with the object, or only its
    // height of 8 differs and IgnoreY drops that, or no target is passed at all.
    for (const Case& c : {Case{"the object itself", {0, 0, 0}, false, true},
                          Case{"straight above, turning flat", {0, 8, 0}, true, true},
                          Case{"no target", {0, 0, 0}, true, false}}) {
        SCOPED_TRACE(c.name);
        turned.GetTransform().SetRotation(start);
        auto& point = Object("Point", c.point);
        for (const bool instant : {true, false}) {
            auto& look = Make<LookAtTargetAction>("Look");
            look.parameters.Instant = instant;
            look.parameters.RotateSpeed = 90.0f;
            look.parameters.IgnoreY = c.ignoreY;
            auto& waiter = Make<Runner>("Waiter");

            waiter.Run(look, &turned, c.withTarget ? &point : nullptr);

            // Both modes must finish inside Run. A timed turn that waited for an angle it can't
            // compute would still be running here.
            EXPECT_TRUE(waiter.ended);
            EXPECT_TRUE(Finite(turned.GetTransform().Rotation()));
            EXPECT_LT(Degrees(turned.GetTransform().Forward(), start * glm::vec3(0, 0, 1)), 1e-4f);
        }
    }
}

TEST_F(TurningTest, LookingStraightUpOrDownStaysFinite) {
    for (const float y : {8.0f, -8.0f}) {
        SCOPED_TRACE(y);
        turned.GetTransform().SetRotation(engine::Transform::Euler({0, 30, 0}));
        auto& point = Object("Point", {0, y, 0});
        for (const bool instant : {true, false}) {
            auto& look = Make<LookAtTargetAction>("Look");
            look.parameters.Instant = instant;
            look.parameters.RotateSpeed = 180.0f;
            // With the height ignored, a point straight above or below would give no direction at
            // all, and the look-at would leave the rotation alone.
            look.parameters.IgnoreY = false;

            runner.Run(look, &turned, &point);
            RunSeconds(1.0);

            EXPECT_TRUE(Finite(turned.GetTransform().Rotation()));
            // Looking along world up leaves the usual up vector parallel to the direction, so it
            // can't fix the roll. Only the forward direction is checked, within the one degree
            // that a timed turn may leave.
            EXPECT_LE(Degrees(turned.GetTransform().Forward(), {0, y > 0 ? 1.0f : -1.0f, 0}), 1.0f);
        }
    }
}

TEST_F(TurningTest, RotateTurnsAroundAndEndsFacingExactlyBackwards) {
    auto& rotate = Make<RotateAction>("Rotate");
    // Start and goal are opposite, so the shortest arc between the two directions has no single
    // axis. The halfway check tells a turn through the horizon from one over the top.
    rotate.parameters.EulerRotation = {0, 180, 0};
    rotate.parameters.RotateSpeed = 180.0f;

    runner.Run(rotate, &turned);
    RunSeconds(0.5);
    const glm::vec3 halfway = turned.GetTransform().Forward();
    EXPECT_NEAR(Degrees(halfway, {0, 0, 1}), 90.0f, 2.0f);
    EXPECT_NEAR(halfway.y, 0.0f, 1e-5f);  // a half turn about world up, not over the top
    RunSeconds(0.6);

    EXPECT_TRUE(runner.ended);
    EXPECT_NEAR(runner.endTime, 1.0, 0.05);
    const glm::vec3 forward = turned.GetTransform().Forward();
    // Unlike the look-at, which may stop short of its goal, a rotation ends on it, hence the much
    // tighter bounds.
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
}

TEST_F(TurningTest, RotateTakesItsTurnInTheObjectsOwnAxes) {
    // A nod on an object facing +x: pitching in its own axes, not about world x.
    turned.GetTransform().SetRotation(engine::Transform::Euler({0, 90, 0}));
    // The head has no rotation of its own, so it faces +x with its parent.
    auto& head = scene.CreateObject("Head", &turned);
    auto& rotate = Make<RotateAction>("Nod");
    rotate.parameters.UseRoot = false;
    rotate.parameters.TargetTransform = &head;
    rotate.parameters.EulerRotation = {30, 0, 0};
    rotate.parameters.RotateSpeed = 90.0f;

    runner.Run(rotate, &turned);
    // Turning 30 degrees at 90 a second takes a third of a second, so the nod is over by now.
    RunSeconds(0.5);

    EXPECT_TRUE(runner.ended);
    // Pitch is applied before yaw, giving a goal of about (0.87, -0.5, 0). A turn about world x
    // would have left a head facing +x pointing where it was.
    const glm::vec3 goal = engine::Transform::Euler({30, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_LT(Degrees(head.GetTransform().Forward(), goal), 1e-3f);
    EXPECT_LT(Degrees(turned.GetTransform().Forward(), {1, 0, 0}), 1e-3f);  // the root stays
}

TEST_F(TurningTest, TurnsRideWithAParentThatTurnsUnderThem) {
    // A driver's head on a car swinging left at 180°/s, twice as fast as the head turns: the
    // nod and the look back ahead still end where they would on a car standing still.
    auto& head = scene.CreateObject("Head", &turned);
    auto& ahead = scene.CreateObject("Ahead", &turned);
    // As a child of the car, this point stays six units ahead of it however far the car has swung.
    ahead.GetTransform().SetLocalPosition({0, 0, 6});
    auto& nod = Make<RotateAction>("Nod");
    nod.parameters.UseRoot = false;
    nod.parameters.TargetTransform = &head;
    nod.parameters.EulerRotation = {0, 30, 0};
    nod.parameters.RotateSpeed = 90.0f;
    auto& back = Make<LookAtTargetAction>("Back");
    back.parameters.UseRoot = false;
    back.parameters.TargetTransform = &head;
    back.parameters.UseTarget = false;
    back.parameters.LookAtTarget = &ahead;
    back.parameters.RotateSpeed = 90.0f;
    // Tighter than the 0.6 degrees allowed at the end, so that check passes only if the look-at
    // followed the car to within its own threshold.
    back.parameters.AngleThreshold = 0.5f;
    const auto swing = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // The car turns 3.6 degrees a frame against the head's 1.8, and before RunFrame, so
            // the turning routine meets a parent that has already moved. Multiplying on the left
            // turns it about world up.
            turned.GetTransform().SetRotation(engine::Transform::Euler({0, -180.0f * static_cast<float>(Frame), 0}) *
                                              turned.GetTransform().Rotation());
            scene.RunFrame(Frame);
        }
    };
    // Takes the car's rotation out of the head's direction, so the result can be compared with
    // that of a car standing still.
    const auto relative = [&] { return glm::inverse(turned.GetTransform().Rotation()) * head.GetTransform().Forward(); };

    runner.Run(nod, &turned);
    // In these 25 frames the car swings 90 degrees, while the nod needs only 17 of them for its
    // 30. A goal fixed in world space would be left far behind.
    swing(static_cast<int>(std::lround(0.5 / Frame)));
    EXPECT_TRUE(runner.ended);
    EXPECT_LT(Degrees(relative(), engine::Transform::Euler({0, 30, 0}) * glm::vec3(0, 0, 1)), 1e-3f);
    runner.Run(back, &turned);
    swing(static_cast<int>(std::lround(0.5 / Frame)));
    EXPECT_TRUE(runner.ended);
    EXPECT_LT(Degrees(relative(), {0, 0, 1}), 0.6f);
}

TEST_F(TurningTest, RotateOntoStraightUpStaysFiniteAndKeepsItsHeading) {
    turned.GetTransform().SetRotation(engine::Transform::Euler({0, 90, 0}));
    auto& rotate = Make<RotateAction>("Rotate");
    // Negative pitch tips the nose up, so the goal is straight up, where the forward direction no
    // longer tells the heading.
    rotate.parameters.EulerRotation = {-90, 0, 0};
    rotate.parameters.RotateSpeed = 90.0f;

    runner.Run(rotate, &turned);
    RunSeconds(1.1);

    EXPECT_TRUE(runner.ended);
    EXPECT_TRUE(Finite(turned.GetTransform().Rotation()));
    EXPECT_LT(Degrees(turned.GetTransform().Forward(), {0, 1, 0}), 1e-3f);
    // Tipping back from +x carries the up vector from +y to -x. This is the only check that sees
    // the heading, since forward is straight up whatever the heading was.
    EXPECT_LT(Degrees(turned.GetTransform().Up(), {-1, 0, 0}), 1e-2f);  // tipped back, still facing +x
}

TEST_F(TurningTest, TurnEndsWhenItsObjectGoesAway) {
    auto& rotate = Make<RotateAction>("Rotate");
    // This turn needs 2 s, and so does the look-at with 90 degrees at 45 a second, so both are
    // still under way when the object is destroyed at 0.2 s.
    rotate.parameters.EulerRotation = {0, 180, 0};
    rotate.parameters.RotateSpeed = 90.0f;
    auto& look = Make<LookAtTargetAction>("Look");
    look.parameters.RotateSpeed = 45.0f;
    auto& other = Make<Runner>("Other");

    runner.Run(rotate, &turned);
    other.Run(look, &turned, &right);
    RunSeconds(0.2);
    // The reference `turned` dangles once the object is gone, so nothing below may use it.
    scene.Destroy(turned);
    RunFrames(2);

    // Both routines must notice the loss and return; `ended` is only set when the awaited turn
    // hands control back to its runner.
    EXPECT_TRUE(runner.ended);
    EXPECT_TRUE(other.ended);
}

}  // namespace
}  // namespace hazards::test
