// The game's screens, played through fingers on the real content, headless: the platform's
// touch events reach the screens the way a player's do, and the saves are real files. First
// on the screens' own stage, then in the race scene, where the race runs under them.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Game.h"
#include "collection/ShopCamera.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Vibration.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "race/CarModelSwitcher.h"
#include "race/CarVisuals.h"
#include "race/GameController.h"
#include "tests/app/GameContentSuite.h"
#include "tests/support/TemporaryFolder.h"
#include "toolkit/Audio.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"
#include "toolkit/StorageValues.h"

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
    // The scene the screens are played in: the screens alone on their stage.
    virtual const char* TemplateId() const { return ScreensTemplateId; }
    // The game started (again): a new scene on the same saves.
    void Start() {
        scene.reset();
        scene = std::make_unique<engine::Scene>();
        root = &BuildGameScene(*scene, *content, TemplateId());
        Run(1);
    }
    // The screens come and go through their transitions: each step gives them time to.
    void Raise(EventsIds id) {
        Modules::EventsSystem()->InvokeEvent(id);
        RunSeconds(Settle);
    }
    static constexpr double Settle = 0.5;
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
        RunSeconds(Settle);
    }
    toolkit::StorageInterface& Storage() { return *Modules::Storage(); }
    const engine::AudioSource& MusicVoice() {
        return *dynamic_cast<toolkit::Audio&>(*Modules::Audio()).Music().front().Audio.Get();
    }

    testsupport::TemporaryFolder folder;
    // Built from the folder's path, so it must stay declared after the folder. Destruction runs
    // the other way round: the scene, then this, then the folder.
    engine::DiskDataDirectory saves{folder.Path()};
    std::unique_ptr<engine::Scene> scene;
    engine::SceneObject* root = nullptr;
    // Touches waiting for the next frame: filled by Tap, emptied by Run.
    std::vector<engine::PlatformEvent> pending;
};

TEST_F(ScreensTest, EveryScreenStartsSetUpAndHiddenAndShowsInItsState) {
    // The game's first state is the title: the race display and its title, nothing else.
    RunSeconds(Settle);
    for (const char* screen : {"Screens/Garage", "Screens/Settings", "Screens/Win", "Screens/Lose", "Screens/AdPanel"})
        EXPECT_FALSE(Shown(screen)) << screen;
    EXPECT_TRUE(Shown("Screens/Hud"));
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
    Raise(EventsIds::ReadyToDrive);  // the next level's course is ready: the title again
    EXPECT_FALSE(Shown("Screens/Win"));
    EXPECT_TRUE(Shown("Screens/Hud/Menu"));
    Raise(EventsIds::GameOver);
    EXPECT_TRUE(Shown("Screens/Lose"));
    Tap("Screens/Lose/Card/Retry");  // StartLevel: no race here to make the course ready
    Raise(EventsIds::ReadyToDrive);
    EXPECT_FALSE(Shown("Screens/Lose"));
}

TEST_F(ScreensTest, TheCoinsLabelsFollowTheBalance) {
    Raise(EventsIds::ReadyToDrive);
    Storage().SetValue(StorageIds::Coins, 1250);
    EXPECT_EQ(Text("Screens/Hud/Coins/Amount"), "1,250");
    // The garage is not open here: its label must follow the balance while hidden, so that it is
    // right when the screen appears.
    EXPECT_EQ(Text("Screens/Garage/Header/Coins/Amount"), "1,250");
}

