// GameStateBinding: binds two authored events to one game state, run with `priority` when the
// state is entered (onStateEnter) and left (onStateExit). It registers them when created
// (asking for the game manager, which sets it up if nothing did before) and takes out one
// registration of each when destroyed. A state id that names no state is an error in the log,
// once; the binding then does nothing.
//
//   {"type": "GameStateBinding", "StateId": 10, "m_onStateEnter": [{"target": "Garage", "type": "UIBehaviour", "operation": "Show"}]}
#pragma once

#include <cstdint>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace game_template {

class GameState;

class GameStateBinding : public engine::Component {
public:
    DOWNRUSH_TYPE(GameStateBinding)
    void Reflect(engine::Reflector& r) override {
        r.Field("StateId", StateId);
        r.Field("priority", priority, {.tooltip = "-10 first … 10 last; outside that, never"});
        r.Field("m_onStateEnter", onStateEnter);
        r.Field("m_onStateExit", onStateExit);
    }
    void Awake() override;
    void OnDestroy() override;

    int32_t Priority() const { return priority; }
    const engine::AuthoredEvent<>& EnterEvent() const { return onStateEnter; }
    const engine::AuthoredEvent<>& ExitEvent() const { return onStateExit; }
    GameState* BoundState() const { return stateRef; }

    int32_t StateId = 0;
    int32_t priority = 0;
    engine::AuthoredEvent<> onStateEnter;
    engine::AuthoredEvent<> onStateExit;

private:
    GameState* stateRef = nullptr;
};

}  // namespace game_template
