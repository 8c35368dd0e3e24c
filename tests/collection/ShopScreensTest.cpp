// The shop's glue: the screens' root, windows on events, the watch-an-ad button with its
// reward, and the orbiting shop camera — on small scenes over an in-memory save.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "collection/AdPanelCountdown.h"
#include "collection/CoinReward.h"
#include "collection/LevelProgressBar.h"
#include "collection/ProgressCarBar.h"
#include "collection/RaceEndText.h"
#include "collection/ShopCamera.h"
#include "collection/UI.h"
#include "collection/WatchAdButton.h"
#include "collection/Window.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "race/LevelProgress.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/AdsFake.h"
#include "toolkit/EventsSystem.h"
#include "toolkit/LabelStorage.h"
#include "toolkit/Modules.h"
#include "toolkit/Storage.h"

namespace collection {
namespace {

using ::testing::ElementsAre;
using toolkit::EventsIds;
using toolkit::Modules;
using toolkit::StorageIds;

// Shop and race-end components are set up on tiny scenes, driven by bus events, stored values,
// clicks or frames, and checked through object visibility, label texts, fill amounts and saved
// coins. The fixture registers its own bus and storage as modules before a test body runs, so
// components find them when Initialize is called. Window and its like are initialised by the test
// or by the screens' root, after their fields are set. Time advances by RunFrame; the time scale
// is global, so tests that change it put it back.
class ShopTest : public toolkit::testing::ModulesTest {
protected:
    void SetUp() override {
        toolkit::testing::ModulesTest::SetUp();
        Modules::Register<toolkit::EventsSystemInterface>(&bus);
        Modules::Register<toolkit::StorageInterface>(&storage);
    }
    toolkit::EventsSystem bus;
    engine::MemoryDataDirectory files;
    toolkit::Storage storage{files};
    // Declared last so that it is destroyed first: components may still unsubscribe from the bus
    // and storage, which must outlive them. Likewise files comes before the storage that refers to
    // it.
    engine::Scene scene;
};

// Records, in order, what its events and initialisation did.
struct Recorder : engine::Component, toolkit::InitializableInterface {
    // ActiveInHierarchy also counts hidden parents, so Page, active itself under a hidden Shop, is
    // logged as hidden.
    void Initialize() override { log->push_back(Owner().Name() + (Owner().ActiveInHierarchy() ? "" : " (hidden)")); }
    std::vector<std::string>* log = nullptr;
};

TEST_F(ShopTest, TheRootSetsUpEveryScreenHiddenOnesTooThenHidesThem) {
    std::vector<std::string> log;
    engine::SceneObject& root = scene.CreateObject("Screens");
    auto* ui = root.AddComponent<UI>();
    root.AddComponent<Recorder>()->log = &log;
    engine::SceneObject& hud = scene.CreateObject("Hud", &root);
    hud.AddComponent<Recorder>()->log = &log;
    engine::SceneObject& coins = scene.CreateObject("Coins", &hud);
    coins.AddComponent<Recorder>()->log = &log;
    engine::SceneObject& shop = scene.CreateObject("Shop", &root);
    shop.SetActive(false);
    engine::SceneObject& page = scene.CreateObject("Page", &shop);
    page.AddComponent<Recorder>()->log = &log;

    ui->Initialize();
    // Set-up goes from parent to child, starting with the root's own components. Page being listed
    // shows that a hidden branch is not skipped, so a window in it can still subscribe to the
    // event that will show it.
    EXPECT_THAT(log, ElementsAre("Screens", "Hud", "Coins", "Page (hidden)"));
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_FALSE(hud.ActiveSelf());
    EXPECT_FALSE(shop.ActiveSelf());
    EXPECT_TRUE(coins.ActiveSelf());  // only the screens themselves
}

TEST_F(ShopTest, WindowsShowAndHideOnTheirEventsAndAnEventInBothEndsHidden) {
    engine::SceneObject& root = scene.CreateObject("Screens");
    auto* ui = root.AddComponent<UI>();
    engine::SceneObject& shop = scene.CreateObject("Shop", &root);
    auto* window = shop.AddComponent<Window>();
    EXPECT_FALSE(window->IsInitialized());  // set up by the screens' root, not when created
    window->showAt = {EventsIds::ShowShop, EventsIds::LevelWon};
    window->hideAt = {EventsIds::HideShop, EventsIds::LevelWon};
    ui->Initialize();
    ui->Initialize();  // a second set-up subscribes nothing more
    // A doubled subscription could go unnoticed, since showing twice looks like showing once, so
    // the handlers are counted.
    EXPECT_EQ(bus.Handlers(EventsIds::ShowShop)->Size(), 1u);

    EXPECT_FALSE(shop.ActiveSelf());
    bus.InvokeEvent(EventsIds::ShowShop);
    EXPECT_TRUE(shop.ActiveSelf());
    bus.InvokeEvent(EventsIds::HideShop);
    EXPECT_FALSE(shop.ActiveSelf());
    bus.InvokeEvent(EventsIds::ShowShop);
    // LevelWon is in both lists. Hiding is handled last; the other order would leave the window
    // open.
    bus.InvokeEvent(EventsIds::LevelWon);
    EXPECT_FALSE(shop.ActiveSelf());

    scene.Destroy(shop);
    // Destroy waits for the flush. After it the window must be off the bus, or the next ShowShop
    // would call into a destroyed component.
    scene.FlushDestruction();
    EXPECT_TRUE(bus.Handlers(EventsIds::ShowShop)->Empty());
}

TEST_F(ShopTest, AWatchedAdPaysItsRewardOnceAndASecondRequestReplacesTheFirst) {
    // The fake is told which events stand for an ad's start and end; the test raises the end
    // itself below, so it decides when the ad is over.
    toolkit::AdsFake ads(&bus, EventsIds::AdStarted, EventsIds::AdCompleted);
    Modules::Register<toolkit::AdsInterface>(&ads);
    engine::SceneObject& panel = scene.CreateObject("AdPanel");
    auto* panelWindow = panel.AddComponent<Window>();
    panelWindow->showAt = {EventsIds::AdStarted};
    panelWindow->hideAt = {EventsIds::AdCompleted};
    panelWindow->Initialize();
    panel.SetActive(false);
    engine::SceneObject& object = scene.CreateObject("WatchAd");
    auto* button = object.AddComponent<engine::Button>();
    auto* watch = object.AddComponent<WatchAdButton>();
    watch->adId = "shop_coins";
    // The payment runs in steps: AdCompleted makes the button's request raise AdReward, and
    // CoinReward answers that with 100 coins.
    watch->eventIdOnCompletion = EventsIds::AdReward;
    watch->Initialize();
    auto* reward = object.AddComponent<CoinReward>();
    reward->rewardAtEvents = {EventsIds::AdReward};
    reward->coins = 100;
    reward->Initialize();

    button->Click();
    button->Click();  // pressed twice before the ad ends: one pending request
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(ads.GetAdId(), "shop_coins");
    EXPECT_EQ(storage.GetValue(StorageIds::Coins, 0), 0);
    bus.InvokeEvent(EventsIds::AdCompleted);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(storage.GetValue(StorageIds::Coins, 0), 100);
}

TEST_F(ShopTest, TheWatchAdButtonWithoutAnAdsModuleSaysSo) {
    engine::LogCapture log;
    engine::SceneObject& object = scene.CreateObject("WatchAd");
    auto* button = object.AddComponent<engine::Button>();
    auto* watch = object.AddComponent<WatchAdButton>();
    watch->adId = "shop_coins";
    watch->Initialize();
    button->Click();
    // The whole error list is compared, so a further error would fail too. The message names the
    // object, the component and the ad.
    EXPECT_THAT(log.Errors(),
                ElementsAre("WatchAd (WatchAdButton): no ads module is registered; the ad \"shop_coins\" is not shown"));
}

TEST_F(ShopTest, TheShopCameraCirclesTheCarInRealTimeWhateverTheTimeScale) {
    engine::SceneObject& car = scene.CreateObject("Car");
    car.GetTransform().SetPosition({10.0f, 1.0f, 50.0f});
    engine::SceneObject& cameraObject = scene.CreateObject("ShopCamera");
    auto* camera = cameraObject.AddComponent<ShopCamera>();
    // The first number is the circle's radius and the second the height above the car; both are
    // checked below.
    camera->positionOffset = {4.0f, 2.0f};
    camera->lookAtOffset = 0.5f;
    camera->rotationSpeed = 0.25f;  // a circle in 4 s

    scene.RunFrame(0.1f);  // no car yet: it stays where it is
    EXPECT_EQ(cameraObject.GetTransform().Position(), glm::vec3(0.0f));
    camera->SetPlayerCar(&car);
    engine::Time::SetTimeScale(0.0f);  // paused: the orbit goes on
    std::vector<glm::vec3> offsets;
    // Five samples, one a second, at 0.25 turns a second: the first and fifth are one full circle
    // apart, and neighbours a quarter.
    for (int quarter = 0; quarter < 5; ++quarter) {
        // The small margin absorbs rounding in the summed frame times; without it a second could
        // take 21 frames of 0.05 s instead of 20 and spoil the quarter turn.
        const double start = engine::Time::UnscaledTime();
        while (engine::Time::UnscaledTime() - start < 1.0 - 1e-6) scene.RunFrame(0.05f);
        offsets.push_back(cameraObject.GetTransform().Position() - car.GetTransform().Position());
    }
    // Put back before the checks, as the scale is state shared with other tests.
    engine::Time::SetTimeScale(1.0f);
    for (const glm::vec3& offset : offsets) {
        EXPECT_NEAR(offset.y, 2.0f, 1e-4f);
        EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), 4.0f, 1e-4f);
    }
    // A quarter turn a second: after four seconds it is back where it was.
    EXPECT_NEAR(glm::dot(glm::normalize(glm::vec2(offsets[0].x, offsets[0].z)),
                         glm::normalize(glm::vec2(offsets[1].x, offsets[1].z))), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(offsets[0], offsets[4]), 0.0f, 1e-3f);
    // Always facing the point above the car.
    const glm::vec3 toTarget = glm::normalize(car.GetTransform().Position() + glm::vec3(0, 0.5f, 0) -
                                              cameraObject.GetTransform().Position());
    EXPECT_NEAR(glm::dot(cameraObject.GetTransform().Forward(), toTarget), 1.0f, 1e-4f);
}

