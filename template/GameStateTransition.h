// GameStateTransition: a way out of one state (`enterState`, the state being left) into
// another (`outState`). Only automatic ones are ever taken, by the game manager after a
// change of the context, when every condition holds: code-supplied predicates first, then
// the authored conditions, stopping at the first false (both lists empty: it holds).
// GameStateTransitionsCollection is the data asset that lists them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "template/Condition.h"

namespace game_template {

class GameContextBase;

class GameStateTransition {
public:
    void Reflect(engine::Reflector& r) {
        r.Field("m_enterState", enterState);
        r.Field("m_outState", outState);
        r.Field("m_automatic", automatic);
        r.Field("m_serializedConditions", serializedConditions);
    }
    int32_t EnterState() const { return enterState; }
    int32_t OutState() const { return outState; }
    bool Automatic() const { return automatic; }
    bool CheckTransition(const GameContextBase& context) const;

    int32_t enterState = -1;
    int32_t outState = -1;
    bool automatic = false;
    std::vector<const Condition*> serializedConditions;
    std::vector<std::function<bool(const GameContextBase&)>> conditions;
};

class GameStateTransitionsCollection : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(GameStateTransitionsCollection)
    void Reflect(engine::Reflector& r) override { r.Field("m_Transitions", transitions); }
    const std::vector<GameStateTransition>& Transitions() const { return transitions; }

    std::vector<GameStateTransition> transitions;
};

}  // namespace game_template
