/*
 * Checks the event bus and the components that use it. The first half drives an EventsSystem
 * directly: methods of a Listener are bound into handlers, subscribed under an event id, and
 * append to a shared Calls list when the event is raised, which makes the order of calls visible.
 * The second half registers a bus in Modules, where the components look it up, and checks showing
 * and hiding, particle bursts and button clicks. Raising is synchronous throughout, so the effects
 * can be checked right after InvokeEvent returns.
 */
#include "toolkit/EventsSystem.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/ButtonEvent.h"
#include "toolkit/EventBasedVisibility.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/Initializer.h"
#include "toolkit/Modules.h"
#include "toolkit/OnEventParticleBurst.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Calls = std::vector<std::string>;

// A subscriber whose operations note their calls and can change the bus mid-raise.
struct Listener {
    Listener(Calls& calls, std::string name) : calls(calls), name(std::move(name)) {}
    void A() { calls.push_back(name + ".A"); }
    void B() { calls.push_back(name + ".B"); }
    void RemoveB() {
        calls.push_back(name + ".RemoveB");
        // Handlers compare by object and method, so one made on the spot matches the one
        // subscribed earlier.
        bus->RemoveAction(EventsIds::StartLevel, engine::Handler::Of<&Listener::B>(this));
    }
    void AddB() {
        calls.push_back(name + ".AddB");
        bus->AddAction(EventsIds::StartLevel, engine::Handler::Of<&Listener::B>(this));
    }
    // Raises a second event from inside a handler, so the inner raise starts while the outer one
    // is still under way.
    void RaiseGameOver() {
        calls.push_back(name + ".RaiseGameOver");
        bus->InvokeEvent(EventsIds::GameOver);
    }
    void Throw() { throw std::runtime_error("handler failed"); }

    Calls& calls;
    std::string name;
    // Needed only by RemoveB, AddB and RaiseGameOver, and must be set before they run. The button
    // test uses A alone and leaves it null.
    EventsSystem* bus = nullptr;
};

class EventsSystemTest : public ::testing::Test {
protected:
    // The method is a template argument, so a test names only the operation; the object is always
    // the fixture's x.
    template <auto Method>
    void Add(EventsIds id = EventsIds::StartLevel) {
        bus.AddAction(id, engine::Handler::Of<Method>(&x));
    }
    template <auto Method>
    void Remove(EventsIds id = EventsIds::StartLevel) {
        bus.RemoveAction(id, engine::Handler::Of<Method>(&x));
    }
    void Raise(EventsIds id = EventsIds::StartLevel) { bus.InvokeEvent(id); }

    void SetUp() override { x.bus = &bus; }

    // Declared before x, which keeps a reference to it.
    Calls calls;
    Listener x{calls, "x"};
    EventsSystem bus;
};

TEST_F(EventsSystemTest, EveryRaiseLogsTheEventNameListenedToOrNot) {
    engine::LogCapture log;
    Raise(EventsIds::LevelWon);
    Add<&Listener::A>();
    Raise();
    EXPECT_THAT(log.Infos(), ElementsAre("Event: LevelWon", "Event: StartLevel"));
    EXPECT_THAT(calls, ElementsAre("x.A"));
}

// The bus does not merge equal handlers. Removing A from A, B, A leaves A, B; taking the first one
// instead would leave B, A.
TEST_F(EventsSystemTest, DuplicatesRunTwiceAndRemovalTakesTheLastEqualOne) {
    Add<&Listener::A>();
    Add<&Listener::B>();
    Add<&Listener::A>();
    Raise();
    EXPECT_THAT(calls, ElementsAre("x.A", "x.B", "x.A"));

    Remove<&Listener::A>();  // a handler made afresh matches
    EXPECT_EQ(bus.Handlers(EventsIds::StartLevel)->Entries(),
              (std::vector{engine::Handler::Of<&Listener::A>(&x), engine::Handler::Of<&Listener::B>(&x)}));
}

TEST_F(EventsSystemTest, RemovingWhatIsNotThereChangesNothing) {
    // Removing under an id without an entry must not create one, hence the null list below.
    Remove<&Listener::A>(EventsIds::BuyRare);  // never subscribed
    EXPECT_EQ(bus.Handlers(EventsIds::BuyRare), nullptr);

    Add<&Listener::A>();
    Remove<&Listener::A>();
    // The second removal meets an entry that is already empty, a different path from the unknown
    // id above.
    Remove<&Listener::A>();
    engine::LogCapture log;
    Raise();
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_THAT(log.Lines(), ElementsAre(engine::LogLine{engine::LogLevel::Info, "Event: StartLevel"}));
    // The entry stays, empty, for the life of the bus.
    ASSERT_NE(bus.Handlers(EventsIds::StartLevel), nullptr);
    EXPECT_TRUE(bus.Handlers(EventsIds::StartLevel)->Empty());
}

