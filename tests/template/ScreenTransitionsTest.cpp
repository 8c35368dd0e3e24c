// Screens and their transitions: which transitions a screen takes, when it takes touches, a
// clip played forwards and backwards, and an animator that never plays what was asked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "template/UIBehaviour.h"
#include "template/UITransitionAnimation.h"
#include "template/UITransitionAnimatorTrigger.h"

namespace game_template {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using Phase = UIBehaviour::Phase;

constexpr float FrameTime = 0.05f;

void Fade(engine::AnimationClip& clip, float seconds) {
    clip.name = "fade";
    clip.tracks = {{"", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0.0f, 0.0f, seconds, 1.0f)}};
}

class Screens : public ::testing::Test {
protected:
    Screens() {
        screen = &scene.CreateObject("Screen");
        screen->SetActive(false);
        button = scene.CreateObject("Button", screen).AddComponent<engine::Button>();
        scene.CreateObject("Button", screen).AddComponent<engine::UIImage>();
        Fade(fade, 0.3f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(FrameTime);
    }
    bool Blocks() const { return behaviour->Group()->blocksRaycasts; }

    engine::LogCapture log;
    engine::Scene scene;
    engine::SceneObject* screen = nullptr;
    engine::Button* button = nullptr;
    UIBehaviour* behaviour = nullptr;
    engine::AnimationClip fade;
};

TEST_F(Screens, AScreenWithOneTransitionShowsWithItAndHidesWithABasicOneItAdds) {
    engine::Animation* player = screen->AddComponent<engine::Animation>();
    player->clip = &fade;
    auto* animated = screen->AddComponent<UITransitionAnimation>();
    behaviour = screen->AddComponent<UIBehaviour>();
    screen->SetActive(true);
    EXPECT_EQ(behaviour->showTransition.Get(), animated);
    ASSERT_NE(behaviour->hideTransition.Get(), nullptr);
    EXPECT_EQ(behaviour->hideTransition.Get()->TypeName(), "UITransitionBasic");
    Frames(1);  // its first frame: hidden (showAtStart is off), by the basic transition
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_EQ(behaviour->CurrentPhase(), Phase::Hidden);
}

TEST_F(Screens, AScreenTakesTouchesOnlyOnceShownAndStopsThemWhileItComesAndGoes) {
    engine::Animation* player = screen->AddComponent<engine::Animation>();
    player->clip = &fade;
    screen->AddComponent<UITransitionAnimation>();  // shows forwards, hides backwards
    screen->AddComponent<UITransitionAnimation>();
    behaviour = screen->AddComponent<UIBehaviour>();
    behaviour->showAtStart = true;
    screen->SetActive(true);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(Blocks());  // not yet shown or showing: nothing stops here
    Frames(1);  // first frame: Show
    EXPECT_EQ(behaviour->CurrentPhase(), Phase::Showing);
    EXPECT_TRUE(Blocks());
    EXPECT_FALSE(button->IsInteractable());
    Frames(4);
    EXPECT_FALSE(button->IsInteractable());
    Frames(4);  // 0.3 s of clip and the poll that sees it stop
    EXPECT_EQ(behaviour->CurrentPhase(), Phase::Shown);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_FLOAT_EQ(behaviour->Group()->alpha, 1.0f);

    int hidden = 0;
    behaviour->Hide([&] { ++hidden; });
    EXPECT_FALSE(button->IsInteractable());  // at once
    EXPECT_FALSE(Blocks());                  // leaving: touches go to what lies beneath
    Frames(3);
    EXPECT_LT(behaviour->Group()->alpha, 1.0f);  // fading out, backwards
    // Shown again before the hide ended: the hide's end no longer counts.
    behaviour->Show();
    Frames(10);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(behaviour->CurrentPhase(), Phase::Shown);
    behaviour->Hide([&] { ++hidden; });
    Frames(10);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(behaviour->CurrentPhase(), Phase::Hidden);
    EXPECT_TRUE(screen->ActiveSelf());  // an animated hide leaves the object on
    EXPECT_FALSE(Blocks());
    EXPECT_FLOAT_EQ(behaviour->Group()->alpha, 0.0f);
    behaviour->Hide([&] { ++hidden; });  // hidden already: nothing plays, the caller hears at once
    EXPECT_EQ(hidden, 2);
}

TEST_F(Screens, AScreenThatStartsHiddenIsPutAwayAtOnceAndOneToldFirstIsLeftAsTold) {
    engine::Animation* player = screen->AddComponent<engine::Animation>();
    player->clip = &fade;
    screen->AddComponent<UITransitionAnimation>();
    screen->AddComponent<UITransitionAnimation>();
    behaviour = screen->AddComponent<UIBehaviour>();
    behaviour->deactivateWhenHidden = true;
    screen->SetActive(true);
    behaviour->Group()->alpha = 0.7f;
    Frames(1);
    EXPECT_FALSE(screen->ActiveSelf());  // put away on its first frame, its hide not played
    EXPECT_FLOAT_EQ(behaviour->Group()->alpha, 0.0f);
    behaviour->Show();
    EXPECT_TRUE(screen->ActiveSelf());
    Frames(8);
    EXPECT_TRUE(behaviour->IsShown());

    engine::SceneObject& other = scene.CreateObject("Other");
    other.AddComponent<UITransitionBasic>();
    UIBehaviour* early = other.AddComponent<UIBehaviour>();
    early->Show();  // before its first frame
    Frames(1);
    EXPECT_TRUE(early->IsShown());
    EXPECT_TRUE(other.ActiveSelf());
}

TEST_F(Screens, AnAnimatorTriggerTransitionEndsWithItsStateOrGivesUpAfterItsTime) {
    engine::AnimationClip hidden, pop;
    Fade(hidden, 0.0f);
    Fade(pop, 0.2f);
    engine::Animator* animator = screen->AddComponent<engine::Animator>();
    animator->defaultState = "Hidden";
    animator->states = {{"Hidden", &hidden, 1.0f}, {"Pop", &pop, 1.0f}};
    animator->transitions = {{"", "Pop", "Show", 1.0f}};
    auto* transition = screen->AddComponent<UITransitionAnimatorTrigger>();
    transition->triggerNameShow = "Show";
    transition->triggerNameHide = "Nobody";  // no transition takes it
    transition->maxWaitSeconds = 1.0f;
    screen->SetActive(true);
    int shown = 0, hiddenCount = 0;
    transition->StartTransitionShow([&] { ++shown; });
    Frames(3);
    EXPECT_EQ(shown, 0);
    Frames(3);
    EXPECT_EQ(shown, 1);
    transition->StartTransitionHide([&] { ++hiddenCount; });
    Frames(19);
    EXPECT_EQ(hiddenCount, 0);
    Frames(2);
    EXPECT_EQ(hiddenCount, 1);
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("did not play through after \"Nobody\"")));
}

}  // namespace
}  // namespace game_template
