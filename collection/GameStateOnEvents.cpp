/*
 * Subscribes one handler to a whole list of events, so whichever of them is raised causes the same
 * move: back to the previous game state, or on to the state at stateIndex.
 */
#include "collection/GameStateOnEvents.h"

#include "engine/core/Log.h"
#include "template/GameManagerBase.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"

namespace collection {

void GameStateOnEvents::Initialize() {
    if (initialized) return;
    toolkit::EventsSystemInterface* bus = toolkit::Modules::EventsSystem();
    if (!bus) {
        engine::Log::Error(DisplayText() + ": no event bus is registered; it cannot follow its events");
        return;
    }
    // Set only once a bus was found, so a failed Initialize() can be called again later. OnDestroy
    // reads the flag to remove only what was added, using the same events list.
    initialized = true;
    bus->AddActions(events, engine::Handler::Of<&GameStateOnEvents::Switch>(this));
}

void GameStateOnEvents::OnDestroy() {
    toolkit::EventsSystemInterface* bus = toolkit::Modules::EventsSystem();
    if (initialized && bus) bus->RemoveActions(events, engine::Handler::Of<&GameStateOnEvents::Switch>(this));
}

void GameStateOnEvents::Switch() {
    game_template::GameManagerBase* manager = game_template::GameManagerBase::Instance();
    if (!manager) {
        engine::Log::Error(DisplayText() + ": no game manager in the scene");
        return;
    }
    if (returnToPrevious) manager->ReturnToPreviousState();
    else manager->SetGameState(stateIndex);
}

}  // namespace collection
