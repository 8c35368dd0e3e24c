/*
 * Ties the owner's active state to events: Initialize puts Show and Hide on the bus, raises call
 * them, and OnDestroy takes them off.
 */
#include "toolkit/EventBasedVisibility.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"

namespace toolkit {

void EventBasedVisibility::Initialize() {
    if (initialized) return;
    EventsSystemInterface* events = Modules::EventsSystem();
    if (!events) {
        engine::Log::Error(DisplayText() + ": no event bus is registered; it cannot show or hide on its events");
        return;
    }
    // Set only once a bus is found, so OnDestroy never removes handlers that were not added.
    initialized = true;
    events->AddActions(showAt, engine::Handler::Of<&EventBasedVisibility::Show>(this));
    events->AddActions(hideAt, engine::Handler::Of<&EventBasedVisibility::Hide>(this));
}

void EventBasedVisibility::OnDestroy() {
    if (!initialized) return;
    EventsSystemInterface& events = Modules::EventsOrNone();
    // Both lists must still hold the ids used in Initialize; an id dropped since would leave a
    // handler bound to a destroyed component.
    events.RemoveActions(showAt, engine::Handler::Of<&EventBasedVisibility::Show>(this));
    events.RemoveActions(hideAt, engine::Handler::Of<&EventBasedVisibility::Hide>(this));
}

void EventBasedVisibility::Show() { Owner().SetActive(true); }
void EventBasedVisibility::Hide() { Owner().SetActive(false); }

}  // namespace toolkit