TEST_F(ScreensTest, TheGarageOpensFromTheRaceDisplayAndOffersAPurchaseOnlyWithTheCoinsForIt) {
    Raise(EventsIds::ReadyToDrive);
    Tap("Screens/Hud/Menu/Garage");
    EXPECT_TRUE(Shown("Screens/Garage"));
    EXPECT_FALSE(Shown("Screens/Hud"));
    int bought = 0;
    // A local struct cannot use the test's variables, so it carries a pointer to the count. The
    // handler needs an object and a member function to call.
    struct Counter {
        int* count;
        void Count() { ++*count; }
    } counter{&bought};
    Modules::EventsSystem()->AddAction(EventsIds::BuyRegular, engine::Handler::Of<&Counter::Count>(&counter));

    // One coin below the price of 100, the highest balance that must still be refused. The exact
    // price comes next, so the two values pin the boundary from both sides.
    Storage().SetValue(StorageIds::Coins, 99);
    EXPECT_FALSE(Shown("Screens/Garage/Panel/RegularTab/Buy"));
    EXPECT_TRUE(Shown("Screens/Garage/Panel/RegularTab/CannotBuy"));
    Tap("Screens/Garage/Panel/RegularTab/CannotBuy");
    // The greyed button lies there to be tapped but must raise no purchase event.
    EXPECT_EQ(bought, 0);
    Storage().SetValue(StorageIds::Coins, 100);
    Tap("Screens/Garage/Panel/RegularTab/Buy");
    EXPECT_EQ(bought, 1);

    // The tabs: the rare cars' page with its 1,000-coin purchase, then the progress page.
    Tap("Screens/Garage/Panel/Tabs/Rare");
    EXPECT_TRUE(Shown("Screens/Garage/Panel/RareTab"));
    EXPECT_FALSE(Shown("Screens/Garage/Panel/RegularTab"));
    // At most 100 coins are left at this point, well short of 1,000, whether or not the purchase
    // above was charged.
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
    // Opens the garage by its event, without going through the race display.
    Raise(EventsIds::ShowShop);
    Storage().SetValue(StorageIds::Coins, 40);
    Tap("Screens/Garage/Panel/WatchAd");
    EXPECT_TRUE(Shown("Screens/AdPanel"));
    EXPECT_FALSE(Shown("Screens/AdPanel/Collect"));  // not before the countdown ends
    EXPECT_EQ(Text("Screens/AdPanel/Poster/Countdown"), "Reward in 3");
    Tap("Screens/Garage/Panel/WatchAd");  // under the panel: the panel takes the touch
    // 186 frames, just past the three-second countdown.
    RunSeconds(3.1);
    ASSERT_TRUE(Shown("Screens/AdPanel/Collect"));
    // The end of the countdown pays nothing by itself. The reward of 100 comes with the tap on
    // Collect, taking 40 to 140.
    EXPECT_EQ(Storage().GetValue(StorageIds::Coins, 0), 40);
    Tap("Screens/AdPanel/Collect");
    EXPECT_FALSE(Shown("Screens/AdPanel"));
    EXPECT_EQ(Storage().GetValue(StorageIds::Coins, 0), 140);
    Tap("Screens/AdPanel/Collect");  // hidden: a second tap pays nothing
    // Longer than a whole countdown, so a reward paid late or a second ad's timer would have had
    // time to show itself.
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
    const int64_t selections = engine::Vibration::Recorder().Count(engine::HapticPattern::Selection);
    Tap("Screens/Settings/Card/Music/Switch");
    EXPECT_TRUE(Shown("Screens/Settings/Card/Music/Switch/Off"));
    EXPECT_FALSE(Shown("Screens/Settings/Card/Music/Switch/On"));
    EXPECT_EQ(MusicVoice().Volume(), 0.0f);
    EXPECT_FALSE(Modules::Audio()->MusicEnabled());
    EXPECT_EQ(engine::Vibration::Recorder().Count(engine::HapticPattern::Selection), selections + 1);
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
    const int64_t selections = engine::Vibration::Recorder().Count(engine::HapticPattern::Selection);
    Tap("Screens/Settings/Card/Sound/Switch");
    EXPECT_EQ(engine::Vibration::Recorder().Count(engine::HapticPattern::Selection), selections);
    EXPECT_FALSE(Modules::Audio()->SfxEnabled());
}

// The same screens in the race scene: the race's display, its garage filled by the cars
// manager, the race's own car under the garage's camera.
class RaceScreensTest : public ScreensTest {
protected:
    const char* TemplateId() const override { return SceneTemplateId; }
    const race::GameController& Race() { return *Modules::Get<race::GameController>(); }
    std::string Selected() { return Storage().GetValue(StorageIds::SelectedCar, std::string()); }
    int Unlocked(const std::string& page) {
        int count = 0;
        for (const engine::SceneObject* button : Find(page).Children())
            if (const auto id = engine::EnumFromName<StorageIds>(button->Name()))
                count += Storage().GetValue(*id, int32_t{0}) == 1;
        return count;
    }
    bool Framed(const std::string& button) { return Shown(button + "/Frame"); }
    // The garage, opened as a player opens it before a race.
    void OpenGarage() {
        RunSeconds(Settle);  // the title comes in
        ASSERT_TRUE(Race().readyToDrive);
        Tap("Screens/Hud/Menu/Garage");
        ASSERT_TRUE(Shown("Screens/Garage"));
    }
    static constexpr const char* Regular = "Screens/Garage/Panel/RegularTab/RegularPage";
};

