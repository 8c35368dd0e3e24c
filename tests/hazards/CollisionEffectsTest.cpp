// The props' reactions to a hit: gravity on, hidden things shown, a random kick (one draw, and
// none to give without entries), the close-up only far ahead of the player (and put back when
// cut off), a buzz for the player's bumps only, particles after their delay, the scale bounce,
// and the action trigger a turret fires from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "hazards/ActionTrigger.h"
#include "hazards/ActivateGravityOnCollision.h"
#include "hazards/ActivateOnCollision.h"
#include "hazards/AddVelocityOnCollision.h"
#include "hazards/HapticOnCollision.h"
#include "hazards/LookAtOnCollision.h"
#include "hazards/ParticlesDelayed.h"
#include "hazards/ParticlesTrigger.h"
#include "hazards/ScaleBounce.h"
#include "tests/hazards/HazardTestKit.h"

namespace hazards::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The tests build a small scene in code, let a ball or a direct call set off the component under
// test, and read the result after a counted number of 0.02 s frames. Prop and Ball supply the two
// sides of a collision; fields are set before the ball has moved, so the frame count decides
// whether the hit has come. CloseUpTest adds a registered player car and camera, because its
// effect depends on the distance to one and acts on the other.
class CollisionEffectsTest : public HazardTest {
protected:
    // A prop: a box standing at `position`, with a body of its own when `body` (gravity off).
    engine::SceneObject& Prop(const glm::vec3& position, bool body = false) {
        engine::SceneObject& prop = scene.CreateObject("Prop");
        prop.GetTransform().SetPosition(position);
        prop.AddComponent<engine::BoxCollider>();
        if (body) prop.AddComponent<engine::PhysicsBody>()->SetUseGravity(false);
        return prop;
    }
    // A ball flying along +x into whatever stands 2 m ahead of where it starts.
    engine::SceneObject& Ball(const glm::vec3& from, const std::string& name = "Ball") {
        engine::SceneObject& ball = scene.CreateObject(name);
        ball.GetTransform().SetPosition(from);
        ball.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* body = ball.AddComponent<engine::PhysicsBody>();
        body->SetUseGravity(false);
        body->SetMass(50.0f);
        // This is 0.2 m a frame: starting 2 m off, with a radius of 0.3 m and a box face 0.5 m
        // from the prop's centre, the ball has 1.2 m to go and touches after some six frames.
        // Tests that run 20 frames leave ample room.
        body->SetVelocity({10, 0, 0});
        return ball;
    }
};

TEST_F(CollisionEffectsTest, AHitSwitchesGravityOnAndShowsWhatWasHidden) {
    engine::SceneObject& lamp = Prop({0, 1, 0}, true);
    lamp.AddComponent<ActivateGravityOnCollision>();
    auto* activate = lamp.AddComponent<ActivateOnCollision>();
    engine::SceneObject& glow = scene.CreateObject("Glow", &lamp);
    glow.SetActive(false);
    auto* spark = scene.CreateObject("Spark", &lamp).AddComponent<engine::ParticleSystem>();
    spark->SetEnabled(false);
    activate->activateObjects = {engine::Ref<engine::SceneObject>(&glow)};
    activate->activateComponents = {engine::Ref<engine::Component>(spark)};
    RunFrames(3);
    EXPECT_FALSE(lamp.GetComponent<engine::PhysicsBody>()->UseGravity());

    Ball({-2, 1, 0});
    RunFrames(20);
    EXPECT_TRUE(lamp.GetComponent<engine::PhysicsBody>()->UseGravity());
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_TRUE(spark->Enabled());
}

TEST_F(CollisionEffectsTest, AKickIsOneOfItsVelocitiesDrawnOnceAHit) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> velocity;
    };
    for (const Case& c : {Case{"one entry is always the one", {{0, 8, 0}}},
                          Case{"of several, the one drawn", {{0, 8, 0}, {0, 0, 8}, {0, 8, 8}}},
                          Case{"none: no kick, still a draw", {}}}) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& cone = scene.CreateObject("Cone");
        cone.AddComponent<engine::BoxCollider>();
        auto* body = cone.AddComponent<engine::PhysicsBody>();
        body->SetUseGravity(false);
        cone.AddComponent<AddVelocityOnCollision>()->velocity = c.velocity;
        // Two generators with one seed give the same sequence, so the twin tells beforehand which
        // entry the kick will pick (k) and which number must follow that single draw.
        engine::Random::Shared().Seed(7);
        engine::Random expected(7);
        // The upper bound is excluded, which makes k a valid index; with no entries the range is 0
        // to 0, a draw is still made and k goes unused.
        const int32_t k = expected.Range(0, static_cast<int32_t>(c.velocity.size()));
        const uint32_t next = expected.NextUInt();

        // The handler is called directly and no frame is run, so nothing else in the scene can
        // draw from the shared generator in between.
        cone.GetComponent<AddVelocityOnCollision>()->OnCollisionEnter({});
        EXPECT_EQ(engine::Random::Shared().NextUInt(), next);  // exactly one draw
        EXPECT_EQ(body->Velocity(), c.velocity.empty() ? glm::vec3(0.0f) : c.velocity[static_cast<size_t>(k)]);
    }
}

