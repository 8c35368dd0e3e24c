// The car in the air: flight modes and their triggers, the landing impact, collisions that
// keep speed, stunts and their landing window, boosts and timed rotations.
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "CarTestKit.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "toolkit/HapticInterface.h"

namespace race::test {
namespace {

using engine::Transform;

// Counts the medium pulses (the boost's).
class CountingHaptic final : public toolkit::HapticInterface {
public:
    // The other pulses do nothing, so a boost that used one of them would leave the count
    // unchanged and fail the test.
    void Warning() override {}
    void Failure() override {}
    void Success() override {}
    void Light() override {}
    void Medium() override { ++medium; }
    void Heavy() override {}
    void Selection() override {}
    // Reports itself as on, so a caller that asks first still sends its pulses.
    bool Enabled() const override { return true; }
    void SetEnabled(bool) override {}
    int medium = 0;
};

// The fixture for cars off the ground. Its two helpers cover the common start, a car already
// flying at a given speed, and frames of a chosen length for tests that count frames exactly.
class CarFlightTest : public CarTest {
protected:
    // A car high above nothing, flying along +z at `speed`.
    CarController& Flyer(float speed, bool full, bool falling, glm::vec2 controls) {
        CarController& car = MakeCar({0.0f, 100.0f, 0.0f});
        // The modes, the controls and the velocity are set after the start, so they are what the
        // next step works with.
        Begin();
        car.fullFlightMode = full;
        car.fallingFlightMode = falling;
        car.SetControls(controls);
        // Flight takes its speed from the value measured in the last step, and no step has
        // measured this velocity yet, so both are set to agree.
        car.currentVelocity = speed;
        car.body()->SetVelocity({0.0f, 0.0f, speed});
        return car;
    }
    // Runs whole frames of `frameTime` seconds (physics steps come at their own 0.02 s).
    void RunFrames(int frames, float frameTime) {
        for (int i = 0; i < frames; ++i) scene.RunFrame(frameTime);
    }
};

TEST_F(CarFlightTest, FlightModesSteerTheFlightPathAtTheSpeedOfTheLastStep) {
    struct Case {
        const char* name;
        bool full, falling;
        glm::vec2 controls;
        // Sideways and vertical parts of the direction; the forward part is the speed itself.
        glm::vec2 input;  // the flight input the step should use
    };
    const Case cases[] = {
        {"full, level", true, false, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"full, climbing", true, false, {0.0f, 1.0f}, {0.0f, 15.0f}},
        {"full, diving (clamped)", true, false, {0.0f, -1.0f}, {0.0f, -25.0f}},
        {"full, sideways", true, false, {1.0f, 0.0f}, {45.0f, 0.0f}},
        {"falling, stick centred still descends", false, true, {0.0f, 0.0f}, {0.0f, -15.0f}},
        {"falling, pulling up", false, true, {0.0f, 1.0f}, {0.0f, -15.0f}},
        {"falling, diving", false, true, {-1.0f, -1.0f}, {-25.0f, -60.0f}},
        {"both on: full flight rules", true, true, {0.0f, 1.0f}, {0.0f, 15.0f}},
    };
    for (const Case& c : cases) {
        CarController& car = Flyer(30.0f, c.full, c.falling, c.controls);
        Run(1);
        // The input bends the path without changing the speed. Climbing with (0, 15) at 30 gives
        // the direction (0, 15, 30), of length 33.5, which scaled back to 30 is about (0, 13.4,
        // 26.8). A deeper input therefore costs forward speed: (-25, -60) leaves about 12.6 of the
        // 30.
        const glm::vec3 expected = glm::normalize(glm::vec3(c.input, 30.0f)) * 30.0f;
        const glm::vec3 v = car.body()->Velocity();
        EXPECT_NEAR(v.x, expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(v.y, expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(v.z, expected.z, 1e-3f) << c.name;
        EXPECT_NEAR(car.currentVelocity, 30.0f, 1e-3f) << c.name;
        // Each case starts at the same place, so the old car has to be gone before the next one is
        // made; the frame below completes its removal.
        scene.Destroy(car.Owner());
        Run(1);
    }
}

TEST_F(CarFlightTest, FlyingAtSpeedZeroStaysStillAndFinite) {
    // With no input and no speed the flight direction is the zero vector. Normalizing it would
    // give NaN, which would then spread into the velocity and the model's rotation.
    CarController& car = Flyer(0.0f, true, false, {0.0f, 0.0f});
    Run(3);
    EXPECT_EQ(car.body()->Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(Finite(car.CarVisuals()->GetTransform().Rotation()));
}

TEST_F(CarFlightTest, WingsGrowInFlightAndFoldAwayAfter) {
    CarController& car = Flyer(30.0f, true, false, {0.0f, 0.0f});
    engine::SceneObject& wings = *car.wings;
    Run(1);
    EXPECT_TRUE(wings.ActiveSelf());
    // The wings are shown from the first frame but reach full size only over several.
    EXPECT_NEAR(wings.GetTransform().LocalScale().x, 0.25f, 1e-5f);
    Run(30);
    EXPECT_NEAR(wings.GetTransform().LocalScale().x, 1.0f, 1e-3f);
    car.fullFlightMode = false;
    // Leaving flight does not hide the wings at once: they stay active while they fold and are
    // switched off when that is done.
    Run(5);
    EXPECT_TRUE(wings.ActiveSelf());
    Run(30);
    EXPECT_FALSE(wings.ActiveSelf());
}

TEST_F(CarFlightTest, InFlightTheModelBanksIntoTheTurn) {
    CarController& car = Flyer(30.0f, true, false, {0.0f, 0.0f});
    Run(1);
    car.body()->SetVelocity({10.0f, 0.0f, 30.0f});
    // Update is called directly because a physics step would steer the velocity back to the
    // centred stick before the model could follow it.
    car.Update();
    const engine::Transform& model = car.CarVisuals()->GetTransform();
    // The same heading without a bank. Roll turns the model about its forward axis, so the angle
    // between the two up vectors is the roll itself.
    const glm::vec3 level = Transform::LookRotation({10.0f, 0.0f, 30.0f}) * glm::vec3(0, 1, 0);
    // Flying right at 10 m/s rolls the roof 10 degrees to the right.
    EXPECT_NEAR(AngleBetween(model.Up(), level), 10.0f, 1e-2f);
    EXPECT_GT(model.Up().x, level.x);
}

TEST_F(CarFlightTest, TriggersSwitchTheFlightModesAndCancelAStuntWithoutLanding) {
    engine::LogCapture log;
    MakeBox("Full", {0.0f, 100.0f, 10.0f}, {20.0f, 20.0f, 1.0f}).SetTag("FullFlight");
    MakeBox("Falling", {0.0f, 100.0f, 20.0f}, {20.0f, 20.0f, 1.0f}).SetTag("FallingFlight");
    MakeBox("None", {0.0f, 100.0f, 30.0f}, {20.0f, 20.0f, 1.0f}).SetTag("NoFlight");
    for (const char* name : {"Full", "Falling", "None"})
        scene.Find(name)->GetComponent<engine::Collider>()->SetTrigger(true);
    CarController& car = MakeCar({0.0f, 100.0f, 0.0f}, /*player=*/true);
    // The car has to stay at the height of the boxes to pass through all three.
    car.gravity = 0.0f;
    Begin();
    // The stunt has to start before the first trigger: once the car is in flight the same call
    // gives a timed rotation instead.
    car.Rotate({0.0f, 0.0f, 1.0f}, 1.0f);
    car.totalRotation = 0.4f;  // would crash if it were landed
    car.body()->SetVelocity({0.0f, 0.0f, 10.0f});
    car.currentVelocity = 10.0f;
    // Stops once the car's position has passed the middle of a box and adds two frames, so the
    // trigger event has been handled before the checks.
    auto runTo = [&](float z) {
        while (car.Owner().GetTransform().Position().z < z) Run(1);
        Run(2);
    };
    runTo(10.0f);
    EXPECT_TRUE(car.fullFlightMode);
    EXPECT_FALSE(car.fallingFlightMode);
    EXPECT_FALSE(car.rotationMode);
    EXPECT_EQ(car.totalRotation, 0.0f);
    runTo(20.0f);
    EXPECT_TRUE(car.fullFlightMode);  // entering one mode keeps the other
    EXPECT_TRUE(car.fallingFlightMode);
    runTo(30.0f);
    EXPECT_FALSE(car.fullFlightMode || car.fallingFlightMode);
    // The landing would have logged the end of the stunt and, at 0.4 turns, killed the driver.
    // Neither happened, so the trigger dropped the stunt without going through the landing.
    EXPECT_EQ(driver->kills, 0);
    EXPECT_FALSE(log.Contains("Rotation Mode = false"));
}

TEST_F(CarFlightTest, TouchingTheGroundKeepsAFlightModeButAFastFallOntoTheGroundLayerEndsIt) {
    MakeGround();
    CarController& car = MakeCar({0.0f, 0.0f, 0.0f});
    Begin();
    car.fullFlightMode = true;
    car.fallingFlightMode = true;
    // The car rests on the ground throughout. Contact alone does not end a mode; that takes an
    // armed impact, and no fast fall has armed one.
    Run(20);
    EXPECT_TRUE(car.fullFlightMode && car.fallingFlightMode);
    EXPECT_FALSE(car.showImpact);

    // Dropped from up high it arms the impact on the way down, and landing spends it.
    car.fullFlightMode = car.fallingFlightMode = false;
    car.Owner().GetTransform().SetPosition({0.0f, 12.0f, 60.0f});
    car.body()->SetVelocity(glm::vec3(0.0f));
    // Half a second at a gravity of 30 gives a fall of about 15 m/s over roughly 4 m, so the car
    // is fast enough to arm the impact and still well above the ground.
    Run(25);
    ASSERT_TRUE(car.showImpact);
    // Set only now: flight steers the velocity, which would have changed the free fall that arms
    // the impact.
    car.fallingFlightMode = true;
    // The limit of 200 frames, 4 s, lets the test fail instead of running forever if the impact is
    // never spent.
    for (int i = 0; i < 200 && car.showImpact; ++i) Run(1);
    EXPECT_FALSE(car.showImpact);
    EXPECT_FALSE(car.fallingFlightMode);

    // Only the Ground layer spends it.
    engine::SceneObject& crate = scene.CreateObject("Crate");
    // Any layer other than Ground would do. The same collision is then sent with each object in
    // turn, so the layer is the only difference.
    crate.SetLayer(9);
    engine::SceneObject& road = scene.CreateObject("Road");
    road.SetLayer(GroundLayer);
    car.showImpact = car.fullFlightMode = true;
    engine::Collision collision;
    collision.object = &crate;
    car.OnCollisionEnter(collision);
    EXPECT_TRUE(car.showImpact && car.fullFlightMode);
    collision.object = &road;
    car.OnCollisionEnter(collision);
    EXPECT_FALSE(car.showImpact || car.fullFlightMode);
}

TEST_F(CarFlightTest, ACollisionNeverCostsTheCarSpeed) {
    CarController& car = MakeCar({0.0f, 100.0f, 0.0f});
    Begin();
    const glm::vec3 none{0.0f};
    struct Case {
        const char* name;
        glm::vec3 before;  // the velocity at the end of the last step
        glm::vec3 after;   // the velocity the contact left
        glm::vec3 normal;  // of the one contact, towards the car; zero: no contact point
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"slowed from 30 to 10: 30 on", {0.0f, 0.0f, 30.0f}, {0.0f, 0.0f, 10.0f}, none, {0.0f, 0.0f, 30.0f}},
        {"deflected", {0.0f, 0.0f, 20.0f}, {6.0f, 0.0f, 8.0f}, {-0.6f, 0.0f, -0.8f}, {12.0f, 0.0f, 16.0f}},
        {"along a wall it touches", {-10.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 20.0f}, {1.0f, 0.0f, 0.0f},
         {0.0f, 0.0f, std::sqrt(500.0f)}},
        {"landing: the fall goes into the run", {0.0f, -10.0f, 20.0f}, {0.0f, 0.0f, 20.0f}, {0.0f, 1.0f, 0.0f},
         {0.0f, 0.0f, std::sqrt(500.0f)}},
        // A snag that stopped the car and left it a little lift: no launch.
        {"tripped on an edge: lift only, no launch", {0.0f, 0.0f, 30.0f}, {0.0f, 0.5f, 0.0f},
         {0.0f, 0.7071f, -0.7071f}, {0.0f, 0.5f, 0.0f}},
        {"tripped, some run left: on along the road", {0.0f, 0.0f, 30.0f}, {0.0f, 4.0f, 3.0f},
         {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 30.0f}},
        {"onto a ramp: up it", {0.0f, 0.0f, 30.0f}, {0.0f, 28.0f * 0.3420f, 28.0f * 0.9397f},
         {0.0f, 0.9397f, -0.3420f}, {0.0f, 30.0f * 0.3420f, 30.0f * 0.9397f}},
        {"square into a wall: what the contact left", {0.0f, 0.0f, 30.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f},
         {0.0f, 0.5f, 0.0f}},
        // A block met head-on that left a little fall: no dive through the road at full speed.
        {"square into a block, a little fall left: what the contact left", {0.0f, 0.0f, 30.0f}, {0.0f, -0.5f, 0.0f},
         {0.0f, 0.0f, -1.0f}, {0.0f, -0.5f, 0.0f}},
        {"glancing a block, falling with run left: on level", {0.0f, 0.0f, 30.0f}, {0.0f, -4.0f, 3.0f},
         {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 30.0f}},
        {"down a slope: on down it", {0.0f, -10.26f, 28.19f}, {0.0f, -9.0f, 25.0f}, none,
         glm::normalize(glm::vec3(0.0f, -9.0f, 25.0f)) * glm::length(glm::vec3(0.0f, -10.26f, 28.19f))},
        {"sped up: left alone", {0.0f, 0.0f, 30.0f}, {0.0f, 0.0f, 40.0f}, none, {0.0f, 0.0f, 40.0f}},
        {"held on the grid", none, none, {0.0f, 1.0f, 0.0f}, none},
        // Moving a step ago, stopped dead by the contact: no direction is left to keep the speed
        // along (normalising the zero velocity would give the car NaN), so it stays stopped.
        {"stopped dead by a wall", {0.0f, 0.0f, 10.0f}, none, {0.0f, 0.0f, -1.0f}, none},
    };
    engine::SceneObject& other = scene.CreateObject("Other");
    for (const Case& c : cases) {
        car.body()->SetVelocity(c.after);
        car.lastVelocity = c.before;
        car.currentVelocity = glm::length(c.before);
        engine::ContactPoint contact;
        contact.normal = c.normal;
        engine::Collision collision;
        collision.object = &other;
        if (c.normal != none) collision.contacts = {&contact, 1};
        car.OnCollisionEnter(collision);
        const glm::vec3 v = car.body()->Velocity();
        EXPECT_TRUE(Finite(v)) << c.name;
        EXPECT_NEAR(glm::length(v - c.expected), 0.0f, 1e-3f) << c.name << ": " << v.x << ", " << v.y << ", " << v.z;
    }
    // Up is the one the zones ask for: on a wall (the frame rolled onto it) a contact that
    // turns the car along the wall's curve is one it drives along, not a snag.
    car.SetFrameOfReference(Transform::Euler({0.0f, 0.0f, 90.0f}));
    car.body()->SetVelocity({0.0f, 2.0f, 25.0f});
    car.lastVelocity = {0.0f, 0.0f, 30.0f};
    car.currentVelocity = 30.0f;
    engine::ContactPoint wall;
    wall.normal = {-1.0f, 0.0f, 0.0f};
    engine::Collision alongTheWall;
    alongTheWall.object = &other;
    alongTheWall.contacts = {&wall, 1};
    car.OnCollisionEnter(alongTheWall);
    EXPECT_NEAR(glm::length(car.body()->Velocity() - glm::normalize(glm::vec3(0.0f, 2.0f, 25.0f)) * 30.0f), 0.0f, 1e-3f);
    car.SetFrameOfReference(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A knocked-out car (its controller disabled) coasts to a stop; bumps do not undo that.
    car.SetEnabled(false);
    car.body()->SetVelocity({0.0f, 0.0f, 10.0f});
    car.currentVelocity = 30.0f;
    engine::Collision bump;
    bump.object = &other;
    car.OnCollisionStay(bump);
    EXPECT_EQ(car.body()->Velocity(), glm::vec3(0.0f, 0.0f, 10.0f));
}

TEST_F(CarFlightTest, AlongAWallTheCarKeepsItsSpeed) {
    MakeGround();
    // The wall is 1 m thick around x = 3, so its near face is at 2.5, the limit checked at the
    // end.
    MakeBox("Wall", {3.0f, 1.0f, 50.0f}, {1.0f, 2.0f, 200.0f}, /*layer=*/9);
    CarController& car = MakeCar({0.0f, 0.0f, 0.0f});
    Begin();
    // Held at full stick into the wall: the heading turns the car into it every step.
    car.SetControls(1.0f, 0.0f);
    car.body()->SetVelocity({0.0f, 0.0f, 25.0f});
    // One step first, so the reference is the speed the car itself measured.
    Run(1);
    const float speed = car.currentVelocity;
    // Three seconds at 25 m/s are 75 m. A small loss at each contact would add up over 150 steps,
    // both in the speed and in the distance.
    Run(150);
    const glm::vec3 v = car.body()->Velocity();
    EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), speed, 0.5f);
    EXPECT_LT(car.Owner().GetTransform().Position().x, 2.5f);  // it did not pass through
    EXPECT_GT(car.Owner().GetTransform().Position().z, 60.0f);
}

TEST_F(CarFlightTest, AStepInTheRoadAtRacingSpeedIsNoLaunch) {
    // A road piece 3 cm higher than the one before it: the box car meets its edge square on.
    MakeGround(40.0f);
    // The box is 2 m high around -0.97, so its top is at 0.03, and 120 m long around z = 100, so
    // its edge is at 40.
    MakeBox("Step", {0.0f, -0.97f, 100.0f}, {100.0f, 2.0f, 120.0f}, GroundLayer);
    CarController& car = MakeCar({0.0f, 0.0f, 0.0f});
    Begin();
    car.body()->SetVelocity({0.0f, 0.0f, 30.0f});
    float climb = 0.0f, highest = 0.0f;
    // The peaks are collected at each step because a short hop would be over by the end. The 2.4 s
    // are enough for 72 m at full speed, well past the edge.
    for (int step = 0; step < 120; ++step) {
        Run(1);
        climb = std::max(climb, car.body()->Velocity().y);
        highest = std::max(highest, car.Owner().GetTransform().Position().y);
    }
    EXPECT_LT(climb, 3.0f);
    EXPECT_LT(highest, 0.5f);
    EXPECT_GT(car.Owner().GetTransform().Position().z, 60.0f);  // over it (at 40 m) and on
    EXPECT_GT(car.currentVelocity, 20.0f);
}

TEST_F(CarFlightTest, AStuntSpinsWhileTheScreenIsHeldAndOnlyThen) {
    engine::LogCapture log;
    CarController& car = MakeCar({0.0f, 100.0f, 0.0f}, /*player=*/true);
    car.gravity = 0.0f;
    Begin();
    car.body()->SetVelocity({0.0f, 0.0f, 20.0f});
    car.Rotate({0.0f, 0.0f, 2.0f}, 3.0f);
    EXPECT_TRUE(log.Contains("Rotation Mode = true"));
    EXPECT_TRUE(car.rotationMode);
    // The stunt's vector is a rate in degrees per second, here one turn per second about z, not
    // the 2 that was passed in.
    EXPECT_EQ(car.rotationVector, glm::vec3(0.0f, 0.0f, 360.0f));
    Run(10);
    EXPECT_EQ(car.totalRotation, 0.0f);  // not held yet
    car.SetManualRotationActive(true);
    Run(10);
    // Only held time counts. At one turn per second the total is also the number of turns, which
    // is how the landing judges it: ten frames make 0.2.
    EXPECT_NEAR(car.totalRotation, 10.0f * Step, 1e-5f);
    car.SetManualRotationActive(false);
    Run(10);
    EXPECT_NEAR(car.totalRotation, 10.0f * Step, 1e-5f);
    car.SetManualRotationActive(true);
    Run(5);
    EXPECT_NEAR(car.totalRotation, 15.0f * Step, 1e-5f);
    // The model turns a whole turn per second of holding about the stunt axis.
    const glm::vec3 euler = car.CarVisuals()->GetTransform().LocalEulerAngles();
    // Euler angles may come back negative, so the angle is first brought into 0 to 360. The 15
    // held frames are 0.3 s, which is 108°.
    EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), 360.0f * 15.0f * Step, 0.05f);
}

TEST_F(CarFlightTest, RotateGivesOpponentsAndFlyingPlayersATimedRotationInstead) {
    engine::LogCapture log;
    CarController& opponent = MakeCar({0.0f, 100.0f, 0.0f});
    CarController& flyer = MakeCar({10.0f, 100.0f, 0.0f}, /*player=*/true);
    opponent.gravity = flyer.gravity = 0.0f;
    Begin();
    // The mode is what sets this player apart: without it the same call would start a stunt.
    flyer.fallingFlightMode = true;
    for (CarController* car : {&opponent, &flyer}) {
        // Here the vector is the whole angle to turn in the given time, not a rate, and it is
        // applied to the anchor above the model.
        car->Rotate({0.0f, 0.0f, 180.0f}, 0.5f);
        EXPECT_FALSE(car->rotationMode);
    }
    EXPECT_FALSE(log.Contains("Rotation Mode = true"));
    Run(12);  // 0.02 s after the call, then 12 frames: 0.26 s of 0.5
    for (CarController* car : {&opponent, &flyer}) {
        const glm::quat anchor = car->carVisualsAnchor->GetTransform().LocalRotation();
        // At 0.26 s of 0.5 s the anchor has turned 180° × 0.52 = 93.6°.
        EXPECT_NEAR(Transform::Angle(anchor, Transform::Euler({0.0f, 0.0f, 180.0f * 0.26f / 0.5f})), 0.0f, 0.1f);
    }
    // Passes the end of the 0.5 s. The anchor then goes back to no rotation at all instead of
    // keeping the 180° it reached.
    Run(15);
    for (CarController* car : {&opponent, &flyer})
        EXPECT_EQ(car->carVisualsAnchor->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(CarFlightTest, TheLandingWindowDecidesBetweenACrashACleanLandingAndABoost) {
    struct Case {
        float totalRotation;
        bool crash;
        float boostSeconds;  // 0: no boost
    };
    const Case cases[] = {
        {1.2f, true, 0.0f},  {0.5f, true, 0.0f},   {0.1f, false, 0.0f}, {1.1f, false, 0.0f},
        {1.9f, false, 2.0f}, {3.05f, false, 3.0f}, {0.15f, false, 0.0f}, {0.85f, false, 0.0f},
        {1.4f, true, 0.0f},  {0.0f, false, 0.0f},
    };
    MakeGround();
    for (const Case& c : cases) {
        engine::LogCapture log;
        CarController& car = MakeCar({0.0f, 0.0f, 0.0f}, /*player=*/true);
        Begin();
        car.Rotate({1.0f, 0.0f, 0.0f}, 1.0f);
        car.totalRotation = c.totalRotation;
        car.SetBoost(1.0f);
        Run(1);
        EXPECT_TRUE(log.Contains("Rotation Mode = false")) << c.totalRotation;
        EXPECT_EQ(driver->kills, c.crash ? 1 : 0) << c.totalRotation;
        EXPECT_FALSE(car.rotationMode);
        EXPECT_EQ(car.totalRotation, 0.0f);
        EXPECT_EQ(car.rotationVector, glm::vec3(0.0f));
        if (c.boostSeconds > 0.0f) {
            EXPECT_FLOAT_EQ(car.BoostValue(), std::sqrt(c.boostSeconds) + 1.0f) << c.totalRotation;
            Run(int(c.boostSeconds / Step) - 2);
            EXPECT_FLOAT_EQ(car.BoostValue(), std::sqrt(c.boostSeconds) + 1.0f) << c.totalRotation;
            Run(3);
        }
        EXPECT_EQ(car.BoostValue(), 1.0f) << c.totalRotation;
        scene.Destroy(car.Owner());
        Run(1);
    }
}

TEST_F(CarFlightTest, BoostsHoldTheirValueForTheirFramesAndEachRestoresWhatItFound) {
    CountingHaptic haptic;
    toolkit::Modules::Register<toolkit::HapticInterface>(static_cast<toolkit::Module*>(&haptic));
    CameraController& camera = MakeCamera();
    CarController& car = MakeCar({0.0f, 100.0f, 0.0f}, /*player=*/true);
    CarController& opponent = MakeCar({10.0f, 100.0f, 0.0f});
    constexpr float Frame = 1.0f / 32.0f;  // exact in binary: 0.25 s is 8 frames
    RunFrames(1, Frame);
    car.SetBoost(1.0f);

    car.Boost(0.0f, 5.0f);  // on and straight back off
    EXPECT_EQ(car.BoostValue(), 1.0f);
    EXPECT_EQ(camera.boost, 1.0f);
    EXPECT_EQ(haptic.medium, 1);

    car.Boost(0.25f, 3.0f);
    EXPECT_EQ(camera.boost, 2.0f);
    int held = 1;
    for (; held < 20 && car.BoostValue() == 3.0f; ++held) RunFrames(1, Frame);
    EXPECT_EQ(held - 1, 8);
    EXPECT_EQ(car.BoostValue(), 1.0f);
    EXPECT_EQ(camera.boost, 1.0f);

    // Overlapping: the second saves the first's value and puts it back when it ends first.
    car.Boost(0.5f, 2.0f);
    RunFrames(2, Frame);
    car.Boost(0.25f, 4.0f);
    EXPECT_EQ(car.BoostValue(), 4.0f);
    RunFrames(5, Frame);
    EXPECT_EQ(car.BoostValue(), 4.0f);  // each frame both write, in start order: the later one wins
    RunFrames(3, Frame);
    EXPECT_EQ(car.BoostValue(), 2.0f);  // the short one ended and put back the 2 it found
    RunFrames(10, Frame);
    EXPECT_EQ(car.BoostValue(), 1.0f);

    opponent.Boost(0.25f, 3.0f);
    EXPECT_EQ(haptic.medium, 4);  // opponents boost without a pulse
}

TEST_F(CarFlightTest, AddVelocityActsAtOnce) {
    CarController& car = MakeCar({0.0f, 100.0f, 0.0f});
    Begin();
    car.body()->SetVelocity({0.0f, 0.0f, 10.0f});
    // The velocity is added to what the body has, here (0, 0, 10), and can be read back before a
    // physics step runs.
    car.AddVelocity({5.0f, 20.0f, 0.0f});
    EXPECT_EQ(car.body()->Velocity(), glm::vec3(5.0f, 20.0f, 10.0f));
}

}  // namespace
}  // namespace race::test
