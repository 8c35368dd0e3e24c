// The game's screens, played through fingers on the real content, headless: the platform's
// touch events reach the screens the way a player's do, and the saves are real files.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Game.h"
#include "tests/app/GameContentSuite.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TemporaryFolder.h"
#include "toolkit/Audio.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace app {
namespace {

using toolkit::EventsIds;
using toolkit::Modules;
using toolkit::StorageIds;

class ScreensTest : public testing::GameContentSuite {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        ASSERT_NE(content, nullptr);
        Modules::ResetForTests();
        engine::Screen::Set(540, 960, engine::Screen::DefaultDotsPerInch);
        engine::SetCurrentDataDirectory(&saves);
        Start();
    }
    void TearDown() override {
        scene.reset();
        engine::SetCurrentDataDirectory(nullptr);
        Modules::ResetForTests();
        engine::Screen::Set(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight, engine::Screen::DefaultDotsPerInch);
    }
    // The game started (again): a new scene on the same saves.
    void Start() {
        scene.reset();
        scene = std::make_unique<engine::Scene>();
        root = &BuildGameScene(*scene, *content, ScreensTemplateId);
        Run(1);
    }
    void Raise(EventsIds id) { Modules::EventsSystem()->InvokeEvent(id); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::InputSystem::Of(*scene).Deliver(pending);
            pending.clear();
            scene->RunFrame(Frame);
        }
    }
    void RunSeconds(double seconds) { Run(static_cast<int>(seconds / Frame) + 1); }
    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* object = root->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : *root;
    }
    bool Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    std::string Text(const std::string& path) { return Find(path).GetComponent<engine::Label>()->Text(); }
    // A finger down and up on the middle of the element, as a player taps it.
    void Tap(const std::string& path) {
        const engine::UIRect rect = Find(path).GetComponent<engine::RectTransform>()->ScreenRect();
        const glm::vec2 middle = (rect.min + rect.max) * 0.5f;
        for (engine::PlatformEventType type : {engine::PlatformEventType::TouchDown, engine::PlatformEventType::TouchUp}) {
            engine::PlatformEvent event;
            event.type = type;
            event.touchId = 0;
            event.position = {middle.x, static_cast<float>(engine::Screen::Height()) - middle.y};
            pending.push_back(event);
            Run(1);
        }
    }
    toolkit::StorageInterface& Storage() { return *Modules::Storage(); }
    const engine::AudioSource& MusicVoice() {
        return *dynamic_cast<toolkit::Audio&>(*Modules::Audio()).Music().front().Audio.Get();
    }

    testsupport::TemporaryFolder folder;
    engine::DiskDataDirectory saves{folder.Path()};
    std::unique_ptr<engine::Scene> scene;
    engine::SceneObject* root = nullptr;
    std::vector<engine::PlatformEvent> pending;
};

TEST_F(ScreensTest, EveryScreenStartsSetUpAndHiddenAndShowsOnItsEvents) {
    for (const char* screen : {"Screens/Hud", "Screens/Garage", "Screens/Settings", "Screens/Win", "Screens/Lose", "Screens/AdPanel"})
        EXPECT_FALSE(Shown(screen)) << screen;
    Raise(EventsIds::ReadyToDrive);
    EXPECT_TRUE(Shown("Screens/Hud/Menu"));
    EXPECT_EQ(Text("Screens/Hud/Progress/From/Number"), "1");  // a fresh install
    EXPECT_EQ(Text("Screens/Hud/Progress/To/Number"), "2");
    Raise(EventsIds::StartRace);
    EXPECT_TRUE(Shown("Screens/Hud"));
    EXPECT_FALSE(Shown("Screens/Hud/Menu"));  // the buttons go when the race starts
    Raise(EventsIds::LevelWon);
    EXPECT_FALSE(Shown("Screens/Hud"));
    EXPECT_TRUE(Shown("Screens/Win"));
    Raise(EventsIds::StartLevel);
    EXPECT_FALSE(Shown("Screens/Win"));
    Raise(EventsIds::GameOver);
    EXPECT_TRUE(Shown("Screens/Lose"));
    Tap("Screens/Lose/Card/Retry");
    EXPECT_FALSE(Shown("Screens/Lose"));
}

TEST_F(ScreensTest, TheCoinsLabelsFollowTheBalance) {
    Raise(EventsIds::ReadyToDrive);
    Storage().SetValue(StorageIds::Coins, 1250);
    EXPECT_EQ(Text("Screens/Hud/Coins/Amount"), "1,250");
    EXPECT_EQ(Text("Screens/Garage/Header/Coins/Amount"), "1,250");
}