// A raise works through the handlers as they stood when it began. The first raise therefore runs
// RemoveB and B, the second only RemoveB.
TEST_F(EventsSystemTest, ChangesDuringARaiseCountFromTheNextRaise) {
    Add<&Listener::RemoveB>();
    Add<&Listener::B>();
    Raise();  // B was removed but had not been reached: it still runs
    Raise();
    EXPECT_THAT(calls, ElementsAre("x.RemoveB", "x.B", "x.RemoveB"));

    calls.clear();
    // B is already gone, so this empties the list and AddB starts alone.
    Remove<&Listener::RemoveB>();
    Add<&Listener::AddB>();
    Raise();  // the B added now is not called in this raise...
    // This raise runs AddB and the B from the raise before, and adds another B that a third raise
    // would call as well.
    Raise();  // ...but in the next one
    EXPECT_THAT(calls, ElementsAre("x.AddB", "x.AddB", "x.B"));
}

TEST_F(EventsSystemTest, ANestedRaiseRunsToTheEndBeforeTheNextHandler) {
    Add<&Listener::RaiseGameOver>();
    Add<&Listener::B>();
    Add<&Listener::A>(EventsIds::GameOver);
    engine::LogCapture log;
    Raise();
    EXPECT_THAT(calls, ElementsAre("x.RaiseGameOver", "x.A", "x.B"));
    EXPECT_THAT(log.Infos(), ElementsAre("Event: StartLevel", "Event: GameOver"));
}

// The bus does not catch the exception: it leaves InvokeEvent, and B, which stands after the
// throwing handler, is not called.
TEST_F(EventsSystemTest, AThrowingHandlerEndsTheRaiseAndReachesTheRaiser) {
    Add<&Listener::A>();
    Add<&Listener::Throw>();
    Add<&Listener::B>();
    EXPECT_THROW(Raise(), std::runtime_error);
    EXPECT_THAT(calls, ElementsAre("x.A"));
}

// --- The authored components -------------------------------------------------------------

struct CountingHaptic : HapticInterface {
    void Warning() override {}
    void Failure() override {}
    void Success() override {}
    void Light() override {}
    void Medium() override {}
    void Heavy() override {}
    // The one pattern a button click should play. The others do nothing, so only a selection can
    // show up in the list.
    void Selection() override { calls->push_back("haptic.Selection"); }
    bool Enabled() const override { return true; }
    void SetEnabled(bool) override {}
    // Must be set before the first Selection(), which dereferences it.
    Calls* calls = nullptr;
};

class EventComponentsTest : public testing::ModulesTest {
protected:
    void SetUp() override {
        // The base goes first, so that nothing it does to the registry can drop the bus registered
        // next.
        testing::ModulesTest::SetUp();
        Modules::Register<EventsSystemInterface>(&bus);
    }
    // Declared before the scene and so destroyed after it: a component that unsubscribes in its
    // destruction still finds a live bus.
    EventsSystem bus;
    engine::Scene scene;
};

TEST_F(EventComponentsTest, VisibilityShowsAndHidesItsObjectAndAnIdInBothListsEndsHidden) {
    engine::SceneObject& panel = scene.CreateObject("ShopPanel");
    auto visibility = std::make_unique<EventBasedVisibility>();
    // The lists are filled before the component joins the active panel, because subscribing reads
    // them at that moment.
    visibility->showAt = {EventsIds::ShowShop, EventsIds::StartLevel};
    visibility->hideAt = {EventsIds::HideShop, EventsIds::StartLevel};
    panel.AddComponent(std::move(visibility));  // subscribes when created

    bus.InvokeEvent(EventsIds::HideShop);
    EXPECT_FALSE(panel.ActiveSelf());
    bus.InvokeEvent(EventsIds::ShowShop);
    EXPECT_TRUE(panel.ActiveSelf());
    // The show subscriptions are made before the hide ones and handlers run in that order, so
    // hiding has the last word.
    bus.InvokeEvent(EventsIds::StartLevel);  // Show, then Hide
    EXPECT_FALSE(panel.ActiveSelf());
}