TEST(ProgressCarBarTest, TheBarFillsTowardsTheNextProgressCar) {
    struct Case {
        int level, everyN;
        float fill;
    };
    // Fill is the races since the last unlock over the interval: level 4 of 10 has 3 races done,
    // so 0.3. Level 11 is an unlock and shows a full bar, not an empty one, while level 1 is
    // empty. An interval of 0 gives a full bar instead of a division by zero.
    const Case cases[] = {{1, 10, 0.0f}, {2, 10, 0.1f}, {4, 10, 0.3f}, {10, 10, 0.9f}, {11, 10, 1.0f},
                          {12, 10, 0.1f}, {21, 10, 1.0f}, {1, 1, 0.0f}, {3, 1, 1.0f}, {5, 0, 1.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ProgressCarBar::Fill(c.level, c.everyN), c.fill) << c.level << " " << c.everyN;
}

TEST_F(ShopTest, TheProgressBarFollowsTheStoredLevel) {
    engine::SceneObject& object = scene.CreateObject("Bar");
    auto* image = object.AddComponent<engine::UIImage>();
    auto* bar = object.AddComponent<ProgressCarBar>();
    bar->bar = engine::Ref<engine::UIImage>(image);
    // Stored before Initialize, so the first check shows that the bar reads the present level and
    // does not wait for a change.
    storage.SetValue(StorageIds::CurrentLevelNumber, 4);
    bar->Initialize();
    EXPECT_FLOAT_EQ(image->fillAmount, 0.3f);
    storage.SetValue(StorageIds::CurrentLevelNumber, 11);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
}

TEST_F(ShopTest, TheCourseBarShowsTheRacesProgressOfTheFrame) {
    engine::SceneObject& object = scene.CreateObject("Fill");
    auto* image = object.AddComponent<engine::UIImage>();
    image->fillAmount = 0.5f;
    // The bar has no image field to set; it fills the UIImage on its own object.
    object.AddComponent<LevelProgressBar>();
    scene.RunFrame(0.02f);  // no race: the bar keeps what it shows
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);

    engine::SceneObject& car = scene.CreateObject("Car");
    auto* progress = scene.CreateObject("Progress").AddComponent<race::LevelProgress>();
    progress->Initialize();
    progress->SetPlayer(&car);
    progress->SetStartZ(100.0f);
    progress->SetEndZ(500.0f);
    // (200 - 100) / (500 - 100) = 0.25 of the course.
    car.GetTransform().SetPosition({0.0f, 0.0f, 200.0f});
    scene.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    // 100 past the end would be 1.25; the bar stops at full.
    car.GetTransform().SetPosition({0.0f, 0.0f, 600.0f});
    scene.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
}

