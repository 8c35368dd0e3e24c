// Clips, the clip player and the animator on a small hierarchy: a panel with a card child and
// an image, played frame by frame at a fixed frame time.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"

namespace engine {
namespace {

constexpr float Frame = 0.1f;

AnimationTrack Track(std::string path, AnimatedProperty property, float v0, float v1, float seconds = 1.0f) {
    return AnimationTrack{std::move(path), property, AnimationCurve::Linear(0.0f, v0, seconds, v1)};
}

class Anim : public ::testing::Test {
protected:
    Anim() {
        panel = &scene.CreateObject("Panel");
        panel->AddComponent<CanvasGroup>();
        card = &scene.CreateObject("Card", panel);
        image = card->AddComponent<UIImage>();
        card->GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        // Slides the card up, turns it about z, fades the panel in and the image's red out.
        slide.name = "slide";
        slide.tracks = {Track("Card", AnimatedProperty::PositionY, -100.0f, 0.0f),
                        Track("Card", AnimatedProperty::RotationZ, 0.0f, 90.0f),
                        Track("", AnimatedProperty::Alpha, 0.0f, 1.0f),
                        Track("Card", AnimatedProperty::ColorR, 1.0f, 0.0f),
                        Track("Card", AnimatedProperty::Scale, 0.5f, 1.0f)};
        pulse.name = "pulse";
        pulse.wrap = ClipWrap::Loop;
        pulse.tracks = {Track("Card", AnimatedProperty::ScaleX, 1.0f, 2.0f, 0.5f)};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(Frame);
    }
    float CardY() const { return card->GetTransform().LocalPosition().y; }
    float Alpha() const { return panel->GetComponent<CanvasGroup>()->alpha; }

    Scene scene;
    SceneObject* panel = nullptr;
    SceneObject* card = nullptr;
    UIImage* image = nullptr;
    AnimationClip slide, pulse;
};

TEST_F(Anim, AClipSetsEveryChannelItKeysAndLeavesTheOthers) {
    Animation* player = panel->AddComponent<Animation>();
    player->clip = &slide;
    ASSERT_TRUE(player->Play());
    // The first pose is set at once, before any frame.
    EXPECT_FLOAT_EQ(CardY(), -100.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Frames(5);
    EXPECT_NEAR(CardY(), -50.0f, 1e-3f);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(image->color.g, 1.0f, 1e-6f);  // not keyed: unchanged
    EXPECT_NEAR(card->GetTransform().LocalScale().x, 0.75f, 1e-4f);
    const glm::vec3 euler = card->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.z, 45.0f, 1e-2f);
    EXPECT_NEAR(euler.y, 30.0f, 1e-2f);  // the authored turn about y is kept
    EXPECT_TRUE(player->IsPlaying());
    Frames(6);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(CardY(), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(Anim, PlayedBackwardsFromItsEndAClipEndsAtItsFirstPose) {
    Animation* player = panel->AddComponent<Animation>();
    player->clip = &slide;
    AnimationState* state = player->GetState();
    ASSERT_NE(state, nullptr);
    state->speed = -2.0f;
    state->SetNormalizedTime(1.0f);
    player->Play();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Frames(2);
    EXPECT_NEAR(state->NormalizedTime(), 0.6f, 1e-4f);
    Frames(4);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(CardY(), -100.0f);
}

TEST_F(Anim, ALoopingClipStartsOverAndPlaysInRealTimeWhenAskedWhateverTheTimeScale) {
    Animation* player = panel->AddComponent<Animation>();
    player->clips = {&slide, &pulse};
    player->unscaledTime = true;
    ASSERT_TRUE(player->Play("pulse"));
    EXPECT_FALSE(player->Play("missing"));
    Time::SetTimeScale(0.0f);
    Frames(7);  // 0.7 s: once round and 0.2 s into the next
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(card->GetTransform().LocalScale().x, 1.4f, 1e-3f);
}

TEST_F(Anim, AnAnimatorMovesOnTriggersAndOnFinishedStatesAndReportsItsState) {
    AnimationClip hidden;
    hidden.tracks = {Track("", AnimatedProperty::Alpha, 0.0f, 0.0f, 0.0f)};
    Animator* animator = panel->AddComponent<Animator>();
    animator->states = {{"Hidden", &hidden, 1.0f}, {"Show", &slide, 2.0f}, {"Idle", &pulse, 1.0f}};
    animator->transitions = {{"Hidden", "Show", "Show", 1.0f}, {"Show", "Idle", "", 1.0f}, {"", "Hidden", "Hide", 1.0f}};
    animator->defaultState = "Hidden";
    animator->OnEnable();  // added after the object was enabled: enter the default state now
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    EXPECT_EQ(animator->CurrentStateHash(), Animator::StateHash("Hidden"));
    EXPECT_NE(Animator::StateHash("Hidden"), Animator::StateHash("Show"));
    Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");  // a state with no time stays until asked
    animator->SetTrigger("Show");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Show");
    EXPECT_FALSE(animator->IsTriggerSet("Show"));  // used up
    Frames(2);
    EXPECT_NEAR(animator->CurrentNormalizedTime(), 0.4f, 1e-4f);  // twice the clip's pace
    EXPECT_NEAR(Alpha(), 0.4f, 1e-4f);
    Frames(4);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // the slide finished
    animator->SetTrigger("Hide");  // from any state
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    animator->SetTrigger("Nothing");  // no transition uses it: it waits
    Frames(2);
    EXPECT_TRUE(animator->IsTriggerSet("Nothing"));
    // Disabled and enabled again, it starts afresh in its default state with no trigger left.
    animator->SetTrigger("Show");
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_FALSE(animator->IsTriggerSet("Show"));
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
}

TEST(FixedStep, ShortenedWithTheTimeScaleStepsComeAtTheSameRealRateAndNeverShrinkToNothing) {
    Scene scene;
    Time::SetTimeScale(0.25f);
    Time::SetFixedDeltaTime(Time::DefaultFixedStep * 0.25f);
    for (int i = 0; i < 10; ++i) scene.RunFrame(0.02f);
    EXPECT_EQ(Time::StepCount(), 10);
    EXPECT_NEAR(Time::FixedTime(), 0.05, 1e-6);
    Time::SetTimeScale(0.0f);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), Time::MinFixedStep);
    scene.RunFrame(0.02f);  // paused: no step, and no endless loop
    EXPECT_EQ(Time::StepCount(), 10);
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(Time::DefaultFixedStep);
}

}  // namespace
}  // namespace engine
