// The car collection's rules on a small collection: two regular, two rare and two progress
// cars, loaded from JSON, with the real storage and event bus over an in-memory data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "collection/CarSelectionButton.h"
#include "collection/CarsManager.h"
#include "collection/RegisterCollectionTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/core/Analytics.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RegisterUITypes.h"
#include "race/RegisterRaceTypes.h"
#include "toolkit/EventsSystem.h"
#include "toolkit/Modules.h"
#include "toolkit/Storage.h"

namespace collection {
namespace {

using toolkit::EventsIds;
using toolkit::StorageIds;

// The tests drive a real CarsManager: they write stored values or raise bus events, then read the
// outcome from storage, label texts and garage buttons. The fixture loads six cars and a button
// template from JSON built here, and Start assembles the modules, scene and manager. Start has to
// come first in a test, since the storage pointer and labels are null until it runs. Calling it
// again works as a relaunch: modules and scene are rebuilt while the in-memory files, and so the
// save, stay. Handlers run inside the triggering call, so results can be checked at once.
std::string CarJson(const char* id) {
    return std::string(R"({"root": {"name": "Model", "components": [{"type": "CarVisuals", "carStorageId": ")") + id +
           R"("}]}})";
}

// A car button as the garage's, without pictures; its "Said" label tells which of its taps ran.
constexpr const char* ButtonJson = R"({"root": {"name": "Button", "components": [
    {"type": "Button"},
    {"type": "CarSelectionButton", "frame": "Frame", "carIcon": "Icon", "lockedIcon": "Lock", "background": "Background",
     "onLockedClick": [{"target": "Said", "type": "Label", "operation": "SetText", "argument": "locked"}],
     "onSelected": [{"target": "Said", "type": "Label", "operation": "SetText", "argument": "selected"}]}],
  "children": [{"name": "Frame"}, {"name": "Background"}, {"name": "Icon", "components": [{"type": "UIImage"}]}, {"name": "Lock"},
               {"name": "Said", "components": [{"type": "Label"}]}]}})";

class CarsManagerTest : public ::testing::Test {
protected:
    CarsManagerTest() {
        // The module registry is shared by the whole process, so it is emptied on the way in as
        // well as in the destructor; a module left by another test would otherwise still be found.
        toolkit::Modules::ResetForTests();
        // The component registries are global too, while a fixture is constructed for every test.
        // The static's initialiser runs once per process, so the types are not registered a second
        // time.
        static const bool registered = [] {
            race::RegisterRaceTypes(engine::ComponentRegistry::Global());
            engine::RegisterUITypes(engine::ComponentRegistry::Global(), engine::DataAssetRegistry::Global());
            RegisterCollectionTypes(engine::ComponentRegistry::Global());
            return true;
        }();
        (void)registered;
        std::vector<engine::ContentSource> sources;
        for (const char* id : {"Car01", "Car02", "Car03", "Car04", "Car05", "Car06"})
            sources.push_back({std::string("cars/") + id, std::string("cars/") + id + ".json", CarJson(id)});
        sources.push_back({"screens/button", "screens/button.json", ButtonJson});
        EXPECT_TRUE(content.Load(std::move(sources)));
        engine::SetCurrentDataDirectory(&files);
    }
    ~CarsManagerTest() override {
        // The scene goes first, so that its components are destroyed while the modules and files
        // still exist. The global directory pointer is cleared last because files dies with the
        // fixture.
        scene.reset();
        toolkit::Modules::ResetForTests();
        engine::SetCurrentDataDirectory(nullptr);
    }

    engine::TemplateRef<race::CarVisuals> Car(const char* id) {
        return engine::TemplateRef<race::CarVisuals>(content.FindTemplate(std::string("cars/") + id));
    }
    toolkit::Storage& TheStorage() { return *storage; }