class CloseUpTest : public CollisionEffectsTest {
protected:
    CloseUpTest() {
        player = scene.CreateObject("Player").AddComponent<FakePlayerCar>();
        // The car stays at the origin, so a gong's z is also its lead over the player: 40 m in one
        // test, 60 m in the others, with the limit somewhere between.
        toolkit::Modules::Register<PlayerCarInterface>(player);
    }
    // The gong stands `ahead` metres down the course from the player's car; a ball hits it.
    LookAtOnCollision& HitGong(float ahead) {
        engine::SceneObject& gong = Prop({0, 1, ahead});
        gong.SetName("Gong");
        auto* look = gong.AddComponent<LookAtOnCollision>();
        look->duration = 1.0f;
        look->fadeIn = 0.2f;
        look->fadeOut = 0.3f;
        look->timeScale = 0.25f;
        Ball({-2, 1, ahead});
        RunFrames(12);  // the ball reaches it after some 0.12 s
        return *look;
    }
    FakePlayerCar* player = nullptr;
    FakeCamera& camera = RegisterCamera();
};

TEST_F(CloseUpTest, AHitTooNearThePlayerNeverPlaysAndTheEffectGoes) {
    HitGong(40.0f);
    // The 12 frames run are 0.24 s, less than the effect's 1 s, so a close-up begun by the hit
    // would still show here.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_THAT(camera.aims, IsEmpty());
    EXPECT_EQ(scene.Find("Gong")->GetComponent<LookAtOnCollision>(), nullptr);
}

TEST_F(CloseUpTest, AHitFarAheadPlaysTheCloseUpOnce) {
    // The Ref is taken at once because it turns false when the component goes, which the last
    // check reads; a plain reference could not be asked.
    const engine::Ref<LookAtOnCollision> look(&HitGong(60.0f));
    ASSERT_TRUE(look && look->Playing());
    EXPECT_EQ(engine::Time::TimeScale(), 0.25f);
    ASSERT_THAT(camera.aims, SizeIs(1));
    EXPECT_EQ(camera.aims[0].target, scene.Find("Gong"));
    EXPECT_EQ(camera.aims[0].duration, 0.2f);
    EXPECT_EQ(camera.fieldOfView, 30.0f);
    // The hit came about 0.12 s before this point, so 0.8 s more make 0.92 s, still inside the
    // close-up, and the next 0.4 s make 1.32 s, past its end. Counted in scaled time, at a quarter
    // speed, those 1.2 s would be just 0.3 s and it would not have ended.
    RunSeconds(0.8);  // real seconds: the close-up holds one
    EXPECT_EQ(engine::Time::TimeScale(), 0.25f);
    RunSeconds(0.4);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(camera.fieldOfView, 0.0f);
    ASSERT_THAT(camera.aims, SizeIs(2));
    EXPECT_EQ(camera.aims[1].target, nullptr);
    EXPECT_EQ(camera.aims[1].duration, 0.3f);
    EXPECT_FALSE(look);  // once
}

TEST_F(CloseUpTest, AGongClearedMidCloseUpPutsSpeedViewAndAimBack) {
    HitGong(60.0f);
    // Makes sure the close-up is running; otherwise the values below would hold without anything
    // being put back.
    ASSERT_EQ(engine::Time::TimeScale(), 0.25f);
    scene.Destroy(*scene.Find("Gong"));
    RunFrames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(camera.fieldOfView, 0.0f);
    EXPECT_EQ(camera.aimedAt, nullptr);
}

TEST_F(CollisionEffectsTest, ThePhoneBuzzesForThePlayersBumpsOnly) {
    FakeHaptic& haptic = RegisterHaptic();
    Prop({0, 1, 0}).AddComponent<HapticOnCollision>();
    engine::SceneObject& opponent = Ball({-2, 1, 0}, "Opponent");
    RunFrames(20);
    EXPECT_THAT(haptic.played, IsEmpty());
    scene.Destroy(opponent);  // out of the player's way
    Ball({-2, 1, 0}, "Player").AddComponent<FakePlayerCar>();
    RunFrames(20);
    EXPECT_THAT(haptic.played, ElementsAre("Success"));
}

