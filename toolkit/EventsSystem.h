// EventsSystem: the event bus. One handler list per event id, in subscription order; an
// event's entry is made at its first subscription and kept for the life of the bus.
// Every raise logs "Event: <name>". Handlers run at once on the raiser's stack over a
// snapshot, so subscriptions changed during a raise count from the next raise on.
// Errors thrown by a handler are not caught: they end the raise and reach the raiser.
#pragma once

#include <map>

#include "engine/core/Handler.h"
#include "toolkit/EventsSystemInterface.h"

namespace toolkit {

class EventsSystem final : public EventsSystemInterface {
public:
    void AddAction(EventsIds eventId, const engine::Handler& action) override;
    void RemoveAction(EventsIds eventId, const engine::Handler& action) override;
    void InvokeEvent(EventsIds eventId) override;

    // The handlers subscribed to `eventId` now, or null when it never had a subscriber.
    const engine::HandlerList* Handlers(EventsIds eventId) const;

private:
    std::map<EventsIds, engine::HandlerList> actions;
};

}  // namespace toolkit