    // A start of the game: modules on the (kept) files, then the manager.
    CarsManager& Start(int everyN = 10) {
        // Same order as in the destructor: the old manager goes before the modules. References and
        // label pointers from an earlier Start are dangling from here on.
        scene.reset();
        toolkit::Modules::ResetForTests();
        scene = std::make_unique<engine::Scene>();
        // Install takes ownership of the storage, so the fixture gets its pointer back from the
        // registry, cast to the concrete class.
        storage = toolkit::Modules::Install<toolkit::StorageInterface>(std::make_unique<toolkit::Storage>(files))
                      ? dynamic_cast<toolkit::Storage*>(toolkit::Modules::Storage())
                      : nullptr;
        toolkit::Modules::Install<toolkit::EventsSystemInterface>(std::make_unique<toolkit::EventsSystem>());
        engine::SceneObject& object = scene->CreateObject("Cars");
        // Off while the fields are filled in: the manager would otherwise be created at
        // AddComponent, with empty car lists and no labels.
        object.SetActive(false);
        auto* manager = object.AddComponent<CarsManager>();
        manager->regularCars = {Car("Car01"), Car("Car02")};
        manager->rareCars = {Car("Car03"), Car("Car04")};
        manager->progressCars = {Car("Car05"), Car("Car06")};
        manager->newUnlockEveryNRaces = everyN;
        // The garage's pages, hidden as the garage is until it is first opened.
        garage = &scene->CreateObject("Garage");
        garage->SetActive(false);
        for (const char* name : {"Regular", "Rare", "Progress"}) scene->CreateObject(name).SetParent(garage, false);
        manager->buttonTemplate = engine::TemplateRef<CarSelectionButton>(content.FindTemplate("screens/button"));
        manager->regularCarsPage = engine::Ref<engine::SceneObject>(garage->Find("Regular"));
        manager->rareCarsPage = engine::Ref<engine::SceneObject>(garage->Find("Rare"));
        manager->progressCarsPage = engine::Ref<engine::SceneObject>(garage->Find("Progress"));
        shopLabel = &scene->CreateObject("Shop").AddComponent<engine::Label>()->Owner();
        winLabel = &scene->CreateObject("Win").AddComponent<engine::Label>()->Owner();
        cashLabel = &scene->CreateObject("Cash").AddComponent<engine::Label>()->Owner();
        coinsLabel = &scene->CreateObject("Coins").AddComponent<engine::Label>()->Owner();
        manager->progressCarsShopLabel = shopLabel->GetComponent<engine::Label>();
        manager->progressCarsWinLabel = winLabel->GetComponent<engine::Label>();
        manager->cashWonLabel = cashLabel->GetComponent<engine::Label>();
        manager->coinsWonLabel = coinsLabel->GetComponent<engine::Label>();
        object.SetActive(true);  // created now, with its fields in place
        return *manager;
    }

    int Stored(StorageIds id) { return storage->GetValue(id, int32_t{0}); }
    std::string Selected() { return storage->GetValue(StorageIds::SelectedCar, std::string()); }
    std::string Text(engine::SceneObject* label) { return label->GetComponent<engine::Label>()->Text(); }
    void Raise(EventsIds id) { toolkit::Modules::EventsSystem()->InvokeEvent(id); }
    void SetLevel(int level) { storage->SetValue(StorageIds::CurrentLevelNumber, int32_t{level}); }

    engine::ContentLibrary content;
    engine::MemoryDataDirectory files;
    std::unique_ptr<engine::Scene> scene;
    // These pointers borrow: the storage belongs to the module registry and the objects to the
    // scene. Start replaces them all.
    toolkit::Storage* storage = nullptr;
    engine::SceneObject* garage = nullptr;
    engine::SceneObject* shopLabel = nullptr;
    engine::SceneObject* winLabel = nullptr;
    engine::SceneObject* cashLabel = nullptr;
    engine::SceneObject* coinsLabel = nullptr;
};

TEST_F(CarsManagerTest, AFirstStartUnlocksAndSelectsTheStarterCar) {
    CarsManager& manager = Start();
    EXPECT_EQ(Stored(StorageIds::Car01), 1);
    EXPECT_EQ(Stored(StorageIds::Car02), 0);
    EXPECT_EQ(Selected(), "Car01");
    EXPECT_EQ(Text(shopLabel), "New car in 10 races");
    EXPECT_EQ(Text(winLabel), "New car in 10 races");
    ASSERT_EQ(manager.GetCarsList().size(), 6u);  // regular, rare, progress
    EXPECT_EQ(manager.GetCarsList()[2], Car("Car03"));
    EXPECT_EQ(manager.GetCarsList()[5], Car("Car06"));
    EXPECT_EQ(toolkit::Modules::Get<race::CarCollectionInterface>(), &manager);
    // A later start keeps the selection.
    storage->SetValue(StorageIds::SelectedCar, std::string("Car03"));
    // Car03 was selected without being unlocked, and the start keeps it all the same. This call
    // also destroys the manager referred to above.
    Start();
    EXPECT_EQ(Selected(), "Car03");
}

