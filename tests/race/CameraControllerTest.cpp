// The race camera: framing behind and above the car, its aim, speed and short shakes, the
// framing blends and the aim overrides.
#include <cmath>

#include <glm/geometric.hpp>

#include "CarTestKit.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace race::test {
namespace {

// The fixture puts a gravity-free car at (2, 5, 100) and a camera with two framings, regular and
// close, each made of an offset, a look-at offset and a field of view. It copies the regular
// framing into the current values, which are what the blends change, and makes the camera follow
// the car's body. The tests then run frames and compare View(), the resulting camera transform,
// with points worked out from Car().
class CameraTest : public CarTest {
protected:
    CameraTest() {
        engine::SceneObject& car = scene.CreateObject("Car");
        car.GetTransform().SetPosition({2.0f, 5.0f, 100.0f});
        body = car.AddComponent<engine::PhysicsBody>();
        // Without gravity the car does not drop while frames run, so a change in the camera's
        // place comes from the camera.
        body->SetUseGravity(false);
        camera = &MakeCamera();
        camera->regularPosition = {0.0f, 6.0f, -10.0f};
        camera->regularLookAtOffset = {0.0f, 1.0f, 12.0f};
        camera->regularFOV = 60.0f;
        camera->closePosition = {0.0f, 3.0f, -6.0f};
        camera->closeLookAtOffset = {0.0f, 2.0f, 8.0f};
        camera->closeFOV = 75.0f;
        // Awake ran before the framings were set; start from them as content would.
        camera->currentOffset = camera->regularPosition;
        camera->currentLookAt = camera->regularLookAtOffset;
        camera->currentFOV = camera->regularFOV;
        camera->SetFollow(body);
    }
    const engine::Transform& View() const { return camera->camera->GetTransform(); }
    glm::vec3 Car() const { return body->Owner().GetTransform().Position(); }
    // How far off the camera looks from `point`, degrees.
    float AimError(const glm::vec3& point) const { return AngleBetween(View().Forward(), point - View().Position()); }

    engine::PhysicsBody* body = nullptr;
    CameraController* camera = nullptr;
};

TEST_F(CameraTest, WithoutShakeItSitsBehindAndAboveTheCarAndLooksAhead) {
    EXPECT_EQ(toolkit::Modules::Get<CameraController>(), camera);
    Run(2);
    const glm::vec3 expected = Car() + glm::vec3(0.0f, 6.0f, -10.0f);
    EXPECT_NEAR(glm::length(View().Position() - expected), 0.0f, 1e-4f);
    EXPECT_LT(AimError(Car() + glm::vec3(0.0f, 1.0f, 12.0f)), 1e-3f);
    // From the offset (0, 6, -10) to the look-at offset (0, 1, 12) the view goes 5 down over 22
    // ahead, a pitch of about 12.8°. The up vector of a camera pitched that far without roll has a
    // y of cos 12.8°, about 0.975; a roll would lower it further.
    EXPECT_NEAR(View().Up().y, std::cos(std::atan2(5.0f, 22.0f)), 1e-4f);  // level, no roll
    EXPECT_EQ(camera->currentFOV, 60.0f);
}

TEST_F(CameraTest, OnAWallOrInALoopTheFramingTurnsWithTheCarsFrameOfReference) {
    CarController& car = MakeCar({0.0f, 50.0f, 0.0f});
    car.gravity = 0.0f;
    camera->SetFollow(car.body());
    Run(1);
    // Upside down at the top of a loop, running back along −z: the camera is "above" the car
    // towards the loop's middle, behind it along its way, and sees the world turned over.
    const glm::quat top = engine::Transform::Euler({0.0f, 180.0f, 180.0f});
    car.CurrentFrameOfReference()->GetTransform().SetRotation(top);
    car.SetFrameOfReference(top);
    Run(1);
    const glm::vec3 p = car.GetTransform().Position();
    EXPECT_NEAR(glm::length(View().Position() - (p + glm::vec3(0.0f, -6.0f, 10.0f))), 0.0f, 1e-3f);
    EXPECT_LT(AimError(p + glm::vec3(0.0f, -1.0f, -12.0f)), 1e-2f);
    EXPECT_LT(View().Up().y, 0.0f);
}

TEST_F(CameraTest, SpeedShakeStaysWithinItsStrengthAndDrawsNothingFromTheSharedGenerator) {
    engine::Random::Shared().Seed(7);
    // A private generator with the same seed tells which number the shared one gives first. If the
    // shake drew even one number from the shared generator, the comparison at the end would see a
    // later one.
    const uint32_t next = engine::Random(7).NextUInt();
    camera->shakeStrength = 0.2f;
    camera->boost = 2.0f;
    Run(1);
    float largest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Run(1);
        // Measured from the place without shake, so the distance is the shake alone. The largest
        // of 50 frames is kept because a single frame may happen to shake very little.
        largest = std::max(largest, glm::length(View().Position() - (Car() + glm::vec3(0.0f, 6.0f, -10.0f))));
    }
    // Two shakes of up to 0.2 × 2 each.
    EXPECT_GT(largest, 0.05f);
    // Both shakes at their full 0.4 in the same direction add up to 0.8; the rest is room for
    // rounding.
    EXPECT_LE(largest, 0.8f + 1e-4f);
    EXPECT_EQ(engine::Random::Shared().NextUInt(), next);
}

