/*
 * Checks the registry that hands out modules by type: what a lookup gives before, during and after
 * an entry's life, and which registrations are refused. The tests register stack objects, scene
 * components or adopted modules, read them back through the typed getters, and compare addresses
 * rather than behaviour. Registry state is shared by the whole program, so each test runs on the
 * ModulesTest fixture. Log lines are part of the contract: a LogCapture has to exist before the
 * calls it observes, and silence is asserted as strictly as the error texts.
 */
#include "toolkit/Modules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/EventsSystem.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Storage.h"
#include "toolkit/StorageInterface.h"

#include <memory>

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ModulesRegistry = testing::ModulesTest;

// A module that implements no toolkit interface: it serves as a type nobody registered and as an
// object that fails the check for StorageInterface.
struct OtherModule : Module {};

// A gameplay singleton that registers itself under its own class.
struct CameraRig : engine::Component {};

TEST_F(ModulesRegistry, IsKeyedByTheTypeNamedAtRegistration) {
    EventsSystem events;
    EXPECT_TRUE(Modules::IsModuleMissing<EventsSystemInterface>());
    // Register hands back the object it was given, typed as the key, so a caller can register and
    // keep the pointer in one step.
    EXPECT_EQ(Modules::Register<EventsSystemInterface>(&events), &events);

    EXPECT_EQ(Modules::Get<EventsSystemInterface>(), &events);
    EXPECT_EQ(Modules::EventsSystem(), &events);
    EXPECT_FALSE(Modules::IsModuleMissing<EventsSystemInterface>());
    // The object's own class is not an entry.
    EXPECT_EQ(Modules::Get<EventsSystem>(), nullptr);
    EXPECT_TRUE(Modules::IsModuleMissing<EventsSystem>());
}

