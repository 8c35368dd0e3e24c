// GameManagerBase: owns the game context and the current game state; one per scene, found
// and initialised by the first component that asks for it (InitializableSingleton).
//
// Initialize (once): fills the context from the states manager's property collections,
// starts listening to it, and schedules the first state (id 0) for a later frame, unless a
// switch comes first. Switching
// (SetGameState, from authored commands and buttons, or an automatic transition) runs the
// current state's exit callbacks, makes the new state current, runs its enter callbacks and
// then tells OnGamestateChanged (previous, new). An id that names no state leaves no current
// state. After every change of the context the first automatic transition out of the current
// state whose conditions hold is taken.
//
// Guards the template leaves open: automatic transitions that keep setting each other off
// through the context stop after MaxTransitionDepth nested switches, with an error naming the
// states; a condition that reads a missing property or one of another kind is an error in the
// log and takes no transition. ReturnToPreviousState goes back to the state the current one
// was entered from (a screen closed returns where it was opened).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "template/GameContextBase.h"
#include "template/GameStatesManager.h"
#include "template/Singleton.h"

namespace game_template {

class GameManagerBase : public InitializableSingleton<GameManagerBase> {
public:
    DOWNRUSH_TYPE(GameManagerBase)
    static constexpr int MaxTransitionDepth = 16;

    void Reflect(engine::Reflector& r) override {
        r.Field("StatesManager", StatesManager);
        r.Method<static_cast<void (GameManagerBase::*)(int32_t)>(&GameManagerBase::SetGameState)>("SetGameState", this);
        r.Method<&GameManagerBase::ReturnToPreviousState>("ReturnToPreviousState", this);
    }
    void Awake() override;
    void OnDestroy() override;

    void Initialize() override;
    virtual void SetGameState(int32_t id);
    virtual void SetGameState(ReservedStatesIndexes id) { SetGameState(static_cast<int32_t>(id)); }
    void ReturnToPreviousState();
    bool GetState(int32_t id, GameState*& state) const;

    GameContextBase& Context() { return context; }
    GameState* CurrentGameState() const { return currentGameState; }
    GameState* PreviousGameState() const { return previousGameState; }
    // The current state's id, or -1.
    int32_t CurrentGameStateId() const;
    bool IsInitialized() const { return initialized; }

    engine::BasicHandlerList<GameState*, GameState*> OnGamestateChanged;

    GameStatesManager* StatesManager = nullptr;

private:
    void SetGameStateInternal(int32_t id);
    void OnContextChanged(GameContextBase& changed);

    GameContextBase context;
    GameState* currentGameState = nullptr;
    GameState* previousGameState = nullptr;
    bool initialized = false;
    int transitionDepth = 0;
    std::vector<int32_t> transitionChain;  // the states entered by nested automatic transitions
};

}  // namespace game_template
