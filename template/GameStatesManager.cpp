/*
 * Turns state ids into states and back, and picks the next state from the transition lists.
 * CheckTransitions converts the current state to its id first, because transitions name their
 * states by id. It only reports the target id; switching is left to the caller.
 */
#include "template/GameStatesManager.h"

namespace game_template {

GameState* GameStatesManager::GetState(int32_t id) const {
    if (id > 99) {
        // Id 203 gives index 3, the same state as 103.
        const auto index = static_cast<size_t>(id % 100);
        return index < States.size() ? States[index] : nullptr;
    }
    if (id < 0 || static_cast<size_t>(id) >= ReservedStates.size()) return nullptr;
    return ReservedStates[static_cast<size_t>(id)];
}

int32_t GameStatesManager::GetStateIndex(const GameState* state) const {
    if (!state) return -1;
    for (size_t i = 0; i < States.size(); ++i)
        if (States[i] == state) return state->GetIdFromIndex(static_cast<int32_t>(i));
    // The id depends on the state's own reserved flag, not on which list held it.
    for (size_t i = 0; i < ReservedStates.size(); ++i)
        if (ReservedStates[i] == state) return state->GetIdFromIndex(static_cast<int32_t>(i));
    return -1;
}

bool GameStatesManager::CheckTransitions(const GameContextBase& context, const GameState* current,
                                         int32_t& outStateId) const {
    outStateId = -1;
    if (!current) return false;
    const int32_t currentId = GetStateIndex(current);
    for (const GameStateTransitionsCollection* collection : TransitionsCollections) {
        if (!collection) continue;
        for (const GameStateTransition& transition : collection->Transitions()) {
            if (!transition.Automatic() || transition.EnterState() != currentId) continue;
            if (!transition.CheckTransition(context)) continue;
            // A transition back into the current state is passed over and the search goes on, in
            // list order.
            if (transition.OutState() == currentId) continue;
            outStateId = transition.OutState();
            return true;
        }
    }
    return false;
}

}  // namespace game_template
