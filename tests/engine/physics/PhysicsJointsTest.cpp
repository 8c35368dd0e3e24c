#include <gtest/gtest.h>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine {
namespace {

using testing::MakeBall;
using testing::RunSteps;

TEST(PhysicsJoints, AFixedJointHoldsABodyUntilTheJointIsDestroyed) {
    Scene scene;
    SceneObject& lamp = MakeBall(scene, "Lamp", {0, 5, 0});
    auto* joint = lamp.AddComponent<FixedJoint>();
    EXPECT_TRUE(joint->IsConnected());
    RunSteps(scene, 50);
    EXPECT_NEAR(lamp.GetTransform().Position().y, 5.0f, 1e-3f);

    scene.Destroy(*joint);
    RunSteps(scene, 1);  // gone at the end of that frame
    RunSteps(scene, 25);
    EXPECT_LT(lamp.GetTransform().Position().y, 4.0f);
    EXPECT_LT(lamp.GetComponent<PhysicsBody>()->Velocity().y, -4.0f);
}

TEST(PhysicsJoints, AFixedJointBetweenTwoBodiesKeepsThemTogether) {
    Scene scene;
    SceneObject& a = MakeBall(scene, "A", {0, 5, 0});
    SceneObject& b = MakeBall(scene, "B", {1.5f, 5, 0});
    // Made tied to the world first, then re-made to A: B must not stay held in the air.
    b.AddComponent<FixedJoint>()->SetConnectedBody(a.GetComponent<PhysicsBody>());
    a.GetComponent<PhysicsBody>()->SetVelocity({0, 0, 3});
    RunSteps(scene, 30);
    EXPECT_LT(a.GetTransform().Position().y, 4.0f);  // they fall together
    EXPECT_LT(b.GetTransform().Position().y, 4.0f);
    // Seen from A, B has not moved: the pair tumbles as one piece.
    const glm::vec3 gap = b.GetTransform().Position() - a.GetTransform().Position();
    testing::ExpectNear(glm::inverse(a.GetTransform().Rotation()) * gap, {1.5f, 0, 0}, 1e-2f);
}

TEST(PhysicsJoints, AHingeSwingsAboutItsAxisOnly) {
    Scene scene;
    // A pendulum: the ball hangs 1 m below the hinge at the origin, turning about x.
    SceneObject& bob = MakeBall(scene, "Bob", {0, -1, 0}, 0.2f);
    auto* hinge = bob.AddComponent<HingeJoint>();
    hinge->SetAnchor({0, 1, 0});
    bob.GetComponent<PhysicsBody>()->SetVelocity({0.5f, 0, 3});
    RunSteps(scene, 20);
    const glm::vec3 p = bob.GetTransform().Position();
    EXPECT_NEAR(glm::length(p), 1.0f, 1e-2f);
    EXPECT_NEAR(p.x, 0.0f, 1e-2f);  // the sideways push cannot move it off the plane
    EXPECT_GT(p.z, 0.3f);
    EXPECT_GT(std::abs(hinge->Angle()), 15.0f);

    hinge->SetLimits(true, -10.0f, 10.0f);
    RunSteps(scene, 60);
    EXPECT_LE(std::abs(hinge->Angle()), 12.0f);
}

TEST(PhysicsJoints, AJointWhoseConnectedBodyIsDestroyedStaysBroken) {
    Scene scene;
    SceneObject& anchor = MakeBall(scene, "Anchor", {0, 5, 0});
    anchor.GetComponent<PhysicsBody>()->SetKinematic(true);
    SceneObject& load = MakeBall(scene, "Load", {0, 4, 0});
    load.AttachComponent(std::make_unique<FixedJoint>());
    load.GetComponent<FixedJoint>()->SetConnectedBody(anchor.GetComponent<PhysicsBody>());
    scene.Activate(load);
    EXPECT_TRUE(load.GetComponent<FixedJoint>()->IsConnected());
    RunSteps(scene, 20);
    EXPECT_NEAR(load.GetTransform().Position().y, 4.0f, 1e-3f);

    scene.Destroy(anchor);
    RunSteps(scene, 20);
    EXPECT_FALSE(load.GetComponent<FixedJoint>()->IsConnected());
    EXPECT_LT(load.GetTransform().Position().y, 3.5f);  // not tied to the world instead
}

// A lamp of 1 kg hangs from the world; a ball flies into it. A joint holds what it was
// made for and lets go, for good, of a blow above its break force.
TEST(PhysicsJoints, AJointBreaksUnderAForceAboveItsBreakForceAndIsGoneForGood) {
    struct Case {
        const char* name;
        float breakForce;
        bool breaks;
    };
    for (const Case& c : {Case{"no break force holds anything", 0.0f, false},
                          Case{"its own weight (10 N) is well within 200 N", 200.0f, false},
                          Case{"a 40 kg ball at 10 m/s is far beyond it", 200.0f, true}}) {
        SCOPED_TRACE(c.name);
        Scene scene;
        SceneObject& lamp = MakeBall(scene, "Lamp", {0, 5, 0});
        auto* joint = lamp.AddComponent<FixedJoint>();
        joint->SetBreakForce(c.breakForce);
        RunSteps(scene, 10);
        ASSERT_TRUE(joint->IsConnected());
        if (c.breaks || c.breakForce == 0.0f) {
            SceneObject& ball = MakeBall(scene, "Ball", {-3, 5, 0}, 0.5f, 40.0f);
            ball.GetComponent<PhysicsBody>()->SetUseGravity(false);
            ball.GetComponent<PhysicsBody>()->SetVelocity({10, 0, 0});
        }
        RunSteps(scene, 30);
        if (!c.breaks) {
            EXPECT_TRUE(lamp.GetComponent<FixedJoint>() && lamp.GetComponent<FixedJoint>()->IsConnected());
            EXPECT_NEAR(lamp.GetTransform().Position().y, 5.0f, 1e-2f);
            continue;
        }
        EXPECT_EQ(lamp.GetComponent<FixedJoint>(), nullptr);  // the broken joint's component is gone
        EXPECT_GT(lamp.GetTransform().Position().x, 1.0f);    // knocked away
        EXPECT_LT(lamp.GetTransform().Position().y, 4.9f);    // and falling
    }
}

// Made where the lamp was created, then the lamp (or what it hangs in) is moved into place:
// it hangs where it was put, not where it was made.
TEST(PhysicsJoints, ABodyMovedByHandTakesItsJointAlong) {
    Scene scene;
    SceneObject& post = scene.CreateObject("Post");
    SceneObject& lamp = MakeBall(scene, "Lamp", {0, 5, 0});
    lamp.SetParent(&post);
    lamp.AddComponent<FixedJoint>();
    post.GetTransform().SetPosition({0, 0, 100});
    RunSteps(scene, 50);
    EXPECT_NEAR(lamp.GetTransform().Position().z, 100.0f, 1e-3f);
    EXPECT_NEAR(lamp.GetTransform().Position().y, 5.0f, 1e-3f);
}

TEST(PhysicsJoints, ABrokenJointIsNotMadeAgain) {
    Scene scene;
    SceneObject& lamp = MakeBall(scene, "Lamp", {0, 5, 0});
    auto* joint = lamp.AddComponent<FixedJoint>();
    joint->SetBreakForce(0.5f);  // less than its own weight
    scene.RunPhysicsStep();
    EXPECT_TRUE(joint->Broken());
    EXPECT_FALSE(joint->IsConnected());
    joint->SetAnchor({0, 1, 0});  // would remake a whole joint
    scene.RunPhysicsStep();
    EXPECT_FALSE(joint->IsConnected());
}

}  // namespace
}  // namespace engine
