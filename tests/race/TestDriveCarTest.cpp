// The test drive's driver: the stick and the hold from the input module, the end of a drive
// (finish, a fall, a crashed stunt), a restart, and the roll it starts at jumps.
#include "CarTestKit.h"
#include "race/TestDriveCar.h"
#include "toolkit/EasyInput.h"

namespace race::test {
namespace {

class TestDriveCarTest : public CarTest {
protected:
    TestDriveCarTest() { toolkit::Modules::Register<toolkit::InputInterface>(static_cast<toolkit::Module*>(&input)); }
    CarController& MakeDriven(const glm::vec3& position) {
        CarController& car = MakeCar(position);
        testDriver = car.Owner().AddComponent<TestDriveCar>();
        return car;
    }
    engine::Collider& Zone(const char* tag) {
        engine::SceneObject& zone = MakeBox(tag, {0.0f, -50.0f, 0.0f}, glm::vec3(1.0f), 0, true);
        zone.SetTag(tag);
        return *zone.GetComponent<engine::Collider>();
    }
    toolkit::EasyInput input;
    TestDriveCar* testDriver = nullptr;
};

TEST_F(TestDriveCarTest, TheStickAndTheHoldComeFromTheInput) {
    CarController& car = MakeDriven({0.0f, 100.0f, 0.0f});
    // Added after the controller, as the drive does: it is the car's player driver from the
    // car's first frame on.
    Begin();
    EXPECT_TRUE(car.playerCar);
    input.SetSwipeStickValues(2.5f, -0.4f);
    input.SetTouch(false, true, false);
    Run(1);
    EXPECT_EQ(car.Controls(), glm::vec2(1.0f, -0.4f));
    EXPECT_TRUE(car.manualRotationActive);
}

TEST_F(TestDriveCarTest, ADriveEndsAtTheFinishInANetOrInACrashAndRestartsOnTheGrid) {
    CarController& car = MakeDriven({0.0f, 100.0f, 0.0f});
    Begin();
    EXPECT_FALSE(testDriver->Ended());
    testDriver->OnTriggerEnter(Zone("Finish"));
    EXPECT_TRUE(testDriver->reachedFinish && testDriver->Ended());
    testDriver->OnTriggerEnter(Zone("GameOver"));
    EXPECT_TRUE(testDriver->fell);

    testDriver->Kill();
    EXPECT_TRUE(testDriver->crashed && car.DNF());
    EXPECT_FALSE(car.Enabled());
    EXPECT_TRUE(car.body()->UseGravity());

    testDriver->Restart({3.0f, 1.0f, 10.0f});
    EXPECT_FALSE(testDriver->Ended() || car.DNF());
    EXPECT_TRUE(car.Enabled());
    EXPECT_FALSE(car.body()->UseGravity());
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(3.0f, 1.0f, 10.0f));

    // A boost running at a restart does not carry its drive into the next run.
    car.Boost(5.0f, 3.0f);
    Run(1);
    ASSERT_EQ(car.BoostValue(), 3.0f);
    testDriver->Restart({3.0f, 1.0f, 10.0f});
    Run(1);
    EXPECT_EQ(car.BoostValue(), 1.0f);
}

TEST_F(TestDriveCarTest, WithStuntsEveryJumpStartsARollHeldThroughTheAir) {
    MakeGround();
    CarController& car = MakeDriven({0.0f, 0.0f, 0.0f});
    testDriver->stuntAtJumps = true;
    Begin();
    Run(2);
    ASSERT_TRUE(car.grounded);
    // A bump is not a jump.
    car.Owner().GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    car.body()->SetVelocity({0.0f, 2.0f, 20.0f});
    Run(1);
    EXPECT_FALSE(car.rotationMode);
    car.Owner().GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Run(3);
    ASSERT_TRUE(car.grounded);
    // Off the ground at 10 m/s upwards: a barrel roll, held.
    car.Owner().GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    car.body()->SetVelocity({0.0f, 10.0f, 20.0f});
    Run(10);
    EXPECT_TRUE(car.rotationMode);
    EXPECT_EQ(car.rotationVector, glm::vec3(0.0f, 0.0f, 360.0f));
    EXPECT_GT(car.totalRotation, 0.1f);
}

}  // namespace
}  // namespace race::test
