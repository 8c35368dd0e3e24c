/*
 * Carries out the context reset through the current game manager, logging an error when there is
 * none.
 */
#include "template/SerializedAction.h"

#include "engine/core/Log.h"
#include "template/GameManagerBase.h"

namespace game_template {

void ResetContextAction::Invoke() {
    GameManagerBase* manager = GameManagerBase::Instance();
    if (!manager) {
        engine::Log::Error("ResetContextAction " + Id() + ": no game manager in the scene");
        return;
    }
    // Without a states manager there are no property collections to reset from, so the call ends
    // silently.
    if (manager->StatesManager) manager->Context().Reset(manager->StatesManager->PropertiesCollections);
}

}  // namespace game_template