TEST_F(ModulesRegistry, GetOfAMissingTypeIsNullAndSilent) {
    engine::LogCapture log;
    EXPECT_EQ(Modules::Storage(), nullptr);
    EXPECT_EQ(Modules::Haptic(), nullptr);
    EXPECT_EQ(Modules::Get<OtherModule>(), nullptr);
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(ModulesRegistry, TheStandInsDoNothingUntilARealBusAndStorageAreRegistered) {
    engine::LogCapture log;
    int raised = 0;
    struct Counter {
        int* count;
        void Count() { ++*count; }
    } counter{&raised};
    const engine::Handler count = engine::Handler::Of<&Counter::Count>(&counter);
    // Without them: subscriptions and raises reach nobody, reads give the default, writes go.
    Modules::EventsOrNone().AddAction(EventsIds::StartLevel, count);
    Modules::EventsOrNone().InvokeEvent(EventsIds::StartLevel);
    Modules::StorageOrNone().SetValue(StorageIds::Coins, 40);
    Modules::StorageOrNone().AddOnValueChangedAction(StorageIds::Coins, count);
    // The 40 written above is dropped, so the read falls back to the caller's default of 7.
    EXPECT_EQ(Modules::StorageOrNone().GetValue(StorageIds::Coins, 7), 7);
    EXPECT_EQ(raised, 0);
    EXPECT_THAT(log.Lines(), IsEmpty());

    // With them: the registered ones, and nothing the stand-ins were given carries over.
    EventsSystem events;
    engine::MemoryDataDirectory files;
    Storage storage(files);
    Modules::Register<EventsSystemInterface>(&events);
    Modules::Register<StorageInterface>(&storage);
    EXPECT_EQ(&Modules::EventsOrNone(), &events);
    EXPECT_EQ(&Modules::StorageOrNone(), &storage);
    Modules::EventsOrNone().InvokeEvent(EventsIds::StartLevel);
    EXPECT_EQ(raised, 0);
    Modules::StorageOrNone().SetValue(StorageIds::Coins, 40);
    EXPECT_EQ(storage.GetValue(StorageIds::Coins, 7), 40);
}

TEST_F(ModulesRegistry, ASecondRegistrationKeepsTheFirstAndSaysSo) {
    EventsSystem first;
    EventsSystem second;
    engine::LogCapture log;
    Modules::Register<EventsSystemInterface>(&first);
    // The refused object is returned all the same, so the result does not tell a caller whether
    // its object is the registered one; only the lookup below does.
    EXPECT_EQ(Modules::Register<EventsSystemInterface>(&second), &second);

    EXPECT_EQ(Modules::EventsSystem(), &first);
    EXPECT_THAT(log.Errors(), ElementsAre("toolkit::EventsSystemInterface is already registered! "
                                          "You can register each system only once."));
}

TEST_F(ModulesRegistry, AnObjectOfAnotherTypeIsRefusedByItsDisplayText) {
    OtherModule module;
    engine::Scene scene;
    auto* rig = scene.CreateObject("Rig").AddComponent<CameraRig>();
    engine::LogCapture log;

    EXPECT_EQ(Modules::Register<StorageInterface>(&module), nullptr);
    // The cast hides the component's class, so the mismatch has to be found from the object at run
    // time.
    EXPECT_EQ(Modules::Register<StorageInterface>(static_cast<engine::Object*>(rig)), nullptr);

    EXPECT_TRUE(Modules::IsModuleMissing<StorageInterface>());
    // The two objects are named differently: a plain module by its full type name, a component by
    // its scene object's name with the class in brackets.
    EXPECT_THAT(log.Errors(), ElementsAre("toolkit::(anonymous namespace)::OtherModule is not of type "
                                          "toolkit::StorageInterface",
                                          "Rig (CameraRig) is not of type toolkit::StorageInterface"));
}

TEST_F(ModulesRegistry, ADestroyedComponentReadsAsAbsent) {
    engine::Scene scene;
    engine::SceneObject& object = scene.CreateObject("Rig");
    auto* rig = object.AddComponent<CameraRig>();
    EXPECT_EQ(Modules::Register<CameraRig>(rig), rig);
    EXPECT_EQ(Modules::Get<CameraRig>(), rig);

    scene.Destroy(object);
    // The lookup comes after the flush, when the component is gone, so the entry has to notice
    // that by itself: nothing here unregisters it.
    scene.FlushDestruction();
    EXPECT_EQ(Modules::Get<CameraRig>(), nullptr);

    // Its successor (the next scene's, a restarted level's) takes the place without a word.
    engine::LogCapture log;
    auto* next = scene.CreateObject("Rig").AddComponent<CameraRig>();
    EXPECT_EQ(Modules::Register<CameraRig>(next), next);
    EXPECT_EQ(Modules::Get<CameraRig>(), next);
    EXPECT_THAT(log.Lines(), IsEmpty());
}

// Modules handed over during a scene go with it, after its last OnDestroy: a component may
// still unsubscribe then. The next scene registers modules of its own.
TEST_F(ModulesRegistry, AdoptedModulesLiveAsLongAsTheirScene) {
    struct Unsubscriber : engine::Component {
        bool* reachedAtDestroy = nullptr;
        void OnDestroy() override { *reachedAtDestroy = Modules::EventsSystem() != nullptr; }
    };
    // Declared outside the block because OnDestroy writes through a pointer to it while the scene
    // is being torn down.
    bool busAtDestroy = false;
    {
        engine::Scene scene;
        auto events = std::make_unique<EventsSystem>();
        // Registering comes before Adopt, since the move leaves the local pointer empty and get()
        // would then give null.
        Modules::Register<EventsSystemInterface>(events.get());
        Modules::Adopt(std::move(events));
        scene.CreateObject("Listener").AddComponent<Unsubscriber>()->reachedAtDestroy = &busAtDestroy;
        EXPECT_NE(Modules::EventsSystem(), nullptr);
    }
    EXPECT_TRUE(busAtDestroy);
    EXPECT_EQ(Modules::EventsSystem(), nullptr);

    // The same type is registered again for a second scene; an entry left over from the first
    // would show up as an "already registered" error.
    engine::Scene scene;
    auto events = std::make_unique<EventsSystem>();
    engine::LogCapture log;
    EXPECT_EQ(Modules::Register<EventsSystemInterface>(events.get()), events.get());
    EXPECT_EQ(Modules::EventsSystem(), events.get());
    Modules::Adopt(std::move(events));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace toolkit
