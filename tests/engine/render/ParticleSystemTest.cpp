/*
 * Steps a scene in frames of a sixtieth of a second and checks how many particles or trail points
 * are alive afterwards. The fixture makes systems whose particles live longer than the tests run,
 * so a test about dying sets a shorter lifetime first. Counts that depend on frame timing are
 * allowed to be off by one.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderTestKit.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::NullRenderTest {
protected:
    ParticleSystem& MakeSystem() {
        auto* system = scene.CreateObject("Exhaust").AddComponent<ParticleSystem>();
        system->startLifetime = {10.0f, 10.0f};
        return *system;
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
        // number, such as 23.9999, still gives 24 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) scene.RunFrame(1.0f / 60.0f);
    }
};

TEST_F(ParticleSystemTest, EmitsOverTimeWhilePlayingAndStopsWhenToldTo) {
    ParticleSystem& system = MakeSystem();
    system.rateOverTime = 30.0f;
    EXPECT_TRUE(system.IsPlaying());  // playOnAwake
    Seconds(1.0f);
    EXPECT_NEAR(system.ParticleCount(), 30, 1);
    system.Stop();
    Seconds(1.0f);
    EXPECT_NEAR(system.ParticleCount(), 30, 1);  // stopped: none new, the old ones live on
    EXPECT_TRUE(system.IsPlaying());
    // With true the living particles are removed as well, and a system with none left no longer
    // counts as playing.
    system.Stop(true);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, ABurstEmitsAtOnceAndTheSystemEndsWhenTheyDie) {
    ParticleSystem& system = MakeSystem();
    system.playOnAwake = false;
    system.rateOverTime = 0.0f;
    system.startLifetime = {0.5f, 0.5f};
    // Emission is off, yet Emit still works, so the ten particles come from that call alone.
    // Emit(0) must add nothing.
    system.Stop();
    system.Emit(10);
    system.Emit(0);
    EXPECT_EQ(system.ParticleCount(), 10);
    EXPECT_EQ(system.EmittedCount(), 10);
    Seconds(0.4f);
    EXPECT_EQ(system.ParticleCount(), 10);
    // 24 + 12 frames make 0.6 s, past the lifetime of 0.5 s.
    Seconds(0.2f);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemEmitsForItsDurationThenEnds) {
    ParticleSystem& system = MakeSystem();
    system.looping = false;
    system.duration = 0.5f;
    system.rateOverTime = 20.0f;
    system.startLifetime = {0.25f, 0.25f};
    system.Play();
    Seconds(0.5f);
    EXPECT_FALSE(system.IsEmitting());
    // The last particle is born by about 0.5 s and lives 0.25 s, so all are gone well before the
    // full second.
    Seconds(0.5f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionPerMetreFollowsTheDistanceTravelled) {
    ParticleSystem& system = MakeSystem();
    system.rateOverTime = 0.0f;
    system.rateOverDistance = 2.0f;
    Transform& carrier = system.GetTransform();
    for (int i = 1; i <= 60; ++i) {
        carrier.SetLocalPosition({0, 0, 0.25f * static_cast<float>(i)});  // 15 m in a second
        scene.RunFrame(1.0f / 60.0f);
    }
    // 2 particles a metre over 15 m gives 30.
    EXPECT_NEAR(system.ParticleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, AtMostMaxParticlesLive) {
    ParticleSystem& system = MakeSystem();
    system.maxParticles = 25;
    system.Emit(40);
    EXPECT_EQ(system.ParticleCount(), 25);
    // The emitted count includes the 15 that found no room.
    EXPECT_EQ(system.EmittedCount(), 40);
}

TEST_F(ParticleSystemTest, ThePausedGameFreezesParticlesUnlessTheyRunOnRealTime) {
    ParticleSystem& paused = MakeSystem();
    ParticleSystem& real = MakeSystem();
    paused.startLifetime = real.startLifetime = {0.2f, 0.2f};
    paused.rateOverTime = real.rateOverTime = 0.0f;
    real.useUnscaledTime = true;
    paused.Emit(5);
    real.Emit(5);
    Time::SetTimeScale(0.0f);
    Seconds(0.5f);
    // The time scale is global, so it is put back before the checks and for later tests.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(paused.ParticleCount(), 5);
    EXPECT_EQ(real.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ATrailKeepsPointsForItsTimeAndClears) {
    auto* trail = scene.CreateObject("Wheel").AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    Transform& wheel = trail->GetTransform();
    for (int i = 1; i <= 30; ++i) {
        wheel.SetLocalPosition({0, 0, 0.2f * static_cast<float>(i)});
        scene.RunFrame(1.0f / 60.0f);
    }
    EXPECT_NEAR(trail->PointCount(), 30, 1);  // one a frame: every frame moves 0.2 m
    // 40 frames are about 0.67 s, longer than the trail's 0.5 s, so the old points expire.
    for (int i = 0; i < 40; ++i) scene.RunFrame(1.0f / 60.0f);  // standing still
    EXPECT_LE(trail->PointCount(), 1);
    // Moves far enough to give Clear() a fresh point to remove.
    wheel.SetLocalPosition({0, 0, 20});
    scene.RunFrame(1.0f / 60.0f);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0);
}

}  // namespace
}  // namespace engine
