// The race scene on its game states, played with fingers as a player plays it: quick taps
// (down and up in one frame) on the title's buttons and the screens' closers, a tap on the
// road, the win panel's stars and its button, the lose panel's retry. Headless, on the game's
// content, at 540 × 960.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Handler.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "race/GameController.h"
#include "race/GameOverDetector.h"
#include "template/GameManagerBase.h"
#include "template/UIBehaviour.h"
#include "tests/app/GameSceneSuite.h"
#include "tests/support/TemporaryFolder.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace app {
namespace {

using toolkit::EventsIds;
using toolkit::Modules;
using State = game_template::ReservedStatesIndexes;

struct EventCount {
    int times = 0;
    void Hear() { ++times; }
};

class GameStatesRace : public testing::GameSceneSuite {
protected:
    void SetUp() override {
        GameSceneSuite::SetUp();
        if (HasFatalFailure()) return;
        Modules::EventsSystem()->AddAction(EventsIds::StartRace, engine::Handler::Of<&EventCount::Hear>(&started));
        Run(1);
    }
    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* object = root->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : *root;
    }
    bool Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    // Down and up in one frame, as a mouse click or a tap on a slow phone gives.
    void QuickTapAt(glm::vec2 screenPoint) {
        for (engine::PlatformEventType type : {engine::PlatformEventType::TouchDown, engine::PlatformEventType::TouchUp}) {
            engine::PlatformEvent event;
            event.type = type;
            event.position = {screenPoint.x, static_cast<float>(engine::Screen::Height()) - screenPoint.y};
            pending.push_back(event);
        }
        Run(1);
    }
    void QuickTap(const std::string& path) {
        const engine::UIRect rect = Find(path).GetComponent<engine::RectTransform>()->ScreenRect();
        QuickTapAt((rect.min + rect.max) * 0.5f);
    }
    void TapRoad() { QuickTapAt({270.0f, 300.0f}); }
    int32_t StateId() { return game_template::GameManagerBase::Instance()->CurrentGameStateId(); }
    bool ScreenShown(const std::string& path) {
        const auto* screen = Find(path).GetComponent<game_template::UIBehaviour>();
        return screen && screen->IsShown();
    }
    const race::GameController& Race() { return *Modules::Get<race::GameController>(); }

    // The title as a new player finds it: the buttons and, after a moment, the hint; no race yet.
    void ExpectTheTitle() {
        EXPECT_EQ(StateId(), 0);
        EXPECT_TRUE(ScreenShown("Screens/Hud"));
        EXPECT_TRUE(ScreenShown("Screens/Hud/Menu"));
        EXPECT_TRUE(Shown("Screens/Hud/Menu/Garage"));
        EXPECT_TRUE(Shown("Screens/Hud/Menu/Settings"));
        EXPECT_TRUE(Shown("Screens/Hud/Menu/Hint/Bubble"));
        EXPECT_TRUE(Race().readyToDrive);
        EXPECT_EQ(started.times, 0);
    }
    // A tap on the road starts the race and takes the title away.
    void ExpectARoadTapStartsTheRace() {
        TapRoad();
        EXPECT_EQ(started.times, 1);
        EXPECT_EQ(StateId(), 1);
        RunSeconds(0.5);
        EXPECT_FALSE(Shown("Screens/Hud/Menu"));
        EXPECT_TRUE(ScreenShown("Screens/Hud"));
    }

    EventCount started;
};

TEST_F(GameStatesRace, TheGarageOpenedAndClosedWithQuickTapsLeavesTheTitleAsItWas) {
    RunSeconds(1.5);
    ExpectTheTitle();
    QuickTap("Screens/Hud/Menu/Garage");
    EXPECT_EQ(StateId(), 10);
    // Coming in: a tap now is nobody's, neither the garage's nor the race's.
    QuickTap("Screens/Garage/Header/Close");
    EXPECT_EQ(StateId(), 10);
    RunSeconds(0.5);
    EXPECT_TRUE(ScreenShown("Screens/Garage"));
    EXPECT_FALSE(Shown("Screens/Hud"));
    QuickTap("Screens/Garage/Header/Close");
    EXPECT_EQ(started.times, 0);  // the tap that closed it is the garage's
    EXPECT_EQ(StateId(), 0);
    RunSeconds(1.5);
    EXPECT_FALSE(Shown("Screens/Garage"));
    EXPECT_FALSE(Shown("Screens/Garage/ShopCamera"));  // the race's view is back
    ExpectTheTitle();
    ExpectARoadTapStartsTheRace();
}

TEST_F(GameStatesRace, TheSettingsOpenedAndClosedWithQuickTapsLeaveTheTitleAsItWas) {
    RunSeconds(0.5);
    QuickTap("Screens/Hud/Menu/Settings");
    EXPECT_EQ(StateId(), 100);
    RunSeconds(0.5);
    EXPECT_TRUE(ScreenShown("Screens/Settings"));
    EXPECT_TRUE(Race().readyToDrive);
    QuickTap("Screens/Settings/Card/Close");
    EXPECT_EQ(started.times, 0);
    RunSeconds(1.5);
    EXPECT_FALSE(Shown("Screens/Settings"));
    ExpectTheTitle();
    ExpectARoadTapStartsTheRace();
}

