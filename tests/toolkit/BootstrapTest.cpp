/*
 * Checks how a Bootstrap runs the module setups below its object: pass by pass, reporting progress
 * and failures to the log and raising a closing event. The tests build a scene with setups on
 * child objects and add the Bootstrap to the root last, because adding it to an active object
 * performs the whole run at once. Fake setups and initializables write to a Journal owned by the
 * test, so the order of calls can be compared next to the captured log. The setups affect each
 * other only through the global Modules registry. The last test does the same for Initializer,
 * which walks a subtree without any modules.
 */
#include "toolkit/Bootstrap.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/EventsSystemSetup.h"
#include "toolkit/InitializableInterface.h"
#include "toolkit/Initializer.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"
#include "toolkit/StorageSetup.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// A setup that needs storage, like the audio and haptic setups; notes every question and run.
struct NeedsStorageSetup : ModuleSetupBase {
    explicit NeedsStorageSetup(Journal& journal) : journal(journal) {}
    bool AreAllRequiredModulesReady() override {
        // Asked afresh on each call, so the same setup can answer no in one pass and yes in the
        // next, once a StorageSetup has run in between.
        const bool ready = Modules::IsModuleRegistered<StorageInterface>();
        journal.push_back(Owner().Name() + (ready ? "? yes" : "? no"));
        return ready;
    }
    void Initialization() override { journal.push_back(Owner().Name() + " initialized"); }
    // Held by reference: the tests declare the journal before the scene, so it outlives the
    // components that write to it.
    Journal& journal;
};

enum class Kind { Storage, Events, NeedsStorage, InactiveStorage };

// One child of the Bootstrap object. The order of the list is the order in which the children are
// created, and so the order in which the setups are asked; the object name is what appears in the
// journal and the log.
struct SetupAt {
    const char* object;
    Kind kind;
};

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. The three expected lists are compared whole and in
// order, so one extra line fails the case.
struct PassCase {
    const char* name;
    std::vector<SetupAt> setups;
    std::vector<std::string> journal;  // NeedsStorage questions and runs, in order
    std::vector<std::string> infos;
    std::vector<std::string> errors;
};

using BootstrapTest = testing::ModulesTest;

// Inside toolkit, plain testing:: finds the toolkit's own test namespace; GoogleTest's needs the
// leading colons.
class BootstrapPasses : public testing::ModulesTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(BootstrapPasses, RunSetupsInPassesAndLogThem) {
    const PassCase& c = GetParam();
    // With a data directory set, StorageSetup does not log its "progress is kept in memory" error,
    // which would upset the expected errors.
    engine::MemoryDataDirectory files;
    engine::SetCurrentDataDirectory(&files);
    Journal journal;
    engine::Scene scene;
    engine::SceneObject& root = scene.CreateObject("Bootstrap");
    for (const SetupAt& at : c.setups) {
        engine::SceneObject& child = scene.CreateObject(at.object, &root);
        switch (at.kind) {
            case Kind::Storage: child.AddComponent<StorageSetup>(); break;
            case Kind::Events: child.AddComponent<EventsSystemSetup>(); break;
            case Kind::NeedsStorage: child.AddComponent<NeedsStorageSetup>(journal); break;
            case Kind::InactiveStorage:
                child.AddComponent<StorageSetup>();
                child.SetActive(false);
                break;
        }
    }

    // Capture starts after the setups are in place, so the lists hold only what the Bootstrap run
    // logs.
    engine::LogCapture log;
    // Built outside the scene because the run happens inside AddComponent: fields set after that
    // call would come too late.
    auto bootstrap = std::make_unique<Bootstrap>();
    bootstrap->debug = true;
    bootstrap->postInitializationEvent = EventsIds::StartLevel;
    root.AddComponent(std::move(bootstrap));  // its creation-time work runs here

    EXPECT_THAT(journal, ElementsAreArray(c.journal));
    EXPECT_THAT(log.Infos(), ElementsAreArray(c.infos));
    EXPECT_THAT(log.Errors(), ElementsAreArray(c.errors));
}

