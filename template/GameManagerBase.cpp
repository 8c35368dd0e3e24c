/*
 * Runs the game's state machine. Writes through the context arrive at OnContextChanged, which may
 * take a transition; that and direct commands both switch in SetGameStateInternal. State callbacks
 * may write to the context again, so switches can nest, and transitionDepth and transitionChain
 * track the automatic ones still open.
 */
#include "template/GameManagerBase.h"

#include "engine/core/Log.h"
#include "template/ComponentExtensions.h"

namespace game_template {
namespace {

// Names a state for the log: title "Menu" with id 0 gives "Menu (0)". The state's own id replaces
// an empty title, and an id that finds no state is shown as a bare number.
std::string StateText(const GameStatesManager* manager, int32_t id) {
    const GameState* state = manager ? manager->GetState(id) : nullptr;
    if (!state) return std::to_string(id);
    return (state->Title.empty() ? state->Id() : state->Title) + " (" + std::to_string(id) + ")";
}

}  // namespace

void GameManagerBase::Awake() {
    // Found and set up now if nothing asked for it before: the game starts in its first state.
    Instance();
}

void GameManagerBase::OnDestroy() {
    context.OnContextChanged.RemoveLast(engine::BasicHandler<GameContextBase&>::Of<&GameManagerBase::OnContextChanged>(this));
}

void GameManagerBase::Initialize() {
    if (initialized) return;
    // Set before the work below, so a call that comes back here during the setup returns at once.
    initialized = true;
    if (!StatesManager) engine::Log::Error(DisplayText() + ": no StatesManager; the game has no states");
    const std::vector<GameContextPropertiesCollection*> none;
    context.Initialize(StatesManager ? StatesManager->PropertiesCollections : none);
    // Added only after the context is filled, so the announcements made while filling it cannot
    // start a transition.
    context.OnContextChanged.Add(engine::BasicHandler<GameContextBase&>::Of<&GameManagerBase::OnContextChanged>(this));
    // Unless something switched the game before (the scene's first events).
    if (Owner().ActiveInHierarchy())
        Invoke(*this, [this] {
            if (!currentGameState) SetGameState(0);
        }, 0.0f);
}

bool GameManagerBase::GetState(int32_t id, GameState*& state) const {
    state = StatesManager ? StatesManager->GetState(id) : nullptr;
    return state != nullptr;
}

int32_t GameManagerBase::CurrentGameStateId() const {
    return StatesManager ? StatesManager->GetStateIndex(currentGameState) : -1;
}

void GameManagerBase::SetGameState(int32_t id) { SetGameStateInternal(id); }

void GameManagerBase::ReturnToPreviousState() {
    // The return is itself a switch and updates previousGameState: in B entered from A, one call
    // goes to A and a second goes back to B.
    if (!previousGameState || !StatesManager) return;
    SetGameStateInternal(StatesManager->GetStateIndex(previousGameState));
}

void GameManagerBase::SetGameStateInternal(int32_t id) {
    GameState* previous = currentGameState;
    if (previous) previous->InvokeStateExit();
    currentGameState = StatesManager ? StatesManager->GetState(id) : nullptr;
    // Entering the current state again runs its exit and enter callbacks but keeps the old
    // previousGameState, so a later return does not lead to the same state.
    if (currentGameState != previous) previousGameState = previous;
    if (currentGameState) currentGameState->InvokeStateEnter();
    // Comes after the enter callbacks, so a switch made inside one of them is announced before
    // this one.
    OnGamestateChanged.Invoke(previous, currentGameState);
}

void GameManagerBase::OnContextChanged(GameContextBase& changed) {
    if (!StatesManager) return;
    int32_t outStateId = -1;
    try {
        // Conditions may read values by type and throw. Catching that here keeps the exception
        // from passing through the context into whatever code made the write.
        if (!StatesManager->CheckTransitions(changed, currentGameState, outStateId)) return;
    } catch (const ContextTypeError& error) {
        engine::Log::Error(DisplayText() + ": a transition out of " + StateText(StatesManager, CurrentGameStateId()) +
                           " cannot be checked: " + error.what());
        return;
    }
    // Counts only switches still open inside one another: sixteen may be open and the next is
    // refused. Transitions that follow one another without nesting do not add up.
    if (transitionDepth >= MaxTransitionDepth) {
        std::string chain;
        for (const int32_t state : transitionChain) chain += (chain.empty() ? "" : " -> ") + StateText(StatesManager, state);
        engine::Log::Error(DisplayText() + ": automatic transitions go round without end (" + chain +
                           "); stopped before " + StateText(StatesManager, outStateId));
        return;
    }
    ++transitionDepth;
    // Pushed before the switch and popped after it, so the chain in the error reads from the
    // outermost open switch to the innermost.
    transitionChain.push_back(outStateId);
    SetGameStateInternal(outStateId);
    transitionChain.pop_back();
    --transitionDepth;
}

}  // namespace game_template
