/*
 * Ties two member events to a state's callback lists between creation and destruction, with
 * stateRef as the link: it stays null when the lookup failed, and OnDestroy then has nothing to
 * take out.
 */
#include "template/GameStateBinding.h"

#include "engine/core/Log.h"
#include "template/GameManagerBase.h"

namespace game_template {

void GameStateBinding::Awake() {
    GameManagerBase* manager = GameManagerBase::Instance();
    if (!manager || !manager->GetState(StateId, stateRef)) {
        stateRef = nullptr;
        engine::Log::Error("State not found! - probably not added to States Manager");
        engine::Log::Info(DisplayText() + ": no state " + std::to_string(StateId) + "; the binding does nothing");
        return;
    }
    // An event that has no listeners at this moment is not registered, so this binding will not
    // run listeners added to it later.
    if (onStateEnter.HasListeners()) stateRef->RegisterStateEnterEvent(onStateEnter, priority, this);
    if (onStateExit.HasListeners()) stateRef->RegisterStateExitEvent(onStateExit, priority, this);
}

void GameStateBinding::OnDestroy() {
    if (!stateRef) return;
    stateRef->UnregisterStateEnterEvent(onStateEnter);
    stateRef->UnregisterStateExitEvent(onStateExit);
}

}  // namespace game_template