TEST_F(CarsManagerTest, AWinPaysTenCoinsTimesTheMultiplierAtLeastOnce) {
    struct Case {
        int multiplier;
        int coins;
        const char* label;
        const char* words;  // what the win panel says it paid
    };
    // A multiplier of 0 counts as 1, so the player still gets 10; at 4 the balance goes from 7 to
    // 47.
    for (const Case& c : {Case{0, 10, "1 x 10", "+10 coins"}, Case{1, 10, "1 x 10", "+10 coins"},
                          Case{4, 40, "4 x 10", "+40 coins"}, Case{5, 50, "5 x 10", "+50 coins"}}) {
        SCOPED_TRACE(c.multiplier);
        Start();
        // Starting from 7 rather than 0 tells adding the reward from overwriting the balance.
        storage->SetValue(StorageIds::Coins, int32_t{7});
        storage->SetValue(StorageIds::Multiplier, int32_t{c.multiplier});
        Raise(EventsIds::LevelWon);
        EXPECT_EQ(Stored(StorageIds::Coins), 7 + c.coins);
        EXPECT_EQ(Text(cashLabel), c.label);
        EXPECT_EQ(Text(coinsLabel), c.words);
        EXPECT_EQ(Stored(StorageIds::Multiplier), 0);
    }
}

TEST_F(CarsManagerTest, AProgressCarUnlocksWhenTheLevelReachesElevenAndNotAgainOnTheNextStart) {
    Start();
    SetLevel(10);
    // With an interval of 10 the unlocks fall on levels 11, 21 and 31, so level 10 is one race
    // short and level 12 has nine to go.
    EXPECT_EQ(Text(shopLabel), "New car in 1 races");
    SetLevel(11);
    EXPECT_EQ(Stored(StorageIds::Car05), 1);
    EXPECT_EQ(Stored(StorageIds::Car06), 0);
    // The unlocked car is also selected. Progress cars come in list order, Car05 before Car06.
    EXPECT_EQ(Selected(), "Car05");
    EXPECT_EQ(Text(shopLabel), "New car unlocked!");
    EXPECT_EQ(Text(winLabel), "New car unlocked!");
    SetLevel(12);
    EXPECT_EQ(Text(shopLabel), "New car in 9 races");

    // Relaunching at level 11 shows the labels but gives no second free car.
    SetLevel(11);  // (as a relaunch would find it stored)
    // The write above ran the unlock check in the live manager, so Car06 is locked again before
    // the relaunch; an unlock seen after Start could then come from Start alone.
    storage->SetValue(StorageIds::Car06, int32_t{0});
    Start();
    EXPECT_EQ(Stored(StorageIds::Car06), 0);
    EXPECT_EQ(Text(shopLabel), "New car unlocked!");
    // Nor does a listener of the level number subscribing later, which runs the check again.
    storage->AddOnValueChangedAction(StorageIds::CurrentLevelNumber, engine::Handler{});
    EXPECT_EQ(Stored(StorageIds::Car06), 0);
    // The next one comes at 21; with every progress car unlocked, 31 changes only the labels.
    SetLevel(21);
    EXPECT_EQ(Stored(StorageIds::Car06), 1);
    const int coins = Stored(StorageIds::Coins);
    SetLevel(31);
    EXPECT_EQ(Selected(), "Car06");
    EXPECT_EQ(Stored(StorageIds::Coins), coins);
    EXPECT_EQ(Text(winLabel), "New car unlocked!");
}

