// EventsSystemInterface: the event bus as gameplay sees it (Modules::EventsSystem()).
// Raises are synchronous, on the raiser's stack, over a snapshot of the handler list.
#pragma once

#include "engine/core/Handler.h"
#include "toolkit/EventsIds.h"
#include "toolkit/Module.h"

namespace toolkit {

class EventsSystemInterface : public Module {
public:
    // Appends; the same handler may be subscribed more than once.
    virtual void AddAction(EventsIds eventId, const engine::Handler& action) = 0;
    // Removes the last equal handler; nothing happens when there is none.
    virtual void RemoveAction(EventsIds eventId, const engine::Handler& action) = 0;
    virtual void InvokeEvent(EventsIds eventId) = 0;
};

}  // namespace toolkit