TEST_F(ShopTest, TheAdPanelCountsDownInRealTimeThenOffersItsButtonAndStartsAfreshWhenShownAgain) {
    engine::SceneObject& panel = scene.CreateObject("AdPanel");
    auto* label = panel.AddComponent<engine::Label>();
    engine::SceneObject& collect = scene.CreateObject("Collect", &panel);
    // Built apart and handed over complete: the panel is active, so the component starts on being
    // added and needs its seconds, label and button by then.
    auto countdown = std::make_unique<AdPanelCountdown>();
    countdown->seconds = 3;
    countdown->label = engine::Ref<engine::Label>(label);
    countdown->collectButton = engine::Ref<engine::SceneObject>(&collect);
    panel.AddComponent(std::move(countdown));
    engine::Time::SetTimeScale(0.0f);  // a paused game still counts the ad down

    auto runFor = [&](double seconds) {
        const double start = engine::Time::UnscaledTime();
        while (engine::Time::UnscaledTime() - start < seconds - 1e-6) scene.RunFrame(0.1f);
    };
    EXPECT_FALSE(collect.ActiveSelf());
    EXPECT_EQ(label->Text(), "Reward in 3");
    runFor(1.0);
    EXPECT_EQ(label->Text(), "Reward in 2");
    panel.SetActive(false);  // closed early: shown again, it starts from the top
    panel.SetActive(true);
    EXPECT_EQ(label->Text(), "Reward in 3");
    runFor(2.5);
    EXPECT_FALSE(collect.ActiveSelf());
    // Seconds are rounded up: 2.5 s in, 0.5 s is left and the label still says 1. The next 0.6 s
    // passes the 3 s mark.
    EXPECT_EQ(label->Text(), "Reward in 1");
    runFor(0.6);
    EXPECT_TRUE(collect.ActiveSelf());
    EXPECT_EQ(label->Text(), "Thanks for watching!");
    engine::Time::SetTimeScale(1.0f);
}