TEST_F(RaceScreensTest, TheGarageShowsTheCollectionOrbitsThePlayersCarAndTheTouchesStartNoRace) {
    OpenGarage();
    EXPECT_TRUE(Race().readyToDrive);  // a tap on a screen is not the race's first touch
    EXPECT_EQ(Find(Regular).Children().size(), 30u);
    EXPECT_EQ(Find("Screens/Garage/Panel/RareTab/RarePage").Children().size(), 15u);
    EXPECT_EQ(Find("Screens/Garage/Panel/ProgressTab/ProgressPage").Children().size(), 15u);
    EXPECT_EQ(Text("Screens/Garage/Panel/ProgressTab/NextCar/Message"), "New car in 10 races");
    // A fresh start: the starter car alone, selected and framed, its portrait drawn.
    EXPECT_EQ(Unlocked(Regular), 1);
    EXPECT_EQ(Selected(), "Car01");
    EXPECT_TRUE(Framed(std::string(Regular) + "/Car01"));
    EXPECT_TRUE(Shown(std::string(Regular) + "/Car01/Icon"));
    EXPECT_TRUE(Shown(std::string(Regular) + "/Car02/Lock"));

    const auto* camera = Find("Screens/Garage/ShopCamera").GetComponent<collection::ShopCamera>();
    const engine::SceneObject& car = Race().PlayerCarController()->Owner();
    ASSERT_EQ(camera->playerCar.Get(), &car);
    const glm::vec3 offset = camera->GetTransform().Position() - car.GetTransform().Position();
    EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), camera->positionOffset.x, 1e-3f);
    EXPECT_NEAR(offset.y, camera->positionOffset.y, 1e-3f);

    // A locked car: nothing happens.
    Tap(std::string(Regular) + "/Car02");
    EXPECT_EQ(Selected(), "Car01");
    EXPECT_EQ(Unlocked(Regular), 1);
    EXPECT_TRUE(Framed(std::string(Regular) + "/Car01"));
    EXPECT_TRUE(Race().readyToDrive);
}

TEST_F(RaceScreensTest, ARegularCarIsBoughtWithAHundredCoinsAndNinetyNineOfferNoPurchase) {
    OpenGarage();
    // 99 coins: the greyed button in the buy button's place raises nothing.
    Storage().SetValue(StorageIds::Coins, 99);
    EXPECT_FALSE(Shown("Screens/Garage/Panel/RegularTab/Buy"));
    Tap("Screens/Garage/Panel/RegularTab/CannotBuy");
    // The balance and the number of unlocked cars together show that nothing was bought or
    // charged.
    EXPECT_EQ(Storage().GetValue(StorageIds::Coins, 0), 99);
    EXPECT_EQ(Unlocked(Regular), 1);

    // 100 coins: one random regular car unlocks, is selected, framed, and the race's car wears it.
    Storage().SetValue(StorageIds::Coins, 100);
    // Asserted, not just expected: the rest of the test makes no sense if the purchase is not
    // offered.
    ASSERT_TRUE(Shown("Screens/Garage/Panel/RegularTab/Buy"));
    Tap("Screens/Garage/Panel/RegularTab/Buy");
    EXPECT_EQ(Storage().GetValue(StorageIds::Coins, 0), 0);
    EXPECT_EQ(Unlocked(Regular), 2);
    // The car is picked at random, so its name is read back from the storage. It cannot be the
    // starter, which was already unlocked.
    const std::string bought = Selected();
    EXPECT_NE(bought, "Car01");
    EXPECT_TRUE(Framed(std::string(Regular) + "/" + bought));
    EXPECT_FALSE(Shown(std::string(Regular) + "/" + bought + "/Lock"));
    EXPECT_FALSE(Framed(std::string(Regular) + "/Car01"));
    // One more frame, so that the race's car has put on the new model before it is examined.
    Run(1);
    const race::CarVisuals* worn = Race().PlayerCarController()->Owner().GetComponentInChildren<race::CarModelSwitcher>()->WornModel();
    ASSERT_NE(worn, nullptr);
    // Turns the worn model's storage id back into its stored name, to compare it with the
    // selection.
    EXPECT_EQ(toolkit::StorageValues::GetValue(worn->CarStorageId()), bought);
    EXPECT_TRUE(Shown("Screens/Garage/Panel/RegularTab/CannotBuy"));  // 0 coins left

    // Tapping the first car again selects it again.
    Tap(std::string(Regular) + "/Car01");
    EXPECT_EQ(Selected(), "Car01");
    EXPECT_TRUE(Framed(std::string(Regular) + "/Car01"));
    EXPECT_FALSE(Framed(std::string(Regular) + "/" + bought));

    // The purchase itself tests no balance: raised with 99 coins (by content that offers it)
    // it charges the full price.
    Storage().SetValue(StorageIds::Coins, 99);
    Raise(EventsIds::BuyRegular);
    // 99 less the price of 100. The balance test belongs to the garage's buttons, so anything else
    // that raises this event must check the coins itself.
    EXPECT_EQ(Storage().GetValue(StorageIds::Coins, 0), -1);
    EXPECT_EQ(Unlocked(Regular), 3);
}

