#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

#include "engine/physics/BoxShapes.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ExpectNear;
using testing::MakeBall;
using testing::MakeBox;
using testing::MakeRamp;
using testing::PhysicsRecorder;
using testing::RunSteps;

using Journal = std::vector<std::string>;

// A ball dropped from 2 m onto a static slab whose top is at y = 0.
struct Drop {
    Drop(Journal& ballLog, Journal& groundLog) {
        ground = &MakeBox(scene, "Ground", {0, -0.5f, 0}, {10, 1, 10});
        groundRecorder = ground->AddComponent<PhysicsRecorder>(groundLog);
        ball = &MakeBall(scene, "Ball", {0, 2.5f, 0});
        ballRecorder = ball->AddComponent<PhysicsRecorder>(ballLog);
    }
    Scene scene;
    SceneObject* ground;
    SceneObject* ball;
    PhysicsRecorder* groundRecorder;
    PhysicsRecorder* ballRecorder;
};

TEST(PhysicsCollisions, ALandingReportsOnceToBothSidesWithNormalsTowardsEach) {
    Journal ballLog, groundLog;
    Drop d(ballLog, groundLog);
    RunSteps(d.scene, 150);  // falls for ~0.64 s, then rests
    EXPECT_THAT(ballLog, ElementsAre("collide Ground"));
    EXPECT_THAT(groundLog, ElementsAre("collide Ball"));

    const testing::SeenCollision& onBall = d.ballRecorder->collisions.at(0);
    ExpectNear(onBall.normal, {0, 1, 0}, 1e-3f);
    EXPECT_NEAR(onBall.point.y, 0.0f, 0.05f);
    EXPECT_FALSE(onBall.otherHasBody);
    // The hook runs after the contact is resolved: the ball no longer falls at impact speed.
    EXPECT_GT(onBall.ownVelocity.y, -0.5f);
    EXPECT_GT(onBall.relativeVelocity.y, 5.0f);  // ground minus ball, as they met: ~6.3 m/s up
    EXPECT_GE(onBall.contactCount, 1u);

    const testing::SeenCollision& onGround = d.groundRecorder->collisions.at(0);
    ExpectNear(onGround.normal, {0, -1, 0}, 1e-3f);
    EXPECT_TRUE(onGround.otherHasBody);
    EXPECT_NEAR(onGround.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(d.ball->GetTransform().Position().y, 0.5f, 0.02f);
}

TEST(PhysicsCollisions, TheLayerMatrixDecidesWhoCollidesEvenAfterObjectsExist) {
    Journal ballLog, groundLog;
    Drop d(ballLog, groundLog);
    d.ground->SetLayer(8);
    d.ball->SetLayer(10);
    auto& layers = PhysicsWorld::Of(d.scene).Layers();
    layers.SetLayerCollision(8, 10, false);
    EXPECT_FALSE(layers.LayersCollide(10, 8));
    RunSteps(d.scene, 60);
    EXPECT_THAT(ballLog, IsEmpty());
    EXPECT_LT(d.ball->GetTransform().Position().y, 0.0f);  // fell into the slab

    d.ball->GetTransform().SetPosition({0, 2.5f, 0});
    d.ball->GetComponent<PhysicsBody>()->SetVelocity({0, 0, 0});
    layers.SetLayerCollision(8, 10, true);
    RunSteps(d.scene, 60);
    EXPECT_THAT(ballLog, ElementsAre("collide Ground"));
}

TEST(PhysicsCollisions, HooksMayDestroyOrSwitchOffWhatTheyHit) {
    struct Case {
        const char* what;
        std::function<void(Drop&, const Collision&)> act;
        std::vector<std::string> ball, ground;  // the side that goes away hears no exit
    };
    const Case cases[] = {
        {"destroy the other object", [](Drop& d, const Collision& c) { d.scene.Destroy(*c.object); },
         {"collide Ground", "part Ground"}, {"collide Ball"}},
        {"disable the other collider", [](Drop&, const Collision& c) { c.collider->SetEnabled(false); },
         {"collide Ground", "part Ground"}, {"collide Ball", "part Ball"}},
        {"destroy itself", [](Drop& d, const Collision&) { d.scene.Destroy(*d.ball); }, {"collide Ground"},
         {"collide Ball", "part Ball"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Journal ballLog, groundLog;
        Drop d(ballLog, groundLog);
        d.ballRecorder->onCollision = [&](const Collision& c) { k.act(d, c); };
        RunSteps(d.scene, 100);
        EXPECT_EQ(ballLog, k.ball);
        EXPECT_EQ(groundLog, k.ground);  // the other side still hears the enter, then the exit
    }
}

TEST(PhysicsCollisions, ATouchStaysEveryStepAndEndsWithOneExitWhenTheyPart) {
    Journal ballLog, groundLog;
    Drop d(ballLog, groundLog);
    RunSteps(d.scene, 60);  // lands at step 33 and rests
    EXPECT_THAT(ballLog, ElementsAre("collide Ground"));
    EXPECT_GE(d.ballRecorder->stays, 60 - 35);
    EXPECT_EQ(d.ballRecorder->stays, d.groundRecorder->stays);
    EXPECT_GE(d.ballRecorder->stayContacts, 1u);
    const int stays = d.ballRecorder->stays;
    d.ball->GetTransform().SetPosition({0, 5, 0});  // moved away
    RunSteps(d.scene, 3);
    EXPECT_THAT(ballLog, ElementsAre("collide Ground", "part Ground"));
    EXPECT_THAT(groundLog, ElementsAre("collide Ball", "part Ball"));
    EXPECT_LE(d.ballRecorder->stays, stays + 1);
}

TEST(PhysicsCollisions, EveryTouchGetsItsExitWhenEitherSideLeavesTheWorld) {
    struct Case {
        const char* what;
        std::function<void(Drop&)> act;
        std::vector<std::string> ball, ground;
    };
    const Case cases[] = {
        {"ground destroyed", [](Drop& d) { d.scene.Destroy(*d.ground); }, {"collide Ground", "part Ground"},
         {"collide Ball"}},
        {"ground collider disabled", [](Drop& d) { d.ground->GetComponent<BoxCollider>()->SetEnabled(false); },
         {"collide Ground", "part Ground"}, {"collide Ball", "part Ball"}},
        {"ball destroyed", [](Drop& d) { d.scene.Destroy(*d.ball); }, {"collide Ground"}, {"collide Ball", "part Ball"}},
        {"ball deactivated", [](Drop& d) { d.ball->SetActive(false); }, {"collide Ground"}, {"collide Ball", "part Ball"}},
        {"ball collider disabled", [](Drop& d) { d.ball->GetComponent<SphereCollider>()->SetEnabled(false); },
         {"collide Ground", "part Ground"}, {"collide Ball", "part Ball"}},
        {"ball body disabled: it stays where it is, as static world",
         [](Drop& d) { d.ball->GetComponent<PhysicsBody>()->SetEnabled(false); }, {"collide Ground", "part Ground"},
         {"collide Ball", "part Ball"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Journal ballLog, groundLog;
        Drop d(ballLog, groundLog);
        RunSteps(d.scene, 50);
        k.act(d);
        RunSteps(d.scene, 5);
        EXPECT_EQ(ballLog, k.ball);
        EXPECT_EQ(groundLog, k.ground);
    }
}

// A cleared course leaves its colliders' entries behind to be swept out in bulk: the ones
// still in the world keep their own touches and names through every sweep.
TEST(PhysicsCollisions, CollidersLeavingInBulkLeaveTheOthersTouchesAlone) {
    Scene scene;
    Journal ballLog;
    std::vector<SceneObject*> pads;
    for (int i = 0; i < 60; ++i)
        pads.push_back(&MakeBox(scene, "Pad " + std::to_string(i), {3.0f * float(i), -0.5f, 0}, {2, 1, 2}));
    SceneObject& ball = MakeBall(scene, "Ball", {3.0f * 41, 1.0f, 0});
    ball.AddComponent<PhysicsRecorder>(ballLog);
    RunSteps(scene, 40);
    ASSERT_THAT(ballLog, ElementsAre("collide Pad 41"));

    // Every other pad goes, the far ones first, some in the frame after.
    for (int i = 59; i >= 0; --i)
        if (i != 41 && i != 7 && i % 5 != 0) scene.Destroy(*pads[static_cast<size_t>(i)]);
    RunSteps(scene, 1);
    for (int i = 0; i < 60; i += 5) scene.Destroy(*pads[static_cast<size_t>(i)]);
    RunSteps(scene, 10);
    EXPECT_THAT(ballLog, ElementsAre("collide Pad 41"));

    // The survivors still meet what falls on them, and still part from it.
    SceneObject& second = MakeBall(scene, "Second", {3.0f * 7, 1.0f, 0});
    Journal secondLog;
    second.AddComponent<PhysicsRecorder>(secondLog);
    RunSteps(scene, 40);
    scene.Destroy(*pads[41]);
    RunSteps(scene, 2);
    EXPECT_THAT(ballLog, ElementsAre("collide Pad 41", "part Pad 41"));
    EXPECT_THAT(secondLog, ElementsAre("collide Pad 7"));
}

// Working out a box's faces and edges is most of what a box costs: boxes of one size (the
// course's repeated nets and volumes, a chunk placed twice) share one shape, features and all.
TEST(PhysicsCollisions, BoxesOfOneSizeShareOneShapeWithItsFeatures) {
    Scene scene;
    for (int i = 0; i < 30; ++i) {
        MakeBox(scene, "Net", {0, -12, 100.0f * float(i)}, {64.5f, 2, 71.25f}, true);
        SceneObject& scaled = MakeBox(scene, "Scaled", {10, 0, 100.0f * float(i)}, {32.25f, 1, 71.25f});
        scaled.GetTransform().SetLocalScale({2, 2, 1});
    }
    RunSteps(scene, 1);
    const std::shared_ptr<btBoxShape> shape = SharedBoxShape({32.25f, 1.0f, 35.625f});
    EXPECT_EQ(shape.use_count(), 60 + 2);  // the colliders, the cache and this copy
    ASSERT_NE(shape->getConvexPolyhedron(), nullptr);
    EXPECT_EQ(shape->getConvexPolyhedron()->m_faces.size(), 6);
    EXPECT_NE(SharedBoxShape({32.25f, 1.0f, 35.6f}), shape);
    // A thin board keeps a margin within half its thickness.
    EXPECT_LE(SharedBoxShape({1.0f, 0.01f, 1.0f})->getMargin(), 0.005f);
}

TEST(PhysicsCollisions, TwoBodiesMeetingBothHearWhoTheyHit) {
    Scene scene;
    Journal aLog, bLog;
    PhysicsWorld::Of(scene).SetGravity({0, 0, 0});
    SceneObject& a = MakeBall(scene, "A", {0, 0, -2});
    SceneObject& b = MakeBall(scene, "B", {0, 0, 2}, 0.5f, 3.0f);
    auto* aRecorder = a.AddComponent<PhysicsRecorder>(aLog);
    b.AddComponent<PhysicsRecorder>(bLog);
    a.GetComponent<PhysicsBody>()->SetVelocity({0, 0, 6});
    RunSteps(scene, 60);
    EXPECT_THAT(aLog, ElementsAre("collide B"));
    EXPECT_THAT(bLog, ElementsAre("collide A"));
    ExpectNear(aRecorder->collisions.at(0).normal, {0, 0, -1}, 1e-3f);
    EXPECT_TRUE(aRecorder->collisions.at(0).otherHasBody);
    EXPECT_GT(b.GetComponent<PhysicsBody>()->Velocity().z, 0.5f);
}

// Same content, same steps: the same poses to the bit.
TEST(PhysicsCollisions, TheSameWorldSteppedTwiceEndsBitIdentical) {
    auto run = [] {
        Scene scene;
        MakeRamp(scene, 15.0f);
        std::vector<SceneObject*> balls;
        for (int i = 0; i < 6; ++i) balls.push_back(&MakeBall(scene, "Ball", {0.3f * float(i) - 1.0f, 6.0f + float(i), 8.0f}));
        RunSteps(scene, 200);
        std::vector<float> poses;
        for (SceneObject* ball : balls) {
            const glm::vec3 p = ball->GetTransform().Position();
            const glm::quat q = ball->GetTransform().Rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return poses;
    };
    const std::vector<float> first = run();
    EXPECT_EQ(first, run());
    EXPECT_LT(first[1], 5.0f);  // they did roll down
}

}  // namespace
}  // namespace engine