// A component on a hidden object gets no creation-time call, so alone it could never hear the
// event that should show it. The Initializer reaches it anyway. A size of 1 after the panel has
// been switched on shows that the later call did not subscribe again.
TEST_F(EventComponentsTest, VisibilityOnAHiddenObjectSubscribesOnceThroughAnInitializer) {
    engine::SceneObject& screens = scene.CreateObject("Screens");
    screens.SetActive(false);
    engine::SceneObject& panel = scene.CreateObject("ShopPanel", &screens);
    panel.SetActive(false);
    // The panel is inactive, so here the list may be filled after the component is added.
    auto* visibility = panel.AddComponent<EventBasedVisibility>();
    visibility->showAt = {EventsIds::ShowShop};
    screens.AddComponent<Initializer>();
    screens.SetActive(true);  // the initializer subscribes it while the panel is still hidden

    panel.SetActive(true);  // its own creation-time call does nothing more
    panel.SetActive(false);
    EXPECT_EQ(bus.Handlers(EventsIds::ShowShop)->Size(), 1u);
    bus.InvokeEvent(EventsIds::ShowShop);
    EXPECT_TRUE(panel.ActiveSelf());
}

TEST_F(EventComponentsTest, VisibilityUnsubscribesWhenDestroyed) {
    engine::SceneObject& panel = scene.CreateObject("ShopPanel");
    auto visibility = std::make_unique<EventBasedVisibility>();
    visibility->showAt = {EventsIds::ShowShop};
    visibility->hideAt = {EventsIds::HideShop};
    panel.AddComponent(std::move(visibility));
    scene.Destroy(panel);
    scene.FlushDestruction();
    // The entries outlive their handlers, so the pointers are not null; empty lists mean no
    // handler still refers to the destroyed panel.
    EXPECT_TRUE(bus.Handlers(EventsIds::ShowShop)->Empty());
    EXPECT_TRUE(bus.Handlers(EventsIds::HideShop)->Empty());
}

// Being created does not subscribe a burst; only Initialize() does. The count goes from 0 to 30,
// and with two subscriptions the last raise adds 2 × 30, making 90.
TEST_F(EventComponentsTest, ParticleBurstEmitsOnEachRaiseOncePerInitialize) {
    engine::SceneObject& effect = scene.CreateObject("Confetti");
    auto* particles = effect.AddComponent<engine::ParticleSystem>();
    auto* burst = effect.AddComponent<OnEventParticleBurst>();
    burst->burstEventId = EventsIds::LevelWon;
    burst->burstParticlesCount = 30;

    bus.InvokeEvent(EventsIds::LevelWon);  // not initialised yet: nothing
    EXPECT_EQ(particles->EmittedCount(), 0);
    burst->Initialize();
    bus.InvokeEvent(EventsIds::LevelWon);
    EXPECT_EQ(particles->EmittedCount(), 30);
    burst->Initialize();  // no guard: a second subscription
    bus.InvokeEvent(EventsIds::LevelWon);
    EXPECT_EQ(particles->EmittedCount(), 90);
}

// A missing ParticleSystem is reported once for the two calls together, and the raise then passes
// without effect.
TEST_F(EventComponentsTest, ParticleBurstWithoutAnEmitterSaysSo) {
    auto* burst = scene.CreateObject("Confetti").AddComponent<OnEventParticleBurst>();
    engine::LogCapture log;
    burst->Initialize();
    bus.InvokeEvent(EventsIds::None);
    EXPECT_THAT(log.Errors(), ElementsAre("Confetti (OnEventParticleBurst): its object has no ParticleSystem; "
                                          "bursts emit nothing"));
}

// The first click adds one "bus.A"; the second adds another and then the haptic, which proves the
// event goes first.
TEST_F(EventComponentsTest, ButtonEventRaisesItsEventThenGivesAHapticWhenThereIsOne) {
    Calls calls;
    Listener listener(calls, "bus");
    bus.AddAction(EventsIds::BuyRegular, engine::Handler::Of<&Listener::A>(&listener));
    engine::SceneObject& object = scene.CreateObject("BuyButton");
    auto* button = object.AddComponent<engine::Button>();
    auto* buttonEvent = object.AddComponent<ButtonEvent>();
    buttonEvent->eventToInvoke = EventsIds::BuyRegular;
    buttonEvent->Initialize();

    button->Click();  // no haptic module: the event alone
    CountingHaptic haptic;
    haptic.calls = &calls;
    // Registered after buttonEvent->Initialize() and still found, so the haptic module is looked
    // up at each click rather than kept from the start.
    Modules::Register<HapticInterface>(&haptic);
    button->Click();
    EXPECT_THAT(calls, ElementsAre("bus.A", "bus.A", "haptic.Selection"));
}

}  // namespace
}  // namespace toolkit
