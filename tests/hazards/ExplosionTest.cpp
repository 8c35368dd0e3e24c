// Explosions: the physics push for every body once, the throw of cars within a third of the
// radius with its log line, opponents knocked out (once), props shrinking away; the trigger
// that sets it off once, however many enter together; the slow-down and the camera's focus,
// and both put back when the trigger goes mid-effect.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "hazards/Explosion.h"
#include "hazards/ExplosionScaleDownAndCleanup.h"
#include "hazards/ExplosionTrigger.h"
#include "tests/hazards/HazardTestKit.h"

namespace hazards::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_LT(glm::distance(actual, expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

class ExplosionTest : public HazardTest {
protected:
    ExplosionTest() {
        engine::SceneObject& barrel = scene.CreateObject("Barrel");
        barrel.GetTransform().SetPosition({0, 1, 100});
        blast = barrel.AddComponent<Explosion>();
        blast->radius = 30.0f;
        blast->power = 1000.0f;
        engine::SceneObject& icon = scene.CreateObject("Icon", &barrel);
        icon.AddComponent<engine::BoxCollider>();  // the barrel itself: static, passed by
        blast->icon = &icon;
        blast->explosionVisuals = scene.CreateObject("Fire", &barrel).AddComponent<engine::ParticleSystem>();
        blast->explosionVisuals->playOnAwake = false;
    }
    // A car body `offset` from the blast; an opponent's when `opponent`.
    engine::SceneObject& Car(const std::string& name, const glm::vec3& offset, bool opponent = true) {
        engine::SceneObject& car = scene.CreateObject(name);
        car.GetTransform().SetPosition(blast->GetTransform().Position() + offset);
        car.AddComponent<engine::BoxCollider>()->SetSize({1.9f, 1.1f, 4.1f});
        auto* body = car.AddComponent<engine::PhysicsBody>();
        body->SetMass(1000.0f);
        body->SetUseGravity(false);
        car.AddComponent<FakeCar>();
        if (opponent) car.AddComponent<FakeOpponent>();
        // The opponents' separator: a trigger on a child, without a body of its own.
        scene.CreateObject("Separator", &car).AddComponent<engine::BoxCollider>()->SetTrigger(true);
        return car;
    }
    engine::SceneObject& Crate(const glm::vec3& offset) {
        engine::SceneObject& crate = scene.CreateObject("Crate");
        crate.GetTransform().SetPosition(blast->GetTransform().Position() + offset);
        crate.AddComponent<engine::BoxCollider>();
        crate.AddComponent<engine::BoxCollider>()->SetCenter({0, 1, 0});  // two boxes, one body
        crate.AddComponent<engine::PhysicsBody>()->SetMass(2.0f);
        return crate;
    }
    Explosion* blast = nullptr;
};

TEST_F(ExplosionTest, CarsWithinAThirdOfTheRadiusAreThrownAndLogged) {
    struct Case {
        const char* name;
        glm::vec3 diff;
        glm::vec3 thrown;  // zero: only the physics push
        const char* amount;
    };
    for (const Case& c : {
             Case{"6 m to the side: mostly sideways", {6, 0, 0}, {15.78f, 2.63f, 0}, "0.8"},
             Case{"9 m straight ahead: mostly up", {0, 0, 9}, glm::normalize(glm::vec3(0, 10, 0.9f)) * 14.0f, "0.7"},
             Case{"exactly at a third: physics only", {10, 0, 0}, {0, 0, 0}, nullptr},
         }) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& car = Car("Car", c.diff);
        scene.RunPhysicsStep();  // the car joins the world
        engine::LogCapture log;
        blast->Explode();
        const auto& thrown = car.GetComponent<FakeCar>()->thrown;
        if (!c.amount) {
            EXPECT_THAT(thrown, IsEmpty());
            EXPECT_THAT(car.GetComponent<FakeOpponent>()->kills, IsEmpty());
            EXPECT_THAT(log.Infos(), IsEmpty());
        } else {
            ASSERT_THAT(thrown, SizeIs(1));
            ExpectNear(thrown[0], c.thrown, 0.02f);
            ASSERT_THAT(log.Infos(), SizeIs(1));
            EXPECT_EQ(log.Infos()[0].rfind("Hitting car: Car (FakeCar) with force: (", 0), 0u) << log.Infos()[0];
            EXPECT_THAT(log.Infos()[0], ::testing::EndsWith(std::string(" Force Amount: ") + c.amount));
            EXPECT_THAT(car.GetComponent<FakeOpponent>()->kills, ElementsAre(c.diff));
        }
        scene.Destroy(car);
        RunFrames(1);
    }
}

TEST_F(ExplosionTest, TheLogLineSaysForceDistanceAndAmount) {
    Car("Car", {6, 0, 0});
    scene.RunPhysicsStep();
    engine::LogCapture log;
    blast->Explode();
    ASSERT_THAT(log.Infos(), SizeIs(1));
    const glm::vec3 f = blast->CarThrow({6, 0, 0});
    EXPECT_EQ(log.Infos()[0], "Hitting car: Car (FakeCar) with force: (" + engine::ShortestFloatText(f.x) + ", " +
                                  engine::ShortestFloatText(f.y) + ", 0) Diff: 6 Force Amount: 0.8");
}

TEST_F(ExplosionTest, ThePlayersCarIsOnlyThrownAndNoOpponentIsKnockedOutTwice) {
    engine::SceneObject& player = Car("Player", {2, 0, 0}, false);
    engine::SceneObject& opponent = Car("Opponent", {-2, 0, 0});
    scene.RunPhysicsStep();
    blast->Explode();
    blast->Explode();  // another caller sets it off again
    EXPECT_THAT(player.GetComponent<FakeCar>()->thrown, SizeIs(2));
    EXPECT_THAT(opponent.GetComponent<FakeCar>()->thrown, SizeIs(2));
    EXPECT_THAT(opponent.GetComponent<FakeOpponent>()->kills, ElementsAre(glm::vec3(-2, 0, 0)));
}

TEST_F(ExplosionTest, EveryBodyIsPushedOnceAndLoosePropsShrinkAway) {
    engine::SceneObject& crate = Crate({3, 0, 0});
    engine::SceneObject& far = Crate({40, 0, 0});
    scene.RunPhysicsStep();
    blast->Explode();
    EXPECT_FALSE(blast->icon->ActiveSelf());
    EXPECT_TRUE(blast->explosionVisuals->IsPlaying());
    EXPECT_EQ(crate.GetComponents<ExplosionScaleDownAndCleanup>().size(), 1u);  // one for its two boxes
    EXPECT_EQ(far.GetComponent<ExplosionScaleDownAndCleanup>(), nullptr);
    scene.RunPhysicsStep();
    auto* body = crate.GetComponent<engine::PhysicsBody>();
    EXPECT_GT(body->Velocity().x, 1.0f);  // pushed away and up
    EXPECT_GT(body->Velocity().y, 0.0f);
    EXPECT_EQ(far.GetComponent<engine::PhysicsBody>()->Velocity().x, 0.0f);  // beyond the radius: it only falls

    body->SetUseGravity(false);
    body->SetVelocity(glm::vec3(0.0f));
    const engine::Ref<engine::SceneObject> kept(&crate);
    RunSeconds(2.5 - 2 * Frame);
    EXPECT_EQ(crate.GetTransform().LocalScale(), glm::vec3(1.0f));  // still whole for 2.5 s
    RunSeconds(1.25 + 2 * Frame);
    EXPECT_NEAR(crate.GetTransform().LocalScale().x, 0.5f, 0.02f);  // half way down
    RunSeconds(1.25 + Frame);
    EXPECT_FALSE(kept);
}

class ExplosionTriggerTest : public ExplosionTest {
protected:
    ExplosionTriggerTest() {
        trigger = blast->Owner().AddComponent<ExplosionTrigger>();
        trigger->explosion = blast;
        auto* box = blast->Owner().AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({12, 3, 4});
    }
    // Two opponents side by side drive into the trigger in the same step.
    void DriveTwoCarsIn() {
        for (float x : {-3.0f, 3.0f}) {
            auto* body = Car(x < 0 ? "Left" : "Right", {x, 0, -4}).GetComponent<engine::PhysicsBody>();
            body->SetVelocity({0, 0, 30});
        }
        RunFrames(5);
    }
    ExplosionTrigger* trigger = nullptr;
};

TEST_F(ExplosionTriggerTest, ItGoesOffOnceWhenTwoCarsEnterTogether) {
    engine::LogCapture log;
    DriveTwoCarsIn();
    EXPECT_TRUE(trigger->Fired());
    EXPECT_THAT(log.Infos(), SizeIs(2));  // one line per car: one blast
    EXPECT_THAT(scene.Find("Left")->GetComponent<FakeCar>()->thrown, SizeIs(1));
    EXPECT_EQ(blast->Owner().GetComponent<engine::BoxCollider>(), nullptr);  // its box went with the blast
}

// A mine arms itself a moment after it is laid: the shell that laid it, still lying in it,
// cannot set it off, and whatever is in it once it is armed does.
TEST_F(ExplosionTriggerTest, AnArmingTriggerReactsOnlyOnceArmed) {
    engine::SceneObject& mine = scene.CreateObject("Mine");
    mine.GetTransform().SetPosition({0, 0, 200});
    mine.AttachComponent(std::make_unique<Explosion>());
    auto* armed = static_cast<ExplosionTrigger*>(mine.AttachComponent(std::make_unique<ExplosionTrigger>()));
    auto* box = static_cast<engine::BoxCollider*>(mine.AttachComponent(std::make_unique<engine::BoxCollider>()));
    box->SetTrigger(true);
    box->SetSize({3, 3, 3});
    armed->explosion = mine.GetComponent<Explosion>();
    armed->armingTime = 0.5f;
    armed->useSlowdownAndFocus = false;
    // A body lying in it from the start (100 m on from the barrel), held still.
    Crate({0, 0, 100}).GetComponent<engine::PhysicsBody>()->SetUseGravity(false);
    scene.Activate(mine);
    RunSeconds(0.5 - 2 * Frame);
    EXPECT_FALSE(armed->Fired());
    RunSeconds(3 * Frame);
    EXPECT_TRUE(armed->Fired());
}

TEST_F(ExplosionTriggerTest, TheBlastSlowsTheGameAndTurnsTheCameraForHalfASecond) {
    FakeCamera& camera = RegisterCamera();
    FakeHaptic& haptic = RegisterHaptic();
    DriveTwoCarsIn();
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(engine::Time::FixedDeltaTime(), 0.01f);  // the physics steps slow down with it
    ASSERT_THAT(camera.aims, SizeIs(1));
    EXPECT_EQ(camera.aims[0].target, &blast->Owner());
    EXPECT_EQ(camera.aims[0].duration, 0.1f);
    EXPECT_THAT(camera.shakes, ElementsAre(glm::vec2(0.5f, 0.25f)));
    EXPECT_THAT(haptic.played, ElementsAre("Heavy"));
    RunSeconds(0.85);  // real seconds: at half speed, under 0.5 s of game time since the blast
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    RunSeconds(0.2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Time::FixedDeltaTime(), engine::Time::DefaultFixedStep);
    ASSERT_THAT(camera.aims, SizeIs(2));
    EXPECT_EQ(camera.aims[1].target, nullptr);
    EXPECT_EQ(camera.aims[1].duration, 0.25f);
}

TEST_F(ExplosionTriggerTest, WithoutSlowdownAndFocusNothingButTheBlast) {
    FakeCamera& camera = RegisterCamera();
    trigger->useSlowdownAndFocus = false;
    DriveTwoCarsIn();
    EXPECT_TRUE(trigger->Fired());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_THAT(camera.aims, IsEmpty());
    EXPECT_THAT(camera.shakes, IsEmpty());
}

// Mid-effect, the trigger goes (its chunk cleared for the next level) or is switched off: the
// game is at full speed again and the camera's aim back on the car at once.
class CutOffTest : public ExplosionTriggerTest {
protected:
    void ExpectPutBackWhen(const std::function<void()>& cut) {
        FakeCamera& camera = RegisterCamera();
        DriveTwoCarsIn();
        ASSERT_EQ(engine::Time::TimeScale(), 0.5f);
        cut();
        RunFrames(1);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(engine::Time::FixedDeltaTime(), engine::Time::DefaultFixedStep);
        EXPECT_EQ(camera.aimedAt, nullptr);
        ASSERT_THAT(camera.aims, SizeIs(2));
        EXPECT_EQ(camera.aims[1].duration, 0.0f);
    }
};

TEST_F(CutOffTest, ATriggerDestroyedMidEffectPutsSpeedAndAimBack) {
    ExpectPutBackWhen([&] { scene.Destroy(blast->Owner()); });
}

TEST_F(CutOffTest, ATriggerSwitchedOffMidEffectPutsSpeedAndAimBack) {
    ExpectPutBackWhen([&] { blast->Owner().SetActive(false); });
}

}  // namespace
}  // namespace hazards::test