TEST_F(CameraTest, AShortShakeMovesOnlyTheCameraForItsTime) {
    Run(1);
    // A strength of 0.5, which bounds the distance checked below, for 0.25 s.
    camera->ShortShake(0.5f, 0.25f);
    int shaken = 0;
    for (int i = 0; i < 20; ++i) {
        Run(1);
        const float off = glm::length(View().Position() - (Car() + glm::vec3(0.0f, 6.0f, -10.0f)));
        EXPECT_LE(off, 0.5f + 1e-4f);
        // An exact comparison with zero works because the car stands still at whole coordinates:
        // the unshaken camera is at (2, 11, 90), which floats hold without rounding.
        if (off > 0.0f) ++shaken;
    }
    // 0.25 s of 0.02 s frames: it ends in the frame its time drops below zero, the 13th.
    EXPECT_EQ(shaken, 12);
    EXPECT_EQ(camera->shortShake, 0.0f);
}

TEST_F(CameraTest, AFramingBlendLandsOnItsTargetWhenItsTimeRunsOutAtAnyFrameRate) {
    // These frame times are powers of two, so their sums are exact and reach 1.0 after exactly 4,
    // 8 or 16 steps. A time such as 0.02 could end a step early or late through rounding.
    for (const float frame : {0.25f, 0.125f, 0.0625f}) {
        scene.RunFrame(frame);  // the blend's first step, taken at once, counts this frame's time
        // The previous pass ended on the close framing, so the regular one is put back to give
        // each blend its full way to go.
        camera->currentOffset = camera->regularPosition;
        camera->currentLookAt = camera->regularLookAtOffset;
        camera->currentFOV = camera->regularFOV;
        camera->GoToClosePosition(1.0f);  // takes its first step at once
        const int frames = int(1.0f / frame);
        // Stops one step short of the end. For frames of 0.25 s the call takes step one and this
        // loop two more, which makes 0.75 s; the frame after the next check brings the fourth step
        // and the full second.
        for (int i = 1; i < frames - 1; ++i) scene.RunFrame(frame);
        EXPECT_NE(camera->currentFOV, 75.0f) << frame;
        scene.RunFrame(frame);
        EXPECT_EQ(camera->currentOffset, camera->closePosition) << frame;
        EXPECT_EQ(camera->currentLookAt, camera->closeLookAtOffset) << frame;
        EXPECT_EQ(camera->currentFOV, 75.0f) << frame;
    }
}

TEST_F(CameraTest, AFramingBlendOfNoTimeJumpsToItsTarget) {
    // No frame runs between the call and the checks, so a blend without a duration has to finish
    // inside the call, with no division by its time. The negative duration below is treated the
    // same way.
    camera->GoToClosePosition(0.0f);
    EXPECT_EQ(camera->currentOffset, camera->closePosition);
    EXPECT_EQ(camera->currentFOV, 75.0f);
    camera->GoToRegularPosition(-1.0f);
    EXPECT_EQ(camera->currentLookAt, camera->regularLookAtOffset);
    EXPECT_EQ(camera->currentFOV, 60.0f);
}

