// EventsSystemInterface: the event bus as gameplay sees it (Modules::EventsSystem()).
// Raises are synchronous, on the raiser's stack, over a snapshot of the handler list.
#pragma once

#include <span>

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

    // The same handler on (or off) every event of a list, in list order: what the components
    // that act on authored lists of events do.
    void AddActions(std::span<const EventsIds> eventIds, const engine::Handler& action) {
        for (EventsIds id : eventIds) AddAction(id, action);
    }
    void RemoveActions(std::span<const EventsIds> eventIds, const engine::Handler& action) {
        for (EventsIds id : eventIds) RemoveAction(id, action);
    }
};

}  // namespace toolkit
