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
        // Left uninitialised so that a later call, once the bus exists, still subscribes.
        engine::Log::Error(DisplayText() + ": no event bus is registered; it cannot subscribe to its events");
        return;
    }
    initialized = true;
    for (EventsIds id : showAt) events->AddAction(id, engine::Handler::Of<&EventBasedVisibility::Show>(this));
    for (EventsIds id : hideAt) events->AddAction(id, engine::Handler::Of<&EventBasedVisibility::Hide>(this));
}

void EventBasedVisibility::OnDestroy() {
    EventsSystemInterface* events = Modules::EventsSystem();
    if (!events) return;
    for (EventsIds id : showAt) events->RemoveAction(id, engine::Handler::Of<&EventBasedVisibility::Show>(this));
    for (EventsIds id : hideAt) events->RemoveAction(id, engine::Handler::Of<&EventBasedVisibility::Hide>(this));
}

void EventBasedVisibility::Show() { Owner().SetActive(true); }
void EventBasedVisibility::Hide() { Owner().SetActive(false); }

}  // namespace toolkit
