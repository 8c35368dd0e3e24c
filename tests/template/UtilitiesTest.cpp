// The template's utilities: singletons, delayed and polling calls, and slow motion, played
// frame by frame at a fixed frame time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraNoise.h"
#include "template/ComponentExtensions.h"
#include "template/RandomRotation.h"
#include "template/SimpleCameraShake.h"
#include "template/Singleton.h"
#include "template/TimeManager.h"

namespace game_template {
namespace {

constexpr float Frame = 0.05f;

struct Lonely : Singleton<Lonely> {
    DOWNRUSH_TYPE(Lonely)
};
struct Counted : InitializableSingleton<Counted> {
    DOWNRUSH_TYPE(Counted)
    int initialized = 0;
    Counted* seenInside = nullptr;
    void Initialize() override {
        ++initialized;
        seenInside = Instance();
    }
};

TEST(Singletons, APlainOneIsMadeWhenMissingAnInitialisableOneIsOnlyFoundAndSetUpOnce) {
    engine::Scene scene;
    EXPECT_EQ(Counted::Instance(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    Lonely* made = Lonely::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner().Name(), "game_template::(anonymous namespace)::Lonely");
    EXPECT_EQ(Lonely::Instance(), made);

    Counted* counted = scene.CreateObject("Counted").AddComponent<Counted>();
    EXPECT_EQ(Counted::Instance(), counted);
    EXPECT_EQ(Counted::Instance(), counted);
    EXPECT_EQ(counted->initialized, 1);
    EXPECT_EQ(counted->seenInside, counted);
    // Destroyed: the next request finds and sets up the new one.
    scene.Destroy(counted->Owner());
    scene.FlushDestruction();
    Counted* next = scene.CreateObject("Counted again").AddComponent<Counted>();
    EXPECT_EQ(Counted::Instance(), next);
    EXPECT_EQ(next->initialized, 1);
}

struct Host : engine::Component {};

TEST(HelperCalls, ADelayedCallWaitsItsTimeAndAPollRunsAtOnceOrWhenItsCheckHolds) {
    engine::Scene scene;
    Host* host = scene.CreateObject("Host").AddComponent<Host>();
    int scaled = 0, real = 0, zero = 0, polled = 0, atOnce = 0;
    Invoke(*host, [&] { ++scaled; }, 0.2f);
    Invoke(*host, [&] { ++real; }, 0.2f, false);
    Invoke(*host, [&] { ++zero; }, 0.0f);
    bool ready = false;
    StartPolling(*host, [&] { return true; }, [&] { ++atOnce; });
    EXPECT_EQ(atOnce, 1);  // before StartPolling returned
    StartPolling(*host, [&] { return ready; }, [&] { ++polled; }, 0.1f);
    EXPECT_EQ(zero, 0);
    engine::Time::SetTimeScale(0.5f);
    scene.RunFrame(Frame);
    EXPECT_EQ(zero, 1);  // a 0 s wait: the next frame
    scene.RunFrame(Frame);
    scene.RunFrame(Frame);
    scene.RunFrame(Frame);
    EXPECT_EQ(real, 1);    // 0.2 real seconds
    EXPECT_EQ(scaled, 0);  // only 0.1 scaled ones
    ready = true;
    for (int i = 0; i < 6; ++i) scene.RunFrame(Frame);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(polled, 1);
    engine::Time::SetTimeScale(1.0f);
}

class SlowMotion : public ::testing::Test {
protected:
    SlowMotion() { time = scene.CreateObject("Time").AddComponent<TimeManager>(); }
    ~SlowMotion() override { TimeManager::SetTimeScale(1.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(Frame);
    }
    static float Scale() { return engine::Time::TimeScale(); }
    static float Step() { return engine::Time::FixedDeltaTime(); }

    engine::Scene scene;
    TimeManager* time = nullptr;
};

TEST_F(SlowMotion, InAndOutReachesItsTargetHoldsAndComesBackWithTheDefaultStep) {
    time->SlowMotionInOut(0.2f, 1.0f, 0.5f, 0.5f);
    Frames(1);
    EXPECT_LT(Scale(), 1.0f);
    EXPECT_TRUE(time->slowmo);
    Frames(9);  // half a second of real time
    EXPECT_FLOAT_EQ(Scale(), 0.2f);
    EXPECT_FLOAT_EQ(Step(), engine::Time::DefaultFixedStep * 0.2f);
    Frames(20);  // the hold
    EXPECT_TRUE(time->slowmo);
    Frames(2);
    EXPECT_FALSE(time->slowmo);
    Frames(12);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Step(), engine::Time::DefaultFixedStep);
}

TEST_F(SlowMotion, ASecondCallReplacesTheRampAndStartsFromTheScaleOfTheMoment) {
    time->SlowMotionInOut(0.2f, 1.0f, 0.5f, 0.5f);
    Frames(12);
    time->SlowMotionIn(0.6f, 0.5f);  // from 0.2, a straight ramp; its first step counts this frame
    Frames(4);
    EXPECT_NEAR(Scale(), 0.4f, 1e-5f);
    Frames(5);
    EXPECT_FLOAT_EQ(Scale(), 0.6f);
    Frames(40);  // the first call's hold and ease-out never come
    EXPECT_FLOAT_EQ(Scale(), 0.6f);
    EXPECT_TRUE(time->slowmo);
}

TEST_F(SlowMotion, InstantRampsApplyTheirValueTargetsAreClampedAndAPauseStillSteps) {
    struct Case {
        float target;
        float expected;
    };
    for (const Case& c : {Case{0.3f, 0.3f}, Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}}) {
        time->SlowMotionIn(c.target, 0.0f);
        Frames(1);
        EXPECT_FLOAT_EQ(Scale(), c.expected) << c.target;
        EXPECT_GE(Step(), engine::Time::MinFixedStep) << c.target;
    }
    time->SlowMotionOut(0.0f);
    Frames(1);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Step(), engine::Time::DefaultFixedStep);
    EXPECT_FALSE(time->slowmo);
    // Down to a standstill and back without ramps: no physics step is needed to come back.
    time->SlowMotionInOut(0.0f, 0.1f, 0.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(Scale(), 0.0f);
    Frames(4);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Step(), engine::Time::DefaultFixedStep);
}

// A camera rig (moved by gameplay) with the lens under it carrying the noise stage. A shake
// of 0.25 s at frames of 1/16 s: times add up exactly, so it shakes four whole frames.
constexpr float ShakeFrame = 0.0625f;

struct ShakeRig {
    engine::Scene scene;
    engine::SceneObject& rig = scene.CreateObject("Rig");
    engine::SceneObject& lens = scene.CreateObject("Lens", &rig);
    engine::CameraNoise* noise = nullptr;
    SimpleCameraShake* shake = nullptr;
    ShakeRig() {
        lens.GetTransform().SetLocalPosition({0.0f, 1.0f, -2.0f});
        noise = lens.AddComponent<engine::CameraNoise>();
        shake = scene.CreateObject("Shake").AddComponent<SimpleCameraShake>();
        shake->VirtualCamera = &rig;
        shake->ShakeDuration = 0.25f;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.RunFrame(ShakeFrame);
    }
    glm::vec3 LensAt() const { return lens.GetTransform().LocalPosition(); }
};

TEST(CameraShake, AShakeWobblesTheLensForItsDurationThenPutsItBackExactly) {
    ShakeRig r;
    r.Frames(2);
    ASSERT_EQ(r.shake->virtualCameraNoise.Get(), r.noise);  // found under the rig
    EXPECT_EQ(r.LensAt(), glm::vec3(0.0f, 1.0f, -2.0f));
    r.shake->Shake();
    r.Frames(2);
    EXPECT_EQ(r.noise->amplitudeGain, 1.2f);
    EXPECT_EQ(r.noise->frequencyGain, 2.0f);
    EXPECT_NE(r.LensAt(), glm::vec3(0.0f, 1.0f, -2.0f));
    // The rig moving does not carry into the wobble: the lens's pose is set afresh.
    r.rig.GetTransform().SetLocalPosition({40.0f, 0.0f, 0.0f});
    r.Frames(2);
    EXPECT_EQ(r.noise->amplitudeGain, 1.2f);
    EXPECT_LT(glm::length(r.LensAt() - glm::vec3(0.0f, 1.0f, -2.0f)), 0.5f);
    r.Frames(1);
    EXPECT_EQ(r.noise->amplitudeGain, 0.0f);
    EXPECT_EQ(r.shake->ShakeElapsedTime, 0.0f);
    EXPECT_EQ(r.LensAt(), glm::vec3(0.0f, 1.0f, -2.0f));  // at rest to the bit
    EXPECT_EQ(r.lens.GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(CameraShake, ShakingAgainRestartsTheFullDurationAndSlowMotionStretchesIt) {
    ShakeRig r;
    r.Frames(1);
    r.shake->Shake();
    r.Frames(3);
    r.shake->Shake();
    r.Frames(4);
    EXPECT_GT(r.noise->amplitudeGain, 0.0f);  // 7/16 s since the first shake
    r.Frames(1);
    EXPECT_EQ(r.noise->amplitudeGain, 0.0f);
    engine::Time::SetTimeScale(0.5f);
    r.shake->Shake();
    r.Frames(8);
    EXPECT_GT(r.noise->amplitudeGain, 0.0f);  // half a real second, a quarter of game time
    r.Frames(1);
    EXPECT_EQ(r.noise->amplitudeGain, 0.0f);
    engine::Time::SetTimeScale(1.0f);
}

TEST(CameraShake, WithoutARigOrANoiseStageAShakeDoesNothing) {
    engine::Scene scene;
    SimpleCameraShake* alone = scene.CreateObject("Shake").AddComponent<SimpleCameraShake>();
    engine::SceneObject& bare = scene.CreateObject("Bare rig");
    SimpleCameraShake* noNoise = scene.CreateObject("Shake 2").AddComponent<SimpleCameraShake>();
    noNoise->VirtualCamera = &bare;
    for (SimpleCameraShake* shake : {alone, noNoise}) shake->Shake();
    for (int i = 0; i < 3; ++i) scene.RunFrame(Frame);
    EXPECT_EQ(noNoise->virtualCameraNoise.Get(), nullptr);
    EXPECT_EQ(bare.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(alone->ShakeElapsedTime, 0.3f);  // nothing to shake: the time is left as it was
}

TEST(RandomRotations, EachEnableDrawsEveryAxisWithinItsRangeFromTheSharedGenerator) {
    engine::Scene scene;
    engine::Random::Shared().Seed(7);
    engine::SceneObject& prop = scene.CreateObject("Cone");
    prop.SetActive(false);
    RandomRotation* spin = prop.AddComponent<RandomRotation>();
    spin->minRandomRotation = {0.0f, -90.0f, 10.0f};
    spin->maxRandomRotation = {0.0f, 90.0f, 10.0f};
    std::vector<float> yaws;
    for (int i = 0; i < 4; ++i) {
        prop.SetActive(true);
        const glm::vec3 angles = prop.GetTransform().EulerAngles();
        EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
        EXPECT_NEAR(angles.z, 10.0f, 1e-3f);
        const float yaw = angles.y > 180.0f ? angles.y - 360.0f : angles.y;  // read back in 0..360
        EXPECT_GE(yaw, -90.001f);
        EXPECT_LE(yaw, 90.001f);
        yaws.push_back(angles.y);
        prop.SetActive(false);
    }
    EXPECT_NE(yaws[0], yaws[1]);
    // The same seed stands the props the same way.
    engine::Random::Shared().Seed(7);
    prop.SetActive(true);
    EXPECT_NEAR(prop.GetTransform().EulerAngles().y, yaws[0], 1e-4f);
}

}  // namespace
}  // namespace game_template