TEST_F(CarsManagerTest, PurchasesChargeThePriceWithoutABalanceTestAndSendTheirDesignEvent) {
    Start();
    storage->SetValue(StorageIds::Coins, int32_t{500});
    // The rare car is picked at random; the seed makes the pick repeatable, and the checks accept
    // either car so they do not depend on the generator.
    engine::Random::Shared().Seed(3);
    Raise(EventsIds::BuyRare);
    // A rare car costs 1000: 500 becomes -500, and the second purchase takes it to -1500.
    EXPECT_EQ(Stored(StorageIds::Coins), -500);
    const bool three = Stored(StorageIds::Car03) == 1, four = Stored(StorageIds::Car04) == 1;
    EXPECT_NE(three, four);  // exactly one of the two
    EXPECT_EQ(Selected(), three ? "Car03" : "Car04");
    Raise(EventsIds::BuyRare);
    EXPECT_EQ(Stored(StorageIds::Coins), -1500);
    // Nothing left to buy: nothing charged, the design event still sent.
    Raise(EventsIds::BuyRare);
    EXPECT_EQ(Stored(StorageIds::Coins), -1500);
    storage->SetValue(StorageIds::Coins, int32_t{100});
    Raise(EventsIds::BuyRegular);
    // Car01 was unlocked at the first start, so Car02 is the one regular car left and the pick is
    // certain. Its price of 100 leaves the balance at 0.
    EXPECT_EQ(Stored(StorageIds::Car02), 1);
    EXPECT_EQ(Selected(), "Car02");
    EXPECT_EQ(Stored(StorageIds::Coins), 0);

    const engine::AnalyticsLog log = engine::Analytics::Read(files);
    // Four purchase events were raised and one of them sold nothing, yet four are logged, in the
    // order raised: three for rare cars, then the regular one. Asserted because the loop indexes
    // the list.
    ASSERT_EQ(log.events.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log.events[i].kind, engine::AnalyticsEvent::Kind::Design);
        EXPECT_EQ(log.events[i].name, i < 3 ? "BuyPremiumCar" : "BuyRegularCar");
        EXPECT_EQ(log.events[i].value, 0.0);
    }
}

TEST_F(CarsManagerTest, TheGaragePagesShowLocksAndTheSelectedCarsFrameAndOnlyUnlockedCarsCanBeSelected) {
    struct Shown {
        bool frame, background, lock;
    };
    // Buttons are found by car id under their page, as in Rare/Car03. A lambda that returns a
    // value cannot use ASSERT, so a miss is recorded and null returned for the caller to assert
    // on.
    auto buttonOf = [this](const char* page, const char* car) {
        engine::SceneObject* object = garage->Find(std::string(page) + "/" + car);
        EXPECT_NE(object, nullptr) << page << "/" << car;
        return object ? object->GetComponent<CarSelectionButton>() : nullptr;
    };
    auto shown = [](CarSelectionButton* button) {
        return Shown{button->frame->ActiveSelf(), button->background->ActiveSelf(), button->lockedIcon->ActiveSelf()};
    };
    // The first start is there to give a storage to write to; buttons made by the second one then
    // find Car03 already owned.
    Start();
    storage->SetValue(StorageIds::Car03, int32_t{1});
    CarsManager& manager = Start();  // the next start, with a rare car owned
    // A button made under a hidden page is set up before it wakes, when the garage first
    // opens: what Setup showed must stay.
    manager.buttonTemplate.Instantiate(garage->Find("Progress"))->Setup(StorageIds::Car01);
    garage->SetActive(true);
    CarSelectionButton* starter = buttonOf("Regular", "Car01");
    CarSelectionButton* locked = buttonOf("Regular", "Car02");
    CarSelectionButton* rare = buttonOf("Rare", "Car03");
    ASSERT_TRUE(starter && locked && rare && buttonOf("Progress", "Car06"));
    // Background marks an unlocked car, lock a locked one, and frame the selected one. The extra
    // button under Progress shows Car01 as well, so it must match the starter's.
    const struct {
        CarSelectionButton* button;
        Shown expected;
    } cases[] = {{starter, {true, true, false}},
                 {locked, {false, false, true}},
                 {rare, {false, true, false}},
                 {buttonOf("Progress", "Car01"), {true, true, false}}};
    for (const auto& c : cases) {
        const Shown now = shown(c.button);
        EXPECT_EQ(now.frame, c.expected.frame) << c.button->carId;
        EXPECT_EQ(now.background, c.expected.background) << c.button->carId;
        EXPECT_EQ(now.lock, c.expected.lock) << c.button->carId;
    }

    // A locked car's tap changes nothing but gives its feedback; an unlocked one's moves the
    // selection and its frame.
    auto said = [](CarSelectionButton* button) { return button->Owner().Find("Said")->GetComponent<engine::Label>()->Text(); };
    locked->Owner().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Selected(), "Car01");
    EXPECT_TRUE(shown(starter).frame);
    EXPECT_EQ(said(locked), "locked");
    rare->Owner().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(said(rare), "selected");
    EXPECT_EQ(Selected(), "Car03");
    EXPECT_TRUE(shown(rare).frame);
    // The starter's button was not touched: it drops its frame because the stored selection moved
    // to another car.
    EXPECT_FALSE(shown(starter).frame);
}

}  // namespace
}  // namespace collection