TEST_F(CameraTest, AnAimOverrideSwingsToItsTargetHoldsThePointAndSwingsBack) {
    engine::SceneObject& prop = scene.CreateObject("Prop");
    prop.GetTransform().SetPosition({-20.0f, 0.0f, 140.0f});
    Run(1);
    camera->SetOverrideLookAt(&prop, 0.5f);
    // Ten frames are 0.2 s of the 0.5 s swing, so the camera is still on its way. The next 20
    // bring the total to 0.6 s, past the end.
    Run(10);
    EXPECT_TRUE(camera->OverridingLookAt());
    EXPECT_GT(AimError(prop.GetTransform().Position()), 1.0f);  // half-way
    Run(20);
    EXPECT_LT(AimError(prop.GetTransform().Position()), 1e-2f);

    // Held on the point where the blend ended, while the car and the prop move on.
    const glm::vec3 held = camera->OverrideLookAtPosition();
    // Both ends of the line of sight move: the car takes the camera 30 units along, and the prop
    // leaves the held point. An aim that still followed the prop, or kept only its old direction,
    // would miss the point.
    body->Owner().GetTransform().SetPosition({2.0f, 5.0f, 130.0f});
    prop.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Run(5);
    EXPECT_LT(AimError(held), 1e-2f);

    // A null target starts the way back instead of ending the override at once: it still counts as
    // on after 0.2 s and is off after 0.6 s, when the aim is at the regular point again.
    camera->SetOverrideLookAt(nullptr, 0.5f);
    Run(10);
    EXPECT_TRUE(camera->OverridingLookAt());
    Run(20);
    EXPECT_FALSE(camera->OverridingLookAt());
    EXPECT_LT(AimError(camera->CurrentLookAtPosition()), 1e-3f);
}

TEST_F(CameraTest, AnAimBlendOfNoTimeJumpsStraightToTheEnd) {
    engine::SceneObject& prop = scene.CreateObject("Prop");
    prop.GetTransform().SetPosition({-20.0f, 0.0f, 140.0f});
    Run(1);
    // Each pass takes the override and releases it again, so the negative duration starts from the
    // same state as the zero one.
    for (const float duration : {0.0f, -1.0f}) {
        camera->SetOverrideLookAt(&prop, duration);
        Run(1);
        EXPECT_TRUE(camera->OverridingLookAt()) << duration;
        EXPECT_EQ(camera->OverrideLookAtPosition(), prop.GetTransform().Position()) << duration;
        EXPECT_LT(AimError(prop.GetTransform().Position()), 1e-2f) << duration;
        camera->SetOverrideLookAt(nullptr, duration);
        Run(1);
        EXPECT_FALSE(camera->OverridingLookAt()) << duration;
        EXPECT_LT(AimError(camera->CurrentLookAtPosition()), 1e-3f) << duration;
    }
}

TEST_F(CameraTest, AnAimBlendKeepsItsPaceInSlowMotion) {
    engine::SceneObject& prop = scene.CreateObject("Prop");
    prop.GetTransform().SetPosition({-20.0f, 0.0f, 140.0f});
    Run(1);
    // At a quarter of the speed the 26 frames below amount to only 0.13 s of scaled time. The
    // blend of 0.5 s can be complete after them only if it counts unscaled time.
    engine::Time::SetTimeScale(0.25f);
    camera->SetOverrideLookAt(&prop, 0.5f);
    Run(26);  // 0.52 real seconds
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(camera->OverrideLookAtPosition(), prop.GetTransform().Position());
}

TEST_F(CameraTest, AnAimAtTheCameraItselfKeepsItsRotation) {
    Run(1);
    // The rotation is taken after one ordinary frame, so there is a real aim to keep.
    const glm::quat before = View().Rotation();
    // Aim exactly where the camera stands.
    camera->currentLookAt = {0.0f, 6.0f, 0.0f};
    // With equal offsets the line from the camera to its aim has no length. Normalizing it would
    // divide by zero and put NaN into the rotation, so the last rotation has to stay, bit for bit.
    camera->currentOffset = {0.0f, 6.0f, 0.0f};
    Run(1);
    EXPECT_TRUE(Finite(View().Rotation()));
    EXPECT_EQ(View().Rotation(), before);
}

}  // namespace
}  // namespace race::test