TEST(RaceEndTextTest, EachEndingHasItsOwnWordsAndAFinishTellsThePlace) {
    const RaceEndText text;
    using race::RaceEnding;
    struct Case {
        RaceEnding ending;
        int32_t place;
        RaceEndText::Words words;
    };
    // The place is ignored when the car fell or crashed. Second place has its own title, and 11
    // takes th, not the st of a plain 1.
    const Case cases[] = {
        {RaceEnding::Fell, 7, {"Off the road!", "You fell off the course. Same course, another go!"}},
        {RaceEnding::Crashed, 3, {"Crashed!", "Let go of the screen in time to land on your wheels."}},
        {RaceEnding::FinishedBehind, 2,
         {"So close!", "You finished 2nd. Only first place wins the level: same course, another go!"}},
        {RaceEnding::FinishedBehind, 3,
         {"3rd place", "You finished 3rd. Only first place wins the level: same course, another go!"}},
        {RaceEnding::FinishedBehind, 11,
         {"11th place", "You finished 11th. Only first place wins the level: same course, another go!"}},
        // Nothing the race recorded, or no place to tell: the general words.
        {RaceEnding::Racing, 0, {"So close!", "Finish first to win the level. Same course, another go!"}},
        {RaceEnding::FinishedBehind, 0, {"So close!", "Finish first to win the level. Same course, another go!"}},
    };
    for (const Case& c : cases) EXPECT_EQ(text.For(c.ending, c.place), c.words) << engine::EnumName(c.ending) << " " << c.place;
}

}  // namespace
}  // namespace collection
