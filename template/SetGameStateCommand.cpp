/*
 * Forwards state changes to the game manager, which is looked up on each call instead of being
 * kept. The button variant adds no switching code: it hooks the inherited TriggerSetGameState to a
 * click in Awake and unhooks it in OnDestroy.
 */
#include "template/SetGameStateCommand.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "template/GameManagerBase.h"

namespace game_template {

void SetGameStateCommand::TriggerSetGameState() {
    if (GameManagerBase* manager = GameManagerBase::Instance()) manager->SetGameState(stateIndex);
    else engine::Log::Error(DisplayText() + ": no game manager in the scene");
}

void SetGameStateCommand::ReturnToPreviousState() {
    if (GameManagerBase* manager = GameManagerBase::Instance()) manager->ReturnToPreviousState();
    else engine::Log::Error(DisplayText() + ": no game manager in the scene");
}

void SetGameStateButton::Awake() {
    button = Owner().GetComponent<engine::Button>();
    // The handler is built on a base class member, so the pointer is cast to that base; OnDestroy
    // builds it the same way to name the same listener.
    if (engine::Button* target = button.Get())
        target->AddClickListener(engine::Handler::Of<&SetGameStateCommand::TriggerSetGameState>(
            static_cast<SetGameStateCommand*>(this)));
    else engine::Log::Error(DisplayText() + ": no Button on its object");
}

void SetGameStateButton::OnDestroy() {
    // Empty when Awake found no button or the button has already been destroyed.
    if (engine::Button* target = button.Get())
        target->RemoveClickListener(engine::Handler::Of<&SetGameStateCommand::TriggerSetGameState>(
            static_cast<SetGameStateCommand*>(this)));
}

}  // namespace game_template
