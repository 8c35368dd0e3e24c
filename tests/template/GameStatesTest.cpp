// The game states: ids, prioritised callbacks, the manager's switches and automatic
// transitions, bindings, commands, triggers and the context reset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "template/ContextPropertyEventTrigger.h"
#include "template/GameManagerBase.h"
#include "template/GameStateBinding.h"
#include "template/SerializedAction.h"
#include "template/SetGameStateCommand.h"
#include "tests/template/TemplateTestKit.h"

namespace game_template {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Listen;
using testing::Recorder;

// Checks how game states are found by id, entered and left, and how writes to the context can
// switch them. The first two tests work on a states list and a bare state. The rest share a
// fixture where a scene object carries the manager and recorders append to one journal, so the
// order of calls can be compared. Where a test needs automatic transitions, it authors them before
// Build, then drives the manager by direct switches, context writes or frames.
TEST(StateIds, IdsResolveByListAndWrapAndStatesFindTheirIds) {
    testing::StatesFixture f;
    for (int i = 0; i < 3; ++i) f.manager.States.push_back(new GameState);  // ids 101..103
    GameState extra;
    f.manager.States.push_back(&extra);  // index 4: id 104
    EXPECT_EQ(f.manager.GetStateIndex(&extra), 104);
    EXPECT_EQ(f.manager.GetState(104), &extra);
    // Ordinary ids repeat every hundred: 204 falls on index 4 just as 104 does. 105 falls on index
    // 5, past the five states in the list, and gives null rather than wrapping to the first one.
    EXPECT_EQ(f.manager.GetState(204), &extra);
    EXPECT_EQ(f.manager.GetState(105), nullptr);
    EXPECT_EQ(f.manager.GetState(ReservedStatesIndexes::Gallery)->Title, "Gallery");
    EXPECT_EQ(f.manager.GetState(-1), nullptr);
    // The fixture has eleven reserved states, ids 0 to 10, so 11 lies between the reserved ids and
    // the ordinary ones that start at 100.
    EXPECT_EQ(f.manager.GetState(11), nullptr);
    EXPECT_EQ(f.manager.GetStateIndex(&f.State(ReservedStatesIndexes::Lose)), 3);
    GameState stranger;
    EXPECT_EQ(f.manager.GetStateIndex(&stranger), -1);
    EXPECT_EQ(extra.GetIdFromIndex(4), 104);
    EXPECT_EQ(f.State(ReservedStatesIndexes::Win).GetIdFromIndex(2), 2);
    // Indexes 0 and 4 are left out because they are the fixture's Shop and the local `extra`,
    // which were not made with new.
    for (int i = 1; i <= 3; ++i) delete f.manager.States[static_cast<size_t>(i)];
}

// Each method writes the priority it is first registered with, so the journal shows the order of
// the walk. `state` is there for the one that edits the list from inside a callback.
struct Walker {
    std::vector<std::string>* journal;
    GameState* state;
    void Low() { journal->push_back("-3"); }
    void High() { journal->push_back("5"); }
    void Never() { journal->push_back("11"); }
    void AddsAndRemoves() {
        journal->push_back("changer");
        state->RegisterStateEnter(engine::Handler::Of<&Walker::Never>(this), 0);
        state->UnregisterStateEnter(engine::Handler::Of<&Walker::High>(this));
    }
};

TEST(StateCallbacks, RunLowPriorityFirstSkipOutOfRangeAndSurviveChangesDuringTheWalk) {
    std::vector<std::string> journal;
    GameState state;
    Walker w{&journal, &state};
    // Registered as 5, -3, 11, 0, so the expected order can only come from sorting by priority,
    // not from the order of registration.
    state.RegisterStateEnter(engine::Handler::Of<&Walker::High>(&w), 5);
    state.RegisterStateEnter(engine::Handler::Of<&Walker::Low>(&w), -3);
    state.RegisterStateEnter(engine::Handler::Of<&Walker::Never>(&w), 11);
    state.RegisterStateEnter(engine::Handler::Of<&Walker::AddsAndRemoves>(&w), 0);
    state.InvokeStateEnter();
    // The walk goes on over its copy: "5" still runs, the new entry waits for the next walk.
    EXPECT_THAT(journal, ElementsAre("-3", "changer", "5"));
    journal.clear();
    // Without this, the second walk would run the changer again and add a further entry.
    state.UnregisterStateEnter(engine::Handler::Of<&Walker::AddsAndRemoves>(&w));
    state.InvokeStateEnter();
    // A single "11" also shows that the entry registered with priority 11 is still skipped, and
    // the missing "5" that its removal took hold after the first walk.
    EXPECT_THAT(journal, ElementsAre("-3", "11"));  // the 11 added at priority 0 runs now
    state.InvokeStateExit();  // no exit list: nothing
}

class Manager : public ::testing::Test {
protected:
    Manager() {
        holder = &scene.CreateObject("Game");
        recorderObject = &scene.CreateObject("Recorder");
    }
    // Call this before Current() or any use of `manager`, which is null until then. It runs no
    // frame, so the manager it returns has no state yet.
    GameManagerBase& Build() {
        // As content builds it: the field is set before the component wakes and sets itself up.
        holder->SetActive(false);
        manager = holder->AddComponent<GameManagerBase>();
        manager->StatesManager = &f.manager;
        holder->SetActive(true);
        return *manager;
    }
    // Every recorder is a further component on the same object and writes to the same journal, so
    // calls from different events end up in one sequence. The scene owns it.
    Recorder& NewRecorder(std::string name) {
        Recorder* r = recorderObject->AddComponent<Recorder>();
        r->journal = &journal;
        r->name = std::move(name);
        return *r;
    }
    int32_t Current() const { return manager->CurrentGameStateId(); }

