/*
 * Measures how two touching materials combine, by moving a body over or onto a floor and comparing
 * its speed with the value worked out by hand. Surface holds the plain numbers of a case and Make
 * turns them into a material for a collider. Friction is read from the speed a sliding crate
 * loses, restitution from the ratio of speeds around a bounce. The last test needs no scene: it
 * feeds bad values to the setters and reads back the result and the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsMaterial.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine {
namespace {

using testing::MakeBall;
using testing::MakeBox;
using testing::RunSteps;
using testing::Step;

// Restitution defaults to 0 on both sides, so the friction cases have no bounce to disturb the
// contact.
struct Surface {
    float friction;
    MaterialCombine frictionCombine;
    float restitution = 0.0f;
    MaterialCombine restitutionCombine = MaterialCombine::Average;

    std::unique_ptr<PhysicsMaterial> Make() const {
        auto material = std::make_unique<PhysicsMaterial>();
        material->SetFriction(friction);
        material->SetFrictionCombine(frictionCombine);
        material->SetRestitution(restitution);
        material->SetRestitutionCombine(restitutionCombine);
        return material;
    }
};
using M = Surface;

// A crate sliding at 5 m/s on a floor slows by μ·g, μ being the two frictions combined.
TEST(PhysicsMaterial, FrictionCombinesByTheStrongerModeAndChangesAtRunTime) {
    using enum MaterialCombine;
    struct Case {
        Surface crate, floor;
        float mu;
    };
    // When the modes differ, one of them decides for both sides, whichever object carries it.
    // Multiply beats Average in 0.4 * 0.5 = 0.2, where averaging would give 0.45; Maximum beats
    // Minimum in the last row, giving 0.8 and not 0.2.
    const Case cases[] = {
        {M{0.5f, Average}, M{0.5f, Average}, 0.5f},
        {M{0.2f, Average}, M{0.6f, Average}, 0.4f},
        {M{0.0f, Minimum}, M{1.0f, Average}, 0.0f},  // a slippery wall wins
        {M{0.4f, Average}, M{0.5f, Multiply}, 0.2f},
        {M{0.2f, Maximum}, M{0.8f, Minimum}, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mu);
        Scene scene;
        const auto floorMaterial = c.floor.Make(), crateMaterial = c.crate.Make();
        MakeBox(scene, "Floor", {0, -0.5f, 0}, {20, 1, 40}).GetComponent<BoxCollider>()->SetMaterial(floorMaterial.get());
        SceneObject& crate = MakeBox(scene, "Crate", {0, 0.5f, 0}, {1, 1, 1});
        crate.GetComponent<BoxCollider>()->SetMaterial(crateMaterial.get());
        PhysicsBody& body = *crate.AddComponent<PhysicsBody>();
        body.SetRotationLocks(AxisLocks::All());  // no tipping over the front edge
        // Lets the crate settle on the floor first, so friction acts from the first measured step.
        RunSteps(scene, 5);
        body.SetVelocity({0, 0, 5});
        RunSteps(scene, 10);
        // For mu = 0.4 the crate loses 0.4 * 9.81 * 0.2 s = 0.78 m/s and keeps about 4.22. No case
        // brings it to rest, so the loss stays linear in time.
        EXPECT_NEAR(body.Velocity().z, 5.0f - c.mu * 9.81f * 10 * Step, 0.05f);
    }

    Scene scene;
    PhysicsMaterial ice;
    ice.SetFriction(0.0f);
    ice.SetFrictionCombine(Minimum);
    MakeBox(scene, "Floor", {0, -0.5f, 0}, {20, 1, 40});
    SceneObject& crate = MakeBox(scene, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.GetComponent<BoxCollider>()->SetMaterial(&ice);
    PhysicsBody& body = *crate.AddComponent<PhysicsBody>();
    body.SetRotationLocks(AxisLocks::All());
    RunSteps(scene, 5);
    body.SetVelocity({0, 0, 5});
    RunSteps(scene, 10);
    EXPECT_NEAR(body.Velocity().z, 5.0f, 0.01f);
    // The crate is still sliding on the floor here: the new values must reach a contact that
    // already exists, without setting the material again.
    ice.SetFriction(1.0f);
    ice.SetFrictionCombine(Maximum);
    RunSteps(scene, 10);
    EXPECT_NEAR(body.Velocity().z, 5.0f - 9.81f * 10 * Step, 0.05f);
}

TEST(PhysicsMaterial, RestitutionDecidesTheBounce) {
    using enum MaterialCombine;
    struct Case {
        Surface ball, floor;
        float bounce;  // speed after over speed before
    };
    const Case cases[] = {
        {M{0.5f, Average}, M{0.5f, Average}, 0.0f},
        {M{0.5f, Average, 0.8f}, M{0.5f, Average, 0.0f}, 0.4f},
        {M{0.5f, Average, 0.9f, Maximum}, M{0.5f, Average, 0.0f}, 0.9f},
        {M{0.5f, Average, 1.0f, Multiply}, M{0.5f, Average, 0.5f}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounce);
        Scene scene;
        const auto floorMaterial = c.floor.Make(), ballMaterial = c.ball.Make();
        MakeBox(scene, "Floor", {0, -0.5f, 0}, {20, 1, 20}).GetComponent<BoxCollider>()->SetMaterial(floorMaterial.get());
        SceneObject& ball = MakeBall(scene, "Ball", {0, 3.0f, 0});
        ball.GetComponent<SphereCollider>()->SetMaterial(ballMaterial.get());
        PhysicsBody& body = *ball.GetComponent<PhysicsBody>();
        float fastestDown = 0.0f, fastestUp = 0.0f;
        // The downward speed is sampled before each step and the upward one after it, so the step
        // that holds the impact gives both sides of the bounce. Upward speed counts only once the
        // ball has really been falling, and taking the ratio makes the result independent of the
        // drop height.
        for (int i = 0; i < 60; ++i) {
            fastestDown = std::max(fastestDown, -body.Velocity().y);
            RunSteps(scene, 1);
            if (fastestDown > 1.0f) fastestUp = std::max(fastestUp, body.Velocity().y);
        }
        EXPECT_NEAR(fastestUp / fastestDown, c.bounce, 0.06f);
    }
}

TEST(PhysicsMaterial, ValuesOutOfRangeAreReportedAndRepaired) {
    // Must exist before the setters run, since they report as they are called; the messages are
    // then expected in call order, one for each bad value.
    LogCapture log;
    PhysicsMaterial material;
    material.SetFriction(-1.0f);
    material.SetRestitution(2.0f);
    // NaN compares false with every bound, so a plain below-or-above test would let it through.
    material.SetRollingFriction(NAN);
    EXPECT_EQ(material.Friction(), 0.0f);
    EXPECT_EQ(material.Restitution(), 1.0f);
    EXPECT_EQ(material.RollingFriction(), 0.0f);
    EXPECT_THAT(log.Errors(),
                ::testing::ElementsAre("PhysicsMaterial: friction -1.000000 is outside 0.000000 and up; using 0.000000",
                                       "PhysicsMaterial: restitution 2.000000 is outside 0.000000 to 1.000000; using 1.000000",
                                       "PhysicsMaterial: rollingFriction nan is outside 0.000000 and up; using 0.000000"));
}

}  // namespace
}  // namespace engine
