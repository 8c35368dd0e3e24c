// The level screens on a small scene with a game manager whose context declares the keys they
// use: the steps bar's rating and width, the slider, the star screen's reveal and verdicts,
// the idle hint's timing, and the looks chunk sets carry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "level/LevelChunksSet.h"
#include "screens/SceneLook.h"
#include "screens/SliderHandler.h"
#include "screens/StarReward.h"
#include "screens/StarsDisplayTransition.h"
#include "screens/StepsBarHandler.h"
#include "screens/TutorialDisplayTransition.h"
#include "template/GameManagerBase.h"

namespace screens {
namespace {

using game_template::PropertyValueType;
// Seconds per frame, so ten frames make one second; the timing checks below count in these steps.
constexpr float Frame = 0.1f;

class LevelScreens : public ::testing::Test {
protected:
    LevelScreens() {
        // Keys have to be declared here before the screens can use them, since the context refuses
        // a write to an id it does not know.
        properties.properties = {{"CurrentLevel", PropertyValueType::Int, "0"}, {"StepsInLevel", PropertyValueType::Int, "10"},
                                   {"StepIndex", PropertyValueType::Int, "0"}, {"Stars", PropertyValueType::Int, "0"},
                                   {"Completion", PropertyValueType::Float, "0"}};
        states.PropertiesCollections.push_back(&properties);
        engine::SceneObject& game = scene.CreateObject("Game");
        // The object is inactive while the manager is added, so StatesManager is already set when
        // activation starts the manager up.
        game.SetActive(false);
        game.AddComponent<game_template::GameManagerBase>()->StatesManager = &states;
        game.SetActive(true);
    }
    game_template::GameContextBase& Context() { return game_template::GameManagerBase::Instance()->Context(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(Frame);
    }
    // Builds a bar with the parts its handler refers to: its own rectangle, the grid of steps and
    // the two level labels. Both labels and the grid are children of the bar.
    StepsBarHandler& Bar() {
        engine::SceneObject& bar = scene.CreateObject("Bar");
        bar.AddComponent<engine::RectTransform>();
        StepsBarHandler* handler = bar.AddComponent<StepsBarHandler>();
        engine::SceneObject& grid = scene.CreateObject("Grid", &bar);
        handler->stepsGrid = grid.AddComponent<engine::GridLayoutGroup>();
        handler->currentLevelText = scene.CreateObject("From", &bar).AddComponent<engine::Label>();
        handler->nextLevelText = scene.CreateObject("To", &bar).AddComponent<engine::Label>();
        return *handler;
    }

    engine::LogCapture log;
    game_template::GameContextPropertiesCollection properties;
    game_template::GameStatesManager states;
    // Declared last and therefore destroyed first, while the states and properties that the game
    // manager points to still exist.
    engine::Scene scene;
};

TEST_F(LevelScreens, TheStepsBarRatesGoodStepsAgainstTheWholeLevel) {
    StepsBarHandler& bar = Bar();
    struct Case {
        int32_t steps, good, stars;
    };
    // The stars fit good × 3 / steps rounded up: 3 of 10 gives 0.9 and so 1 star, 4 of 10 gives
    // 1.2 and so 2. No good step gives no star.
    for (const Case& c : std::vector<Case>{{10, 0, 0}, {10, 1, 1}, {10, 3, 1}, {10, 4, 2}, {10, 6, 2}, {10, 7, 3}, {10, 10, 3},
                                           {3, 1, 1}, {3, 2, 2}, {3, 3, 3}}) {
        Context().SetValue("StepsInLevel", c.steps);
        // Starts the count again, so StepIndex ends at this case's own number of steps and not at
        // a running total.
        bar.On_LevelStart();
        for (int32_t i = 0; i < c.steps; ++i) bar.AddProgress(i < c.good);
        EXPECT_EQ(Context().GetInt("Stars"), c.stars) << c.good << " of " << c.steps;
        EXPECT_EQ(Context().GetInt("StepIndex"), c.steps);
        // The star count is the index of the verdict, from 0 to 3; any count tried outside that
        // range gives an empty text.
        EXPECT_EQ(StarsDisplayTransition::Verdict(c.stars), (std::vector<std::string>{"Try Again?", "Nice", "Good", "Perfect!"}[static_cast<size_t>(c.stars)]));
    }
    EXPECT_EQ(StarsDisplayTransition::Verdict(5), "");
    EXPECT_EQ(StarsDisplayTransition::Verdict(-1), "");
    // A level of no steps rates nothing rather than turning infinity into a number.
    EXPECT_EQ(StepsBarHandler::Rating(1, 0), 0);
    EXPECT_EQ(StepsBarHandler::Rating(0, -4), 0);
}

TEST_F(LevelScreens, ANewLevelSizesTheBarNamesItsLevelsAndKeepsTheLastRatingUntilItsFirstStep) {
    StepsBarHandler& bar = Bar();
    engine::GridLayoutGroup& grid = *bar.stepsGrid.Get();
    grid.cellSize = {40.0f, 40.0f};
    grid.spacing = {10.0f, 0.0f};
    grid.padding.left = 5.0f;
    grid.padding.right = 99.0f;  // not used
    Context().SetValue("Stars", 2);
    Context().SetValue("CurrentLevel", 4);
    Context().SetValue("StepsInLevel", 6);
    bar.On_LevelStart();
    // Six cells of 40 with six gaps of 10 make 300, and the left padding is counted for both
    // sides: 300 + 2 × 5 = 310.
    EXPECT_FLOAT_EQ(bar.Owner().GetComponent<engine::RectTransform>()->size.x, 310.0f);
    // CurrentLevel counts from 0, so 4 is shown as level 5 with 6 to follow.
    EXPECT_EQ(bar.currentLevelText.Get()->text, "5");
    EXPECT_EQ(bar.nextLevelText.Get()->text, "6");
    EXPECT_EQ(Context().GetInt("Stars"), 2);
    bar.AddProgress(false);
    // The first step rates the new level from nothing: no good steps yet, so the 2 carried over
    // from the last level gives way to 0.
    EXPECT_EQ(Context().GetInt("Stars"), 0);
    // A key of the wrong type stops the operation with an error naming the bar; the game goes on.
    Context().SetValue("StepsInLevel", 1.5f);
    bar.AddProgress(true);
    EXPECT_THAT(log.Errors(), ::testing::Contains(::testing::HasSubstr("Bar (StepsBarHandler): context property \"StepsInLevel\"")));
}

TEST_F(LevelScreens, TheSliderShowsTheCompletionAndNamesTheLevel) {
    engine::SceneObject& object = scene.CreateObject("Slider");
    SliderHandler* handler = object.AddComponent<SliderHandler>();
    handler->slider = object.AddComponent<engine::Slider>();
    handler->currentLevelText = scene.CreateObject("Level", &object).AddComponent<engine::Label>();
    Frames(1);  // listens from its first frame
    Context().SetValue("Stars", 3);
    handler->On_LevelStart();
    EXPECT_EQ(handler->currentLevelText.Get()->text, "Level 1");
    // Unlike the steps bar, the slider clears the last rating as soon as a level starts.
    EXPECT_EQ(Context().GetInt("Stars"), 0);
    Context().SetValue("StepsInLevel", 4);
    handler->AddProgress(true);
    EXPECT_FLOAT_EQ(handler->slider.Get()->value, 0.25f);
    Context().SetValue("StepsInLevel", 0);
    handler->AddProgress(true);
    // A level of no steps shows an empty slider instead of dividing by zero.
    EXPECT_FLOAT_EQ(handler->slider.Get()->value, 0.0f);
}

class StarScreen : public LevelScreens {
protected:
    StarScreen() {
        screen = &scene.CreateObject("Stars");
        stars = screen->AddComponent<StarsDisplayTransition>();
        stars->label = screen->AddComponent<engine::Label>();
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& star = scene.CreateObject("Star", screen);
            StarReward* reward = star.AddComponent<StarReward>();
            reward->imageEmpty = &scene.CreateObject("Empty", &star);
            reward->anim = star.AddComponent<engine::Animator>();  // its reveal: enabled when earned
            stars->stars.emplace_back(reward);
        }
    }
    // Which stars are on, and which of them earned.
    std::string Shown() const {
        // One character per star, in order: '-' is switched off, 'o' is on but empty, '*' is on
        // with its reveal enabled.
        std::string out;
        for (const auto& star : stars->stars)
            out += !star.Get()->Owner().ActiveSelf() ? '-' : (star.Get()->anim.Get()->Enabled() ? '*' : 'o');
        return out;
    }