    engine::LogCapture log;
    // Declared before the scene and so destroyed after it: the components that point at these
    // states go first.
    testing::StatesFixture f;
    engine::Scene scene;
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* recorderObject = nullptr;
    GameManagerBase* manager = nullptr;
    std::vector<std::string> journal;
};

TEST_F(Manager, TheFirstStateComesOnALaterFrameAndSwitchesNeedNoTransition) {
    GameManagerBase& m = Build();
    EXPECT_EQ(m.CurrentGameState(), nullptr);
    scene.RunFrame(0.02f);
    EXPECT_EQ(Current(), 0);
    m.SetGameState(ReservedStatesIndexes::Lose);  // no Menu → Lose transition authored
    EXPECT_EQ(Current(), 3);
    // Lose (3), then Gallery (10), then back: the previous state is the one left last, not the
    // Menu the manager started in.
    m.SetGameState(ReservedStatesIndexes::Gallery);
    m.ReturnToPreviousState();
    EXPECT_EQ(Current(), 3);
    m.SetGameState(57);  // names no state
    EXPECT_EQ(m.CurrentGameState(), nullptr);
    m.Context().SetValue("Lives", 0);  // no state: no automatic transition
    EXPECT_EQ(m.CurrentGameState(), nullptr);
}

// Lives starts at 3. The first write makes it 2, which is not below 1, so InGame stays. The second
// makes it 0 and all three conditions hold: 1 to 1 is passed over, 1 to 3 is taken, and 1 to 2 is
// not reached. The order of the AddTransition calls therefore decides the result.
TEST_F(Manager, AutomaticTransitionsTakeTheFirstThatHoldsAndPassOverOnesToTheSameState) {
    f.AddTransition(1, 1, CompareOperation::LessThan, 1);  // to itself: passed over
    f.AddTransition(1, 3, CompareOperation::LessThan, 1);  // InGame → Lose when out of lives
    f.AddTransition(1, 2, CompareOperation::LessThan, 1);  // also holds, but comes later
    GameManagerBase& m = Build();
    m.SetGameState(ReservedStatesIndexes::InGame);
    m.Context().AddToInt("Lives", -1);
    EXPECT_EQ(Current(), 1);
    m.Context().AddToInt("Lives", -2);  // 0: switches within this very write
    EXPECT_EQ(Current(), 3);
}

TEST_F(Manager, TransitionsThatKeepSettingEachOtherOffStopWithAnErrorNamingTheStates) {
    // Menu ↔ InGame while Lives > 0, and entering either writes the context again.
    f.AddTransition(0, 1, CompareOperation::MoreThan, 0);
    f.AddTransition(1, 0, CompareOperation::MoreThan, 0);
    // A handler is made from an object and one of its methods, so this carries the manager to the
    // callback. It writes Score, which the conditions do not read, so Lives stays at 3 and both
    // transitions go on holding.
    struct Writer {
        GameManagerBase* manager;
        void Write() { manager->Context().AddToInt("Score", 1); }
    };
    GameManagerBase& m = Build();
    Writer writer{&m};
    f.State(ReservedStatesIndexes::Menu).RegisterStateEnter(engine::Handler::Of<&Writer::Write>(&writer), 0);
    f.State(ReservedStatesIndexes::InGame).RegisterStateEnter(engine::Handler::Of<&Writer::Write>(&writer), 0);
    m.SetGameState(ReservedStatesIndexes::Menu);
    // Score gains one point per entry, so it counts them: the Menu asked for here, plus
    // MaxTransitionDepth automatic switches.
    EXPECT_EQ(m.Context().GetInt("Score"), GameManagerBase::MaxTransitionDepth + 1);
    EXPECT_THAT(log.Errors(), ::testing::Contains(HasSubstr("go round without end (InGame (1) -> Menu (0)")));
}

TEST_F(Manager, AConditionOnAPropertyOfAnotherKindIsAnErrorAndNoTransition) {
    f.AddTransition(0, 1, CompareOperation::LessThan, 1);
    GameManagerBase& m = Build();
    m.SetGameState(0);
    m.Context().SetValue("Lives", std::string("none"));
    // A failed read must not pass for 0: since 0 is less than 1, the state would then be InGame.
    EXPECT_EQ(Current(), 0);
    EXPECT_THAT(log.Errors(), ::testing::Contains(HasSubstr("\"Lives\" holds String, read as Int")));
}

TEST_F(Manager, BindingsRunByPriorityOnEnterAndExitAndLeaveOneRegistrationWhenDestroyed) {
    Build();
    // The object stays inactive until the id, priority and listeners are set, because the binding
    // registers with its state on waking and needs the id and priority by then.
    auto bind = [&](int32_t state, int32_t priority, const std::string& name) {
        engine::SceneObject& object = scene.CreateObject("Binding " + name);
        object.SetActive(false);
        GameStateBinding* binding = object.AddComponent<GameStateBinding>();
        binding->StateId = state;
        binding->priority = priority;
        Listen(binding->onStateEnter, NewRecorder("enter " + name));
        Listen(binding->onStateExit, NewRecorder("exit " + name));
        object.SetActive(true);  // Awake: registers
        return binding;
    };
    bind(10, 5, "five");
    GameStateBinding* low = bind(10, -3, "minus three");
    bind(10, 11, "eleven");
    manager->SetGameState(ReservedStatesIndexes::Gallery);
    manager->SetGameState(ReservedStatesIndexes::Menu);
    // Exits run in the same low to high order as entries, not reversed. The binding with priority
    // 11 is heard on neither.
    EXPECT_THAT(journal, ElementsAre("enter minus three", "enter five", "exit minus three", "exit five"));
    journal.clear();
    scene.Destroy(low->Owner());
    // Destroy only marks the object. The flush carries it out, and with it the removal of the
    // binding's callbacks from Gallery.
    scene.FlushDestruction();
    manager->SetGameState(ReservedStatesIndexes::Gallery);
    EXPECT_THAT(journal, ElementsAre("enter five"));

    // 77 is neither a reserved id nor an ordinary one, so waking finds no state to register with
    // and logs an error.
    bind(77, 0, "nowhere");
    EXPECT_THAT(log.Errors(),
                ::testing::Contains(HasSubstr("State not found! - probably not added to States Manager")));
}

TEST_F(Manager, ACommandSwitchesAndAResetWritesTheDefaultsBack) {
    GameManagerBase& m = Build();
    SetGameStateCommand* command = recorderObject->AddComponent<SetGameStateCommand>();
    command->stateIndex = 100;
    command->TriggerSetGameState();
    EXPECT_EQ(m.CurrentGameState(), &f.shop);
    m.Context().SetValue("Lives", 0);
    // Neither the command above nor this action is handed a manager; each reaches the current one
    // by itself. Lives returns to 3, the default authored in the fixture.
    ResetContextAction reset;
    reset.Invoke();
    EXPECT_EQ(m.Context().GetInt("Lives"), 3);
}

TEST_F(Manager, ATriggerFiresOnTheExpectedValueOrOnEveryWriteAndHandsOnItsInt) {
    GameManagerBase& m = Build();
    // The object is already active here, yet the fields can still be set after adding the
    // component, because a trigger starts listening on its first frame. A write before that frame
    // would go unheard.
    auto make = [&](bool always, const std::string& name) {
        ContextPropertyEventTrigger* trigger = recorderObject->AddComponent<ContextPropertyEventTrigger>();
        trigger->alwaysTriggerOnChange = always;
        trigger->attributeCheck = GameContextPropertyBase("Score", PropertyValueType::Float, "1.0");
        Listen(trigger->onPropertyChange, NewRecorder(name));
        // The last argument picks the listener that takes the value, which journals "name
        // int=value" rather than the name alone.
        Listen(trigger->onPropertyChangeInt, NewRecorder(name + " int"), true);
        return trigger;
    };
    make(false, "on one");
    ContextPropertyEventTrigger* always = make(true, "always");
    scene.RunFrame(0.02f);  // their first frame: they listen
    m.Context().SetValue("Score", 1);  // an Int 1 matches the Float "1.0"
    m.Context().SetValue("Score", 2);
    EXPECT_THAT(journal, ElementsAre("on one", "on one int=1", "always", "always int=1", "always", "always int=2"));
    journal.clear();
    scene.Destroy(*always);
    scene.FlushDestruction();
    // 3 is not the value "on one" waits for, so only the destroyed trigger could have written to
    // the journal.
    m.Context().SetValue("Score", 3);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace game_template