// The counter follows the order of running, not of the list: Storage stands last in the first case
// but is 1 / 3. In the second case pass 1 runs Events and pass 2 asks Audio and Haptic again; as
// that pass runs nothing, the work stops with four questions noted, two errors and no "All modules
// initialized!". In the last case the inactive Storage is left out of the total too, hence 1 / 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BootstrapPasses,
    ::testing::Values(
        PassCase{"LaterEntryUnblocksEarlierOnesInTheNextPass",
                 {{"Haptic", Kind::NeedsStorage}, {"Audio", Kind::NeedsStorage}, {"Storage", Kind::Storage}},
                 // Pass 1 asks both and finds them blocked; pass 2 runs them; pass 3 asks nobody.
                 {"Haptic? no", "Audio? no", "Haptic? yes", "Haptic initialized", "Audio? yes", "Audio initialized"},
                 {"Initializing 1 / 3: Storage", "Initializing 2 / 3: Haptic", "Initializing 3 / 3: Audio",
                  "All modules initialized!"},
                 {}},
        PassCase{"MissingRequirementsAreErrorsAndThePostEventStillRaises",
                 {{"Audio", Kind::NeedsStorage}, {"Events", Kind::Events}, {"Haptic", Kind::NeedsStorage}},
                 {"Audio? no", "Haptic? no", "Audio? no", "Haptic? no"},
                 {"Initializing 1 / 3: Events", "Event: StartLevel"},
                 {"Module: Audio could not be initialized! Missing required modules!",
                  "Module: Haptic could not be initialized! Missing required modules!"}},
        PassCase{"NoSetupsIsCompleteAndRaisesNothingWithoutABus", {}, {}, {"All modules initialized!"}, {}},
        PassCase{"InactiveSetupsAreNotCollected",
                 {{"Events", Kind::Events}, {"Storage", Kind::InactiveStorage}},
                 {},
                 {"Initializing 1 / 1: Events", "All modules initialized!", "Event: StartLevel"},
                 {}}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

// With debug off the progress lines disappear, while "Event: None" remains because the bus itself
// logs each raise. None is the event of a Bootstrap whose postInitializationEvent was not set.
TEST_F(BootstrapTest, BootstrapWithoutDebugLogsOnlyErrorsAndEvents) {
    Journal journal;
    engine::Scene scene;
    engine::SceneObject& root = scene.CreateObject("Bootstrap");
    scene.CreateObject("Events", &root).AddComponent<EventsSystemSetup>();
    scene.CreateObject("Haptic", &root).AddComponent<NeedsStorageSetup>(journal);
    engine::LogCapture log;
    root.AddComponent<Bootstrap>();

    EXPECT_THAT(log.Infos(), ElementsAre("Event: None"));
    EXPECT_THAT(log.Errors(), ElementsAre("Module: Haptic could not be initialized! Missing required modules!"));
}

TEST_F(BootstrapTest, StorageSetupWithoutADataDirectoryStillGivesAStorage) {
    engine::Scene scene;
    engine::SceneObject& root = scene.CreateObject("Bootstrap");
    scene.CreateObject("Storage", &root).AddComponent<StorageSetup>();
    engine::LogCapture log;
    root.AddComponent<Bootstrap>();

    // An ASSERT, since the next lines dereference the pointer. Reading back with a default of 0
    // tells a kept 40 from a lost write.
    ASSERT_NE(Modules::Storage(), nullptr);
    Modules::Storage()->SetValue(StorageIds::Coins, 40);
    EXPECT_EQ(Modules::Storage()->GetValue(StorageIds::Coins, 0), 40);
    EXPECT_THAT(log.Errors(), ElementsAre("Storage (StorageSetup): no data directory is set; progress is kept "
                                          "in memory and not saved"));
}

// Notes each Initialize() and can check that modules exist by then.
struct Initializable : engine::Component, InitializableInterface {
    explicit Initializable(Journal& journal) : journal(journal) {}
    void Initialize() override {
        // The events module is null until its setup has run, so "early" marks a call that came
        // before the modules.
        journal.push_back(Owner().Name() + (Modules::EventsSystem() ? " initialized" : " initialized early"));
    }
    Journal& journal;
};

// A component without InitializableInterface, which the manual list has to pass over.
struct Plain : engine::Component {};

// Hidden is initialised although inactive, Gone is skipped, and Panel gives two entries for its
// two Initializables, with Plain between them ignored. Child stays out because a listed object's
// children are not searched. None says "early", so the list runs after the setups.
TEST_F(BootstrapTest, ManualListInitialisesOwnComponentsInArrayOrderAfterTheModules) {
    Journal journal;
    engine::Scene scene;
    engine::SceneObject& root = scene.CreateObject("Bootstrap");
    scene.CreateObject("Events", &root).AddComponent<EventsSystemSetup>();
    engine::SceneObject& panel = scene.CreateObject("Panel");
    panel.AddComponent<Initializable>(journal);
    panel.AddComponent<Plain>();
    panel.AddComponent<Initializable>(journal);
    scene.CreateObject("Child", &panel).AddComponent<Initializable>(journal);  // not on the list itself
    engine::SceneObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Initializable>(journal);
    engine::SceneObject& gone = scene.CreateObject("Gone");
    gone.AddComponent<Initializable>(journal);

    auto bootstrap = std::make_unique<Bootstrap>();
    bootstrap->debug = true;
    // Filled while Gone still exists, so that its entry refers to an object that dies before the
    // run.
    bootstrap->manualOrderedInitialization = {&hidden, &gone, &panel};
    scene.Destroy(gone);
    scene.FlushDestruction();  // a reference to a destroyed object is skipped
    engine::LogCapture log;
    root.AddComponent(std::move(bootstrap));

    EXPECT_THAT(journal, ElementsAre("Hidden initialized", "Panel initialized", "Panel initialized"));
    EXPECT_THAT(log.Infos(), ElementsAre("Initializing 1 / 1: Events", "All modules initialized!", "Event: None",
                                         "Initializing Hidden (Initializable)", "Initializing Panel (Initializable)",
                                         "Initializing Panel (Initializable)"));
}

// Unlike the manual list, an Initializer goes down through the children: BuyButton is reached
// although its parent Shop is inactive, and comes before Settings because Shop was created first.
// Outside is no child of Screens and stays untouched. "Early" is expected here, as no events
// module is registered.
TEST_F(BootstrapTest, InitializerReachesItsWholeSubtreeInactiveIncludedInHierarchyOrder) {
    Journal journal;
    engine::Scene scene;
    engine::SceneObject& screens = scene.CreateObject("Screens");
    screens.SetActive(false);  // hold creation-time work until the tree is built
    screens.AddComponent<Initializable>(journal);
    engine::SceneObject& shop = scene.CreateObject("Shop", &screens);
    shop.SetActive(false);
    scene.CreateObject("BuyButton", &shop).AddComponent<Initializable>(journal);
    scene.CreateObject("Settings", &screens).AddComponent<Initializable>(journal);
    screens.AddComponent<Initializer>();
    scene.CreateObject("Outside").AddComponent<Initializable>(journal);

    engine::LogCapture log;
    screens.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Screens initialized early", "BuyButton initialized early",
                                     "Settings initialized early"));
    // An Initializer logs nothing, neither the objects it reaches nor the absence of modules.
    EXPECT_THAT(log.Lines(), IsEmpty());
}

}  // namespace
}  // namespace toolkit
