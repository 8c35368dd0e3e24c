// GameStateTransition: a way out of one state (`m_enterState`, the state being left) into
// another (`m_outState`). Only automatic ones are ever taken, by the game manager after a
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
        r.Field("m_enterState", m_enterState);
        r.Field("m_outState", m_outState);
        r.Field("m_automatic", m_automatic);
        r.Field("m_serializedConditions", m_serializedConditions);
    }
    int32_t EnterState() const { return m_enterState; }
    int32_t OutState() const { return m_outState; }
    bool Automatic() const { return m_automatic; }
    bool CheckTransition(const GameContextBase& context) const;

    int32_t m_enterState = -1;
    int32_t m_outState = -1;
    bool m_automatic = false;
    std::vector<const Condition*> m_serializedConditions;
    std::vector<std::function<bool(const GameContextBase&)>> m_conditions;
};

class GameStateTransitionsCollection : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(GameStateTransitionsCollection)
    void Reflect(engine::Reflector& r) override { r.Field("m_Transitions", m_Transitions); }
    const std::vector<GameStateTransition>& Transitions() const { return m_Transitions; }

    std::vector<GameStateTransition> m_Transitions;
};

}  // namespace game_template