    engine::SceneObject* screen = nullptr;
    StarsDisplayTransition* stars = nullptr;
};

TEST_F(StarScreen, StarsComeInEmptyAfterASecondAndTheEarnedOnesAreRevealedOneByOne) {
    Context().SetValue("Stars", 2);
    // Counts the calls of the completion callback, which comes during StartTransitionShow itself
    // and does not wait for the stars.
    int told = 0;
    stars->StartTransitionHide();
    EXPECT_EQ(Shown(), "---");
    stars->StartTransitionShow([&] { ++told; });
    EXPECT_EQ(told, 1);  // the screen takes touches while the stars come
    EXPECT_EQ(stars->label.Get()->text, "Good");
    // After one second all three stars are on and the first is revealed; the second follows within
    // the next 0.4 s.
    Frames(10);
    EXPECT_EQ(Shown(), "*oo");
    Frames(4);
    EXPECT_EQ(Shown(), "**o");
    Frames(4);
    EXPECT_EQ(Shown(), "**o");  // the third was not earned
    // A second rating within the first second: only its reveal comes.
    stars->StartTransitionHide();
    Context().SetValue("Stars", 3);
    stars->StartTransitionShow();
    Frames(5);
    // Restarts the one-second wait. Nine frames later, 1.4 s after the first show, there is still
    // nothing, so the first reveal was dropped; the tenth frame brings the new one.
    stars->ShowRewards(1);
    Frames(9);
    EXPECT_EQ(Shown(), "---");
    Frames(1);
    EXPECT_EQ(Shown(), "*oo");
    Frames(10);
    EXPECT_EQ(Shown(), "*oo");
    // The verdict follows the count given to ShowRewards, not the 3 stars still in the context.
    EXPECT_EQ(stars->label.Get()->text, "Nice");
}

TEST_F(LevelScreens, TheIdleHintComesAfterItsDelayUnlessHiddenFirst) {
    engine::SceneObject& holder = scene.CreateObject("Tutorial");
    engine::SceneObject& hint = scene.CreateObject("Hint", &holder);
    hint.SetActive(false);
    auto* tutorial = holder.AddComponent<TutorialDisplayTransition>();
    tutorial->delay = 1.0f;
    tutorial->hint = &hint;
    int told = 0;
    tutorial->StartTransitionShow([&] { ++told; });
    EXPECT_EQ(told, 1);
    // 0.9 s is just short of the delay and the next two frames take it to 1.1 s, so the test does
    // not hang on which frame lands exactly on one second.
    Frames(9);
    EXPECT_FALSE(hint.ActiveSelf());
    Frames(2);
    EXPECT_TRUE(hint.ActiveSelf());
    tutorial->StartTransitionHide();
    EXPECT_FALSE(hint.ActiveSelf());
    tutorial->StartTransitionShow();
    Frames(5);
    tutorial->StartTransitionHide();
    // 1.5 s after this show the hint would long be up; hiding it at 0.5 s must cancel the wait as
    // well as the hint itself.
    Frames(10);
    EXPECT_FALSE(hint.ActiveSelf());
}

TEST(Looks, ASetsLooksTakeTurnsByLevelAndBlendStraightAcross) {
    SceneLook day, dusk;
    day.values.FogDistance = 200.0f;
    dusk.values.FogDistance = 400.0f;
    dusk.values.RoadColor = {0, 0, 0, 255};
    level::LevelChunksSet set;
    // A set without looks answers null, so callers have to expect that.
    EXPECT_EQ(set.LookFor(3), nullptr);
    set.looks = {&day, &dusk};
    set.levelsPerLook = 10;
    // Levels count from 1 in blocks of ten, and the looks repeat when they run out: 11 to 20 take
    // the second, 21 is back at the first. Level 0 falls to the first look too.
    for (const auto& [levelNumber, look] : std::vector<std::pair<int32_t, SceneLook*>>{
             {1, &day}, {10, &day}, {11, &dusk}, {20, &dusk}, {21, &day}, {0, &day}})
        EXPECT_EQ(set.LookFor(levelNumber), look) << levelNumber;
    const LookValues half = LookValues::Blend(day.values, dusk.values, 0.5f);
    EXPECT_FLOAT_EQ(half.FogDistance, 300.0f);
    EXPECT_FLOAT_EQ(half.RoadColor.r, 120.0f);
    // The globals are shared by the whole process. Clearing them first makes the count below the
    // number that Publish writes, and clearing them afterwards keeps them out of other tests.
    engine::ShaderGlobals::Clear();
    half.Publish();
    EXPECT_EQ(engine::ShaderGlobals::GetFloat("Fog_Distance"), 300.0f);
    EXPECT_EQ(engine::ShaderGlobals::All().size(), 9u);
    engine::ShaderGlobals::Clear();
}

}  // namespace
}  // namespace screens
