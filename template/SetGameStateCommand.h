// SetGameStateCommand: switches the game to `stateIndex` when its TriggerSetGameState
// operation is called (by an authored event), or back where it came from (ReturnToPreviousState). SetGameStateButton does it when the button on
// its own scene object is clicked (it listens from when it is created).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"

namespace game_template {

class SetGameStateCommand : public engine::Component {
public:
    DOWNRUSH_TYPE(SetGameStateCommand)
    void Reflect(engine::Reflector& r) override {
        r.Field("stateIndex", stateIndex);
        r.Method<&SetGameStateCommand::TriggerSetGameState>("TriggerSetGameState", this);
        r.Method<&SetGameStateCommand::ReturnToPreviousState>("ReturnToPreviousState", this);
    }
    int32_t StateIndex() const { return stateIndex; }
    void TriggerSetGameState();
    // Back to the state the current one was entered from (a card's close button).
    void ReturnToPreviousState();

    int32_t stateIndex = 0;
};

class SetGameStateButton : public SetGameStateCommand {
public:
    DOWNRUSH_TYPE(SetGameStateButton)
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> button;
};

}  // namespace game_template
