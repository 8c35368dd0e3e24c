/*
 * Maps each event id to its handler list, which AddAction extends, RemoveAction shortens and
 * InvokeEvent runs.
 */
#include "toolkit/EventsSystem.h"

#include "engine/core/Log.h"

namespace toolkit {

void EventsSystem::AddAction(EventsIds eventId, const engine::Handler& action) { actions[eventId].Add(action); }

void EventsSystem::RemoveAction(EventsIds eventId, const engine::Handler& action) {
    // Uses find because operator[] would create an entry, and Handlers would then return an empty
    // list instead of null.
    if (auto found = actions.find(eventId); found != actions.end()) found->second.RemoveLast(action);
}

void EventsSystem::InvokeEvent(EventsIds eventId) {
    engine::Log::Info("Event: " + engine::EnumName(eventId));
    // HandlerList::Invoke walks a copy, so handlers may subscribe and unsubscribe freely.
    if (auto found = actions.find(eventId); found != actions.end()) found->second.Invoke();
}

// The pointer stays valid while the bus lives: map nodes do not move, and no entry is erased.
const engine::HandlerList* EventsSystem::Handlers(EventsIds eventId) const {
    const auto found = actions.find(eventId);
    return found == actions.end() ? nullptr : &found->second;
}

}  // namespace toolkit