TEST_F(GameStatesRace, AWonRaceShowsItsStarsOneByOneAndItsButtonStartsTheNextLevel) {
    RunSeconds(0.5);
    TapRoad();
    Modules::Storage()->SetValue(toolkit::StorageIds::CurrentLevelNumber, 2);  // as the finish does
    Modules::EventsSystem()->InvokeEvent(EventsIds::LevelWon);
    EXPECT_EQ(StateId(), 2);
    RunSeconds(0.9);
    EXPECT_FALSE(Shown("Screens/Hud"));
    EXPECT_FALSE(Shown("Screens/Win/Card/Stars/Star0"));
    // At one second the three come in empty, and the earned ones fill one by one. The stars
    // are the steps passed in the first three places: none here, the race barely began.
    RunSeconds(0.2);
    for (const char* star : {"Star0", "Star1", "Star2"}) {
        EXPECT_TRUE(Shown(std::string("Screens/Win/Card/Stars/") + star + "/Empty"));
        EXPECT_FALSE(Shown(std::string("Screens/Win/Card/Stars/") + star + "/Full"));
    }
    EXPECT_EQ(Find("Screens/Win/Card/Stars/Verdict").GetComponent<engine::Label>()->Text(), "Try Again?");
    RunSeconds(1.0);
    QuickTap("Screens/Win/Card/Next");
    EXPECT_EQ(StateId(), 0);
    EXPECT_EQ(Race().readyToDrive, true);
    RunSeconds(1.5);
    EXPECT_FALSE(Shown("Screens/Win"));
    started.times = 0;
    ExpectTheTitle();
}

TEST_F(GameStatesRace, StarsEarnedOnTheCourseAreRevealedOneByOne) {
    RunSeconds(0.5);
    TapRoad();
    // Two of three sections led: two stars.
    auto& context = game_template::GameManagerBase::Instance()->Context();
    context.SetValue("Stars", 2);
    Modules::EventsSystem()->InvokeEvent(EventsIds::LevelWon);
    RunSeconds(1.1);
    EXPECT_TRUE(Shown("Screens/Win/Card/Stars/Star0/Full"));
    EXPECT_FALSE(Shown("Screens/Win/Card/Stars/Star1/Full"));
    RunSeconds(0.4);
    EXPECT_TRUE(Shown("Screens/Win/Card/Stars/Star1/Full"));
    RunSeconds(0.6);
    EXPECT_FALSE(Shown("Screens/Win/Card/Stars/Star2/Full"));
    EXPECT_EQ(Find("Screens/Win/Card/Stars/Verdict").GetComponent<engine::Label>()->Text(), "Good");
}

TEST_F(GameStatesRace, ALostRaceOffersARetryOfTheSameLevel) {
    RunSeconds(0.5);
    TapRoad();
    Modules::EventsSystem()->InvokeEvent(EventsIds::GameOver);
    EXPECT_EQ(StateId(), 3);
    QuickTap("Screens/Lose/Card/Retry");  // still coming in: no retry yet
    EXPECT_EQ(StateId(), 3);
    RunSeconds(0.5);
    QuickTap("Screens/Lose/Card/Retry");
    EXPECT_EQ(StateId(), 0);
    EXPECT_EQ(Modules::Storage()->GetValue(toolkit::StorageIds::CurrentLevelNumber, 1), 1);
    RunSeconds(1.5);
    EXPECT_FALSE(Shown("Screens/Lose"));
    started.times = 0;
    ExpectTheTitle();
    ExpectARoadTapStartsTheRace();
}

TEST_F(GameStatesRace, TheCardsSayHowTheRaceEnded) {
    auto text = [&](const std::string& path) { return Find(path).GetComponent<engine::Label>()->Text(); };
    auto meet = [&](const char* tag) {  // the player's car meets a volume of the course
        engine::SceneObject& volume = scene->CreateObject(tag);
        volume.SetTag(tag);
        Race().PlayerCarController()->Owner().GetComponent<race::GameOverDetector>()->TagCheck(volume);
        scene->Destroy(volume);
        RunSeconds(0.5);
    };
    auto retry = [&] {
        QuickTap("Screens/Lose/Card/Retry");
        RunSeconds(1.0);
        TapRoad();
        RunSeconds(0.5);
    };
    RunSeconds(0.5);
    TapRoad();
    RunSeconds(0.5);
    meet("GameOver");  // off the course
    EXPECT_EQ(StateId(), 3);
    EXPECT_EQ(text("Screens/Lose/Card/Title"), "Off the road!");
    EXPECT_EQ(text("Screens/Lose/Card/Message"), "You fell off the course. Same course, another go!");
    retry();
    meet("Finish");  // over the line last of twelve
    EXPECT_EQ(StateId(), 3);
    EXPECT_EQ(text("Screens/Lose/Card/Title"), "12th place");
    EXPECT_THAT(text("Screens/Lose/Card/Message"), ::testing::StartsWith("You finished 12th."));
    retry();
    // Ahead of the field at the line: the win card says what it paid and the balance.
    Race().PlayerCarController()->GetTransform().SetPosition({0.0f, 1.0f, 400.0f});
    Run(1);
    meet("Finish");
    EXPECT_EQ(StateId(), 2);
    EXPECT_EQ(text("Screens/Win/Card/Reward/Coins"), "+10 coins");
    EXPECT_EQ(text("Screens/Win/Card/Reward/Total"), "You have 10 coins");
    EXPECT_EQ(text("Screens/Win/Card/Reward/Multiplier/Amount"), "1 x 10");
}

}  // namespace
}  // namespace app
