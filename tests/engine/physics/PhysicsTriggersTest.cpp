/*
 * Drives balls and boxes into trigger volumes and checks which enter and exit hooks are called, on
 * which object and in what order. A PhysicsRecorder on each watched object writes what it hears
 * into a journal owned by the test, and the test compares that journal after a set number of
 * steps. Entries name the other collider's object, so one overlap appears as "enter Ball" in the
 * zone's journal and "enter Zone" in the ball's. Crossing is the scene shared by the first two
 * tests; the others build their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::MakeBall;
using testing::MakeBox;
using testing::MakeRamp;
using testing::PhysicsRecorder;
using testing::RunSteps;

using Journal = std::vector<std::string>;

// A 2 m trigger cube at the origin and a ball rolling through it along +z at 5 m/s, no gravity.
struct Crossing {
    // The recorders keep references to both journals, so the journals must outlive the Crossing.
    explicit Crossing(Journal& zoneLog, Journal& ballLog) {
        zone = &MakeBox(scene, "Zone", {0, 0, 0}, {2, 2, 2}, true);
        zone->AddComponent<PhysicsRecorder>(zoneLog);
        ball = &MakeBall(scene, "Ball", {0, 0, -3});
        ball->AddComponent<PhysicsRecorder>(ballLog);
        body = ball->GetComponent<PhysicsBody>();
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, 5});
    }
    // The pointers below refer to objects living in this scene; one goes stale once a test
    // destroys its target.
    Scene scene;
    SceneObject* zone;
    SceneObject* ball;
    PhysicsBody* body;
};

TEST(PhysicsTriggers, ABodyPassingThroughEntersAndLeavesOnceEach) {
    Journal zoneLog, ballLog;
    Crossing c(zoneLog, ballLog);
    RunSteps(c.scene, 10);  // front of the ball reaches the cube at z = -1.5 + 5 t: t = 0.1 s
    EXPECT_THAT(zoneLog, IsEmpty());
    // The ball's front starts at z = -2.5 and meets the cube's face at -1 after 1.5 m, or 0.3 s.
    // Its back passes the far face at +1 when the centre is at 1.5, after 0.9 s. With steps of
    // 0.02 s the three checks fall at 0.2, 0.6 and 1.8 s: before, inside and past.
    RunSteps(c.scene, 20);
    EXPECT_THAT(zoneLog, ElementsAre("enter Ball"));
    EXPECT_THAT(ballLog, ElementsAre("enter Zone"));
    RunSteps(c.scene, 60);
    EXPECT_THAT(zoneLog, ElementsAre("enter Ball", "exit Ball"));
    EXPECT_THAT(ballLog, ElementsAre("enter Zone", "exit Zone"));
}

TEST(PhysicsTriggers, LeavingTheWorldWhileInsideOwesExactlyOneExit) {
    struct Case {
        const char* what;
        std::function<void(Crossing&)> act;
        std::vector<std::string> zone, ball;
    };
    // Each case gives the way of leaving, then the zone's and the ball's full journals. A side
    // whose whole object is destroyed or deactivated hears no exit. Where only a collider or the
    // body goes, the recorder is still there and both sides hear it.
    const Case cases[] = {
        {"zone destroyed", [](Crossing& c) { c.scene.Destroy(*c.zone); }, {"enter Ball"}, {"enter Zone", "exit Zone"}},
        {"zone collider disabled", [](Crossing& c) { c.zone->GetComponent<BoxCollider>()->SetEnabled(false); },
         {"enter Ball", "exit Ball"}, {"enter Zone", "exit Zone"}},
        {"zone collider destroyed", [](Crossing& c) { c.scene.Destroy(*c.zone->GetComponent<BoxCollider>()); },
         {"enter Ball", "exit Ball"}, {"enter Zone", "exit Zone"}},
        {"ball destroyed", [](Crossing& c) { c.scene.Destroy(*c.ball); }, {"enter Ball", "exit Ball"}, {"enter Zone"}},
        {"ball deactivated", [](Crossing& c) { c.ball->SetActive(false); }, {"enter Ball", "exit Ball"}, {"enter Zone"}},
        {"ball collider disabled", [](Crossing& c) { c.ball->GetComponent<SphereCollider>()->SetEnabled(false); },
         {"enter Ball", "exit Ball"}, {"enter Zone", "exit Zone"}},
        {"ball body disabled: the ball is static world now",
         [](Crossing& c) { c.body->SetEnabled(false); }, {"enter Ball", "exit Ball"}, {"enter Zone", "exit Zone"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Journal zoneLog, ballLog;
        Crossing c(zoneLog, ballLog);
        // Parked at the centre of the cube, the ball cannot leave by itself, so an exit can come
        // only from the case's act.
        c.ball->GetTransform().SetPosition({0, 0, 0});
        c.body->SetVelocity({0, 0, 0});
        RunSteps(c.scene, 2);
        k.act(c);
        // More steps than the exit needs, so that a second one would show up in the journals.
        RunSteps(c.scene, 5);
        EXPECT_EQ(zoneLog, k.zone);
        EXPECT_EQ(ballLog, k.ball);
    }
}

// Bumper and Car are two colliders on one body, and the zone counts each separately. At 10 m/s the
// bumper's front covers 2.5 m to the zone and the car's 3.5 m, hence the order. The car's recorder
// sits with the body and hears both pairs; the bumper's hears only its own.
TEST(PhysicsTriggers, EachTriggerAndBodyColliderPairCountsAndTheBodyHearsItsChildren) {
    Scene scene;
    Journal zoneLog, carLog, bumperLog;
    MakeBox(scene, "Zone", {0, 0, 0}, {4, 4, 4}, true).AddComponent<PhysicsRecorder>(zoneLog);
    SceneObject& car = MakeBall(scene, "Car", {0, 0, -6});
    car.AddComponent<PhysicsRecorder>(carLog);
    SceneObject& bumper = MakeBox(scene, "Bumper", {0, 0, -5}, {1, 1, 1});
    bumper.SetParent(&car);
    bumper.AddComponent<PhysicsRecorder>(bumperLog);
    auto* body = car.GetComponent<PhysicsBody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 10});
    RunSteps(scene, 60);
    EXPECT_THAT(zoneLog, ElementsAre("enter Bumper", "enter Car", "exit Bumper", "exit Car"));
    EXPECT_THAT(bumperLog, ElementsAre("enter Zone", "exit Zone"));
    EXPECT_THAT(carLog, ElementsAre("enter Zone", "enter Zone", "exit Zone", "exit Zone"));
}

// The flat ramp, the wall and the smaller trigger all overlap Zone, but none of them has a
// PhysicsBody, so neither journal gets an entry.
TEST(PhysicsTriggers, TriggersIgnoreTheStaticWorldAndEachOther) {
    Scene scene;
    Journal zoneLog, otherLog;
    MakeRamp(scene, 0.0f);
    MakeBox(scene, "Wall", {0, 0, 5}, {2, 2, 2});
    MakeBox(scene, "Zone", {0, 0, 5}, {3, 3, 3}, true).AddComponent<PhysicsRecorder>(zoneLog);
    MakeBox(scene, "Other", {0, 0, 5}, {1, 1, 1}, true).AddComponent<PhysicsRecorder>(otherLog);
    RunSteps(scene, 5);
    EXPECT_THAT(zoneLog, IsEmpty());
    EXPECT_THAT(otherLog, IsEmpty());
}

// Both balls overlap the zone from the start, 0.2 m apart. The hook for A disables the zone's
// collider before B is announced, so B must get neither an enter nor an exit, while A, already
// announced, is still owed its exit.
TEST(PhysicsTriggers, ATriggerThatSwitchesItselfOffInItsHookAnnouncesOnlyWhatItSaw) {
    Scene scene;
    Journal zoneLog, aLog, bLog;
    SceneObject& zone = MakeBox(scene, "Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* recorder = zone.AddComponent<PhysicsRecorder>(zoneLog);
    // One blast only, as an explosive's trigger does.
    recorder->onEnter = [&zone](Collider&) { zone.GetComponent<BoxCollider>()->SetEnabled(false); };
    PhysicsWorld::Of(scene).SetGravity({0, 0, 0});
    MakeBall(scene, "A", {0, 0, -0.6f}).AddComponent<PhysicsRecorder>(aLog);
    MakeBall(scene, "B", {0, 0, 0.6f}).AddComponent<PhysicsRecorder>(bLog);
    RunSteps(scene, 3);
    EXPECT_THAT(zoneLog, ElementsAre("enter A", "exit A"));
    EXPECT_THAT(aLog, ElementsAre("enter Zone", "exit Zone"));
    EXPECT_THAT(bLog, IsEmpty());
}

// At 5 m/s the car covers 3 m in 30 steps of 0.02 s. That takes the sensor's front from z = 2 to
// 5, past the crate's near side at 4.5, and the car's own front only to 3.5. The ceiling overlaps
// the sensor from the start but has no body, so it is not reported.
TEST(PhysicsTriggers, ATriggerRidingABodyReportsOtherBodiesButNotItsOwn) {
    Scene scene;
    Journal sensorLog;
    SceneObject& car = MakeBall(scene, "Car", {0, 0, 0});
    car.GetComponent<PhysicsBody>()->SetUseGravity(false);
    car.GetComponent<PhysicsBody>()->SetVelocity({0, 0, 5});
    SceneObject& sensor = MakeBox(scene, "Sensor", {0, 0, 1.5f}, {1, 2, 1}, true);
    sensor.SetParent(&car);
    sensor.AddComponent<PhysicsRecorder>(sensorLog);
    MakeBall(scene, "Crate", {0, 0, 5}).GetComponent<PhysicsBody>()->SetUseGravity(false);
    MakeBox(scene, "Ceiling", {0, 0.9f, 1.5f}, {4, 0.2f, 3});  // over the sensor, clear of the car
    RunSteps(scene, 30);  // the sensor follows the car into the crate; the car has not reached it
    EXPECT_THAT(sensorLog, ElementsAre("enter Crate"));
}

}  // namespace
}  // namespace engine