TEST_F(RaceScreensTest, AnAdWatchedInTheGaragePaysOnceAndTheMusicSwitchSurvivesARestart) {
    OpenGarage();
    Storage().SetValue(StorageIds::Coins, 40);
    Tap("Screens/Garage/Panel/WatchAd");
    ASSERT_TRUE(Shown("Screens/AdPanel"));
    RunSeconds(3.1);
    ASSERT_TRUE(Shown("Screens/AdPanel/Collect"));
    EXPECT_EQ(Storage().GetValue(StorageIds::Coins, 0), 40);
    Tap("Screens/AdPanel/Collect");
    Tap("Screens/AdPanel/Collect");  // gone: the tap lands on the garage's view of the car
    RunSeconds(4);
    EXPECT_EQ(Storage().GetValue(StorageIds::Coins, 0), 140);
    EXPECT_FALSE(Shown("Screens/AdPanel"));
    EXPECT_TRUE(Race().readyToDrive);
    Tap("Screens/Garage/Header/Close");
    EXPECT_TRUE(Shown("Screens/Hud/Menu"));

    ASSERT_TRUE(MusicVoice().IsPlaying());
    EXPECT_GT(MusicVoice().Volume(), 0.0f);
    Tap("Screens/Hud/Menu/Settings");
    Tap("Screens/Settings/Card/Music/Switch");
    EXPECT_EQ(MusicVoice().Volume(), 0.0f);
    Tap("Screens/Settings/Card/Close");
    EXPECT_TRUE(Race().readyToDrive);
    Start();
    Run(2);
    EXPECT_FALSE(Modules::Audio()->MusicEnabled());
    EXPECT_EQ(MusicVoice().Volume(), 0.0f);
    EXPECT_EQ(Storage().GetValue(StorageIds::Coins, 0), 140);
}

TEST_F(ScreensTest, TheSteeringSwitchChoosesTheJoystickAndBackAndTheChoiceIsKept) {
    Raise(EventsIds::ReadyToDrive);
    Tap("Screens/Hud/Menu/Settings");
    EXPECT_TRUE(Shown("Screens/Settings/Card/Steering/Switch/Swipe"));  // the swipe stick by default
    Tap("Screens/Settings/Card/Steering/Switch");
    EXPECT_TRUE(Shown("Screens/Settings/Card/Steering/Switch/Joystick"));
    EXPECT_FALSE(Shown("Screens/Settings/Card/Steering/Switch/Swipe"));
    // The third argument is the value for a missing key, so an install that never stored a choice
    // reads as swipe steering.
    EXPECT_TRUE(Storage().GetValue(StorageIds::Settings_, "JoystickSteering", false));

    Start();
    // Read before the settings are opened, so the choice comes from what was kept, not from the
    // screen.
    EXPECT_TRUE(Storage().GetValue(StorageIds::Settings_, "JoystickSteering", false));
    Raise(EventsIds::ReadyToDrive);
    Tap("Screens/Hud/Menu/Settings");
    EXPECT_TRUE(Shown("Screens/Settings/Card/Steering/Switch/Joystick"));
    Tap("Screens/Settings/Card/Steering/Switch");
    EXPECT_FALSE(Storage().GetValue(StorageIds::Settings_, "JoystickSteering", false));
}

}  // namespace
}  // namespace app
