// Effect zones and custom gravity: the push in each axis mode, the tilt of a car's frame of
// reference while it is inside (and inside two at once), barrel rolls on leaving, bodies that
// die inside a zone, and gravity scaled, added to and cleared by zones.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "race/CustomGravity.h"
#include "race/EffectsZone.h"
#include "tests/race/CarTestKit.h"

namespace race::test {
namespace {

using engine::Transform;

class EffectsZoneTest : public CarTest {
protected:
    EffectsZone& MakeZone(const glm::vec3& position, const glm::vec3& size, const glm::vec3& euler = glm::vec3(0.0f)) {
        engine::SceneObject& box = MakeBox("Zone", position, size, 0, /*trigger=*/true);
        box.GetTransform().SetEulerAngles(euler);
        return *box.AddComponent<EffectsZone>();
    }
    // A plain body with a collider, without the engine's gravity.
    engine::PhysicsBody& MakeProp(const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f)) {
        engine::SceneObject& prop = MakeBox("Prop", position, glm::vec3(1.0f));
        prop.GetTransform().SetEulerAngles(euler);
        auto* body = prop.AddComponent<engine::PhysicsBody>();
        body->SetUseGravity(false);
        return *body;
    }
    // Moves the car somewhere with no zone; the exit follows at the next step.
    void TakeAway(CarController& car) {
        car.Owner().GetTransform().SetPosition({500.0f, 500.0f, 500.0f});
        Run(2);
    }
    // A car without gravity that has had its first frame (its frames of reference exist),
    // then put at `position`.
    CarController& PlaceCar(const glm::vec3& position, bool player = false) {
        CarController& car = MakeCar({-500.0f, 500.0f, 500.0f}, player);
        car.gravity = 0.0f;
        Run(1);
        car.Owner().GetTransform().SetPosition(position);
        return car;
    }
    static float Angle(const glm::quat& a, const glm::quat& b) { return Transform::Angle(a, b); }
};

TEST_F(EffectsZoneTest, AZonePushesTheBodiesInsideInItsAxes) {
    struct Case {
        const char* name;
        ForceRelation relation;
        glm::vec3 zoneEuler, bodyEuler;
        glm::vec3 expected;  // world acceleration of a push of (0, 20, 0)
    };
    const Case cases[] = {
        {"world axes", ForceRelation::Global, {0, 0, 90}, {0, 0, 90}, {0.0f, 20.0f, 0.0f}},
        {"the zone's axes", ForceRelation::ZoneLocal, {0, 0, 90}, {0, 0, 0}, {-20.0f, 0.0f, 0.0f}},
        {"each body's axes", ForceRelation::Body, {0, 0, 0}, {90, 0, 0}, {0.0f, 0.0f, 20.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectsZone& zone = MakeZone({0.0f, 0.0f, 0.0f}, glm::vec3(40.0f), c.zoneEuler);
        zone.zoneForce = {0.0f, 20.0f, 0.0f};
        zone.forceRelation = c.relation;
        engine::PhysicsBody& body = MakeProp({0.0f, 0.0f, 0.0f}, c.bodyEuler);
        Run(1);  // in: counted once
        ASSERT_EQ(zone.affectedRbs.size(), 1u);
        const glm::vec3 before = body.Velocity();
        Run(50);  // one second
        EXPECT_NEAR(glm::length(body.Velocity() - before - c.expected), 0.0f, 0.05f);
        scene.Destroy(zone.Owner());
        scene.Destroy(body.Owner());
        Run(1);
    }
}

TEST_F(EffectsZoneTest, AZoneTiltsACarsFrameWhileItIsInsideAndSetsItUprightWhenItLeaves) {
    EffectsZone& zone = MakeZone({0.0f, 100.0f, 0.0f}, glm::vec3(20.0f), {0.0f, 0.0f, 45.0f});
    zone.overrideFrameOfReference = true;
    CarController& car = PlaceCar({0.0f, 100.0f, 0.0f});
    Run(1);
    EXPECT_LT(Angle(car.DesiredFrameOfReference()->GetTransform().Rotation(), zone.GetTransform().Rotation()), 0.01f);
    EXPECT_TRUE(car.FrameTilted());
    Run(30);  // 45 degrees at 90 a second: there after half a second
    EXPECT_LT(Angle(car.CurrentFrameOfReference()->GetTransform().Rotation(), zone.GetTransform().Rotation()), 0.01f);
    TakeAway(car);
    EXPECT_EQ(car.DesiredFrameOfReference()->GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Run(30);
    EXPECT_FALSE(car.FrameTilted());
}

TEST_F(EffectsZoneTest, InsideTwoTiltingZonesTheLastEnteredHoldsUntilTheCarIsOutOfBoth) {
    // A loop's zones overlap where a car's body spans their seam: leaving the one behind keeps
    // the car on the one it is in.
    struct Case {
        const char* name;
        bool leaveFirstEntered;
    };
    for (const Case c : {Case{"leaving the one entered first", true}, Case{"leaving the one entered last", false}}) {
        SCOPED_TRACE(c.name);
        EffectsZone& a = MakeZone({0.0f, 100.0f, 0.0f}, glm::vec3(20.0f), {0.0f, 0.0f, 30.0f});
        EffectsZone& b = MakeZone({0.0f, 100.0f, 15.0f}, glm::vec3(20.0f), {0.0f, 0.0f, 60.0f});
        a.overrideFrameOfReference = b.overrideFrameOfReference = true;
        CarController& car = PlaceCar({0.0f, 100.0f, -5.0f});
        Run(1);  // in a only
        car.Owner().GetTransform().SetPosition({0.0f, 100.0f, 7.5f});
        Run(2);  // in both: the last entered holds
        const glm::quat& desired = car.DesiredFrameOfReference()->GetTransform().Rotation();
        EXPECT_LT(Angle(desired, b.GetTransform().Rotation()), 0.01f);
        // Out of one: the other holds.
        car.Owner().GetTransform().SetPosition({0.0f, 100.0f, c.leaveFirstEntered ? 20.0f : -5.0f});
        Run(2);
        const EffectsZone& still = c.leaveFirstEntered ? b : a;
        EXPECT_LT(Angle(car.DesiredFrameOfReference()->GetTransform().Rotation(), still.GetTransform().Rotation()), 0.01f);
        TakeAway(car);
        EXPECT_EQ(car.DesiredFrameOfReference()->GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        for (engine::SceneObject* o : {&a.Owner(), &b.Owner(), &car.Owner()}) scene.Destroy(*o);
        Run(1);
    }
}

TEST_F(EffectsZoneTest, LeavingABarrelZoneStartsAStuntOnThePlayersCarAndARollOfAnOpponentsModel) {
    engine::LogCapture log;
    EffectsZone& zone = MakeZone({0.0f, 100.0f, 0.0f}, glm::vec3(10.0f));
    zone.barrelRotations = -2;
    CarController& player = PlaceCar({-2.0f, 100.0f, 0.0f}, /*player=*/true);
    CarController& opponent = PlaceCar({2.0f, 100.0f, 0.0f});
    Run(1);
    EXPECT_FALSE(player.rotationMode);  // entering starts nothing
    TakeAway(player);
    TakeAway(opponent);
    EXPECT_TRUE(player.rotationMode);
    EXPECT_EQ(player.rotationVector, glm::vec3(0.0f, 0.0f, -360.0f));
    EXPECT_TRUE(log.Contains("Rotation Mode = true"));
    // The opponent's model rolls through the two turns in 1.3 s and stands upright again.
    engine::Transform& anchor = opponent.carVisualsAnchor->GetTransform();
    Run(16);
    EXPECT_GT(Angle(anchor.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 5.0f);
    Run(60);
    EXPECT_EQ(anchor.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(EffectsZoneTest, ABodyDestroyedInsideIsDroppedAndTheOthersArePushedOn) {
    EffectsZone& zone = MakeZone({0.0f, 0.0f, 0.0f}, glm::vec3(40.0f));
    zone.zoneForce = {0.0f, 10.0f, 0.0f};
    zone.forceRelation = ForceRelation::Global;
    engine::PhysicsBody& doomed = MakeProp({-3.0f, 0.0f, 0.0f});
    engine::PhysicsBody& other = MakeProp({3.0f, 0.0f, 0.0f});
    Run(1);
    ASSERT_EQ(zone.affectedRbs.size(), 2u);
    scene.Destroy(doomed.Owner());
    Run(2);
    EXPECT_EQ(zone.affectedRbs.size(), 1u);
    const float before = other.Velocity().y;
    Run(10);
    EXPECT_NEAR(other.Velocity().y - before, 10.0f * 10 * Step, 1e-3f);
}

TEST_F(EffectsZoneTest, CustomGravityScalesTheWorldsAddsItsOwnAndZonesClearWhatTheyGave) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    world.SetGravity({0.0f, -10.0f, 0.0f});
    struct Case {
        const char* name;
        float scale;
        glm::vec3 extra;
        float fall;  // vertical speed after one second
    };
    const Case cases[] = {
        {"scale 1: as the world's", 1.0f, glm::vec3(0.0f), -10.0f},
        {"scale 0: floats", 0.0f, glm::vec3(0.0f), 0.0f},
        {"its own added, then scaled", 0.5f, {0.0f, -4.0f, 0.0f}, -7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& prop = MakeBox("Prop", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
        auto* body = prop.AddComponent<engine::PhysicsBody>();
        auto* gravity = prop.AddComponent<CustomGravity>();
        gravity->gravityScale = c.scale;
        gravity->overrideGravity = c.extra;
        EXPECT_FALSE(body->UseGravity());
        Run(1);  // its first frame
        const float before = body->Velocity().y;
        Run(50);
        EXPECT_NEAR(body->Velocity().y - before, c.fall, 1e-3f);
        scene.Destroy(prop);
        Run(1);
    }
    // A zone's part goes when the body leaves it.
    engine::SceneObject& prop = MakeBox("Prop", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    prop.AddComponent<engine::PhysicsBody>();
    auto* gravity = prop.AddComponent<CustomGravity>();
    EffectsZone& zone = MakeZone({0.0f, 0.0f, 0.0f}, glm::vec3(10.0f));
    Run(1);
    ASSERT_EQ(zone.affecedCustomGravities.size(), 1u);
    gravity->zoneOverride = {0.0f, 5.0f, 0.0f};
    prop.GetTransform().SetPosition({0.0f, 100.0f, 0.0f});
    Run(2);
    EXPECT_EQ(gravity->zoneOverride, glm::vec3(0.0f));
    EXPECT_TRUE(zone.affecedCustomGravities.empty());
}

TEST_F(EffectsZoneTest, CustomGravitySaysWhatItAddsOnTheDebugLogOnly) {
    engine::SceneObject& prop = MakeBox("Prop", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    prop.AddComponent<engine::PhysicsBody>();
    auto* gravity = prop.AddComponent<CustomGravity>();
    gravity->overrideGravity = {0.0f, -2.0f, 0.0f};
    Run(1);
    engine::LogCapture log;
    Run(1);
    EXPECT_TRUE(log.Infos().empty());
    EXPECT_EQ(log.Texts(engine::LogLevel::Debug),
              (std::vector<std::string>{"Override Gravity: (0.00, -2.00, 0.00)", "Final Gravity: (0.00, -11.81, 0.00)"}));
}

}  // namespace
}  // namespace race::test