TEST_F(ScreensTest, TheGarageOpensFromTheRaceDisplayAndOffersAPurchaseOnlyWithTheCoinsForIt) {
    Raise(EventsIds::ReadyToDrive);
    Tap("Screens/Hud/Menu/Garage");
    EXPECT_TRUE(Shown("Screens/Garage"));
    EXPECT_FALSE(Shown("Screens/Hud"));
    int bought = 0;
    struct Counter {
        int* count;
        void Count() { ++*count; }
    } counter{&bought};
    Modules::EventsSystem()->AddAction(EventsIds::BuyRegular, engine::Handler::Of<&Counter::Count>(&counter));

    Storage().SetValue(StorageIds::Coins, 99);
    EXPECT_FALSE(Shown("Screens/Garage/Panel/RegularTab/Buy"));
    EXPECT_TRUE(Shown("Screens/Garage/Panel/RegularTab/CannotBuy"));
    Tap("Screens/Garage/Panel/RegularTab/CannotBuy");
    EXPECT_EQ(bought, 0);
    Storage().SetValue(StorageIds::Coins, 100);
    Tap("Screens/Garage/Panel/RegularTab/Buy");
    EXPECT_EQ(bought, 1);

    // The tabs: the rare cars' page with its 1,000-coin purchase, then the progress page.
    Tap("Screens/Garage/Panel/Tabs/Rare");
    EXPECT_TRUE(Shown("Screens/Garage/Panel/RareTab"));
    EXPECT_FALSE(Shown("Screens/Garage/Panel/RegularTab"));
    EXPECT_TRUE(Shown("Screens/Garage/Panel/RareTab/CannotBuy"));
    Tap("Screens/Garage/Panel/Tabs/Progress");
    EXPECT_TRUE(Shown("Screens/Garage/Panel/ProgressTab"));
    EXPECT_TRUE(Shown("Screens/Garage/Panel/Tabs/Progress/Selected"));
    EXPECT_FALSE(Shown("Screens/Garage/Panel/Tabs/Regular/Selected"));

    Tap("Screens/Garage/Header/Close");
    EXPECT_FALSE(Shown("Screens/Garage"));
    EXPECT_TRUE(Shown("Screens/Hud"));
}

TEST_F(ScreensTest, AWatchedAdPaysItsRewardOnce) {
    Raise(EventsIds::ShowShop);
    Storage().SetValue(StorageIds::Coins, 40);
    Tap("Screens/Garage/Panel/WatchAd");
    EXPECT_TRUE(Shown("Screens/AdPanel"));
    EXPECT_FALSE(Shown("Screens/AdPanel/Collect"));  // not before the countdown ends
    EXPECT_EQ(Text("Screens/AdPanel/Poster/Countdown"), "Reward in 3");
    Tap("Screens/Garage/Panel/WatchAd");  // under the panel: the panel takes the touch
    RunSeconds(3.1);
    ASSERT_TRUE(Shown("Screens/AdPanel/Collect"));
    EXPECT_EQ(Storage().GetValue(StorageIds::Coins, 0), 40);
    Tap("Screens/AdPanel/Collect");
    EXPECT_FALSE(Shown("Screens/AdPanel"));
    EXPECT_EQ(Storage().GetValue(StorageIds::Coins, 0), 140);
    Tap("Screens/AdPanel/Collect");  // hidden: a second tap pays nothing
    RunSeconds(4);
    EXPECT_EQ(Storage().GetValue(StorageIds::Coins, 0), 140);
    EXPECT_EQ(Text("Screens/Garage/Header/Coins/Amount"), "140");
}

TEST_F(ScreensTest, MusicSwitchedOffSilencesTheMusicAtOnceAndStaysOffAfterARestart) {
    Raise(EventsIds::ReadyToDrive);
    Run(2);
    ASSERT_TRUE(MusicVoice().IsPlaying());
    EXPECT_GT(MusicVoice().Volume(), 0.0f);
    Tap("Screens/Hud/Menu/Settings");
    ASSERT_TRUE(Shown("Screens/Settings"));
    EXPECT_TRUE(Shown("Screens/Settings/Card/Music/Switch/On"));
    const int64_t selections = engine::Haptics::Recorder().Count(engine::HapticPattern::Selection);
    Tap("Screens/Settings/Card/Music/Switch");
    EXPECT_TRUE(Shown("Screens/Settings/Card/Music/Switch/Off"));
    EXPECT_FALSE(Shown("Screens/Settings/Card/Music/Switch/On"));
    EXPECT_EQ(MusicVoice().Volume(), 0.0f);
    EXPECT_FALSE(Modules::Audio()->MusicEnabled());
    EXPECT_EQ(engine::Haptics::Recorder().Count(engine::HapticPattern::Selection), selections + 1);
    EXPECT_TRUE(Modules::Audio()->SfxEnabled());  // the other switches stay as they were
    Tap("Screens/Settings/Card/Close");
    EXPECT_FALSE(Shown("Screens/Settings"));

    Start();
    Raise(EventsIds::ReadyToDrive);
    Run(2);
    EXPECT_FALSE(Modules::Audio()->MusicEnabled());
    EXPECT_EQ(MusicVoice().Volume(), 0.0f);
    Tap("Screens/Hud/Menu/Settings");
    EXPECT_TRUE(Shown("Screens/Settings/Card/Music/Switch/Off"));
    Tap("Screens/Settings/Card/Music/Switch");  // and on again, at the music's own volume
    EXPECT_GT(MusicVoice().Volume(), 0.0f);
}

TEST_F(ScreensTest, VibrationSwitchedOffSilencesTheHaptics) {
    Raise(EventsIds::ReadyToDrive);
    Tap("Screens/Hud/Menu/Settings");
    Tap("Screens/Settings/Card/Vibration/Switch");
    EXPECT_FALSE(Modules::Haptic()->Enabled());
    const int64_t selections = engine::Haptics::Recorder().Count(engine::HapticPattern::Selection);
    Tap("Screens/Settings/Card/Sound/Switch");
    EXPECT_EQ(engine::Haptics::Recorder().Count(engine::HapticPattern::Selection), selections);
    EXPECT_FALSE(Modules::Audio()->SfxEnabled());
}

}  // namespace
}  // namespace app
