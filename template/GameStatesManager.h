// GameStatesManager: the data asset of a game's states, its context properties and its
// transitions. A state's id is its place: 0..99 in ReservedStates (Menu 0, InGame 1, Win 2,
// Lose 3, Gallery 10), 100 + i in States (ids from 200 wrap onto the same hundred); -1 is no
// state.
//
//   {"asset": "GameStatesManager", "ReservedStates": ["@states/menu", ...], "States": [...],
//    "PropertiesCollections": ["@states/context"], "TransitionsCollections": ["@states/transitions"]}
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "template/GameContextPropertiesCollection.h"
#include "template/GameState.h"
#include "template/GameStateTransition.h"

#define GAME_TEMPLATE_RESERVED_STATES(X) X(Menu, 0) X(InGame, 1) X(Win, 2) X(Lose, 3) X(Gallery, 10)

namespace game_template {
enum class ReservedStatesIndexes : int32_t { GAME_TEMPLATE_RESERVED_STATES(DOWNRUSH_ENUM_MEMBER) };
}  // namespace game_template

DOWNRUSH_ENUM_TRAITS(game_template, ReservedStatesIndexes, GAME_TEMPLATE_RESERVED_STATES)

namespace game_template {

class GameStatesManager : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(GameStatesManager)
    void Reflect(engine::Reflector& r) override {
        r.Field("ReservedStates", ReservedStates);
        r.Field("States", States);
        r.Field("PropertiesCollections", PropertiesCollections);
        r.Field("TransitionsCollections", TransitionsCollections);
    }

    // The state of `id`, or null.
    GameState* GetState(int32_t id) const;
    GameState* GetState(ReservedStatesIndexes id) const { return GetState(static_cast<int32_t>(id)); }
    // The id of `state`, or -1 when neither list holds it.
    int32_t GetStateIndex(const GameState* state) const;
    // The first automatic transition out of `current` (to another state) whose conditions hold.
    bool CheckTransitions(const GameContextBase& context, const GameState* current, int32_t& outStateId) const;

    std::vector<ReservedGameState*> ReservedStates;
    std::vector<GameState*> States;
    std::vector<GameContextPropertiesCollection*> PropertiesCollections;
    std::vector<const GameStateTransitionsCollection*> TransitionsCollections;
};

}  // namespace game_template