TEST_F(CollisionEffectsTest, ParticlesPlayAfterTheirDelay) {
    engine::SceneObject& confetti = scene.CreateObject("Confetti");
    auto* effect = confetti.AddComponent<engine::ParticleSystem>();
    effect->Stop(true);  // it played on awake
    auto* delayed = confetti.AddComponent<ParticlesDelayed>();
    delayed->delay = 1.0f;
    engine::SceneObject& arch = Prop({0, 1, 0});
    arch.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    arch.AddComponent<ParticlesTrigger>()->particles = {engine::Ref<ParticlesDelayed>(delayed)};
    const engine::SceneObject& ball = Ball({-2, 1, 0});
    while (ball.GetTransform().Position().x < -0.8f) RunFrames(1);  // now in the arch's volume
    // 48 frames, then three more: a delay begun as the loop ends runs out at frame 50, so the
    // checks at 48 and 51 leave a frame of slack for when the overlap is noticed.
    RunSeconds(1.0 - 2 * Frame);
    EXPECT_FALSE(effect->IsPlaying());
    RunSeconds(3 * Frame);
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(CollisionEffectsTest, ParticlesDelayedByOneSecondPlayAfterExactlyOneSecond) {
    auto* effect = scene.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
    effect->Stop(true);  // it played on awake
    auto* delayed = effect->Owner().AddComponent<ParticlesDelayed>();
    delayed->delay = 1.0f;
    delayed->Play();
    // Play was called directly, so no contact blurs the start: after 49 frames (0.98 s) nothing
    // plays, and the 50th completes the second.
    RunSeconds(1.0 - Frame);
    EXPECT_FALSE(effect->IsPlaying());
    RunFrames(1);
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(CollisionEffectsTest, TheScaleBouncesAlongItsCurveAndABounceMidBounceBuildsOnIt) {
    auto* bounce = scene.CreateObject("Mushroom").AddComponent<ScaleBounce>();
    bounce->bounceCurve = engine::AnimationCurve{{0, 0, 2, 2}, {0.5f, 1, 0, 0}, {1, 0, -2, -2}};
    engine::Transform& t = bounce->GetTransform();
    bounce->Bounce({1, 2, 0}, 0.4f);
    float highest = 0.0f;
    // These 0.5 s cover the whole 0.4 s bounce; its top falls on the tenth frame, 0.2 s in, where
    // y is 1 + 2 × 1 = 3.
    for (int i = 0; i < 25; ++i) {
        RunFrames(1);
        highest = std::max(highest, t.LocalScale().y);
    }
    EXPECT_NEAR(highest, 3.0f, 0.01f);  // 1 + 2 × the curve's top
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));  // the curve ends at 0: back to its size

    bounce->Bounce({0, 2, 0}, 0.4f);
    // 0.16 s of 0.4 s is two fifths of the way: the curve is past one half by then, so y is above
    // 1 + 2 × 0.5 = 2.
    RunFrames(8);
    const float swollen = t.LocalScale().y;
    ASSERT_GT(swollen, 2.0f);
    bounce->Bounce({0, 2, 0}, 0.4f);  // its base is the swollen scale
    // Both bounces run at once. The first has 0.24 s left and the second 0.4 s, so the second
    // writes the scale last and its base remains.
    RunFrames(30);
    EXPECT_FLOAT_EQ(t.LocalScale().y, swollen);  // the first ended at 1, the second at its base
}

TEST_F(CollisionEffectsTest, AHitBouncesAPropThatAsksForIt) {
    engine::SceneObject& mushroom = Prop({0, 1, 0});
    auto* bounce = mushroom.AddComponent<ScaleBounce>();
    bounce->bounceCurve = engine::AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
    bounce->bounceOnCollision = {0.5f, 0.5f, 0.5f};
    bounce->bounceDuration = 1.0f;
    Ball({-2, 1, 0});
    RunSeconds(0.6);  // hit after some 0.15 s, half way through its bounce
    EXPECT_GT(mushroom.GetTransform().LocalScale().x, 1.2f);
}

TEST_F(CollisionEffectsTest, AnActionTriggerFiresForCarsWithThemAsTargetAndReloads) {
    engine::SceneObject& turret = scene.CreateObject("Turret");
    auto* fire = turret.AddComponent<RecordingAction>();
    engine::SceneObject& range = Prop({0, 1, 0});
    range.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    // The box is 20 m long in z, so that the balls at z = -5 and z = 5 cross its face in the same
    // step.
    range.GetComponent<engine::BoxCollider>()->SetSize({2, 2, 20});
    auto* trigger = range.AddComponent<ActionTrigger>();
    trigger->action = fire;
    trigger->root = &turret;
    trigger->cooldown = 1.0f;

    Ball({-2, 1, 0}, "Crate");  // not a car
    RunFrames(20);
    EXPECT_THAT(fire->fired, IsEmpty());
    engine::SceneObject& first = Ball({-2, 1, -5}, "Car");
    first.SetLayer(10);
    Ball({-2, 1, 5}, "Car").SetLayer(10);  // enters in the same step: reloading
    RunFrames(20);
    ASSERT_THAT(fire->fired, SizeIs(1));
    EXPECT_EQ(fire->fired[0].root, &turret);
    EXPECT_EQ(fire->fired[0].origin, &range);
    EXPECT_EQ(fire->fired[0].target, &first);
    // The shot fell early in the 20 frames just run, so one second more is past the cooldown
    // before the next car even starts.
    RunSeconds(1.0);
    Ball({-2, 1, 0}, "Car").SetLayer(10);
    RunFrames(20);
    EXPECT_THAT(fire->fired, SizeIs(2));
}

}  // namespace
}  // namespace hazards::test
