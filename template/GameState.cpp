/*
 * Keeps a state's enter and exit callbacks and runs them by priority. Registering appends a
 * Callback in one of two forms, an authored event held by pointer or a handler held by value, and
 * Run tells them apart by whether event is null. Unregistering takes out the first match only.
 */
#include "template/GameState.h"

#include <algorithm>

namespace game_template {
namespace {

void RemoveFirstEvent(std::vector<GameState::Callback>& list, const engine::AuthoredEvent<>& event) {
    // Events are matched by address, so the caller must pass the very object it registered. One
    // registered twice needs two removals.
    const auto it = std::find_if(list.begin(), list.end(), [&](const GameState::Callback& c) { return c.event == &event; });
    if (it != list.end()) list.erase(it);
}

void RemoveFirstHandler(std::vector<GameState::Callback>& list, const engine::Handler& handler) {
    // Entries for authored events carry a default handler; testing event first keeps an empty
    // handler from matching one of them.
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const GameState::Callback& c) { return !c.event && c.handler == handler; });
    if (it != list.end()) list.erase(it);
}

GameState::Callback EventCallback(const engine::AuthoredEvent<>& event, int32_t priority, engine::Object* owner) {
    GameState::Callback callback;
    callback.priority = priority;
    callback.event = &event;
    callback.owner = owner;
    // Remembers that an owner was given, since a null owner later could mean either a destroyed
    // one or none at all.
    callback.hasOwner = owner != nullptr;
    return callback;
}

}  // namespace

void GameState::Callback::Run() const {
    if (event) {
        // Checked before event is touched, because an event that lives in its component is gone
        // with it. An event registered without an owner must be unregistered before it is
        // destroyed.
        if (hasOwner && !owner.Get()) return;  // its component is gone
        event->Invoke();
    } else {
        handler();
    }
}

void GameState::RegisterStateEnterEvent(const engine::AuthoredEvent<>& event, int32_t priority, engine::Object* owner) {
    OnStateEnter.push_back(EventCallback(event, priority, owner));
}
void GameState::UnregisterStateEnterEvent(const engine::AuthoredEvent<>& event) { RemoveFirstEvent(OnStateEnter, event); }
void GameState::RegisterStateExitEvent(const engine::AuthoredEvent<>& event, int32_t priority, engine::Object* owner) {
    OnStateExit.push_back(EventCallback(event, priority, owner));
}
void GameState::UnregisterStateExitEvent(const engine::AuthoredEvent<>& event) { RemoveFirstEvent(OnStateExit, event); }

void GameState::RegisterStateEnter(engine::Handler handler, int32_t priority) {
    OnStateEnter.push_back(Callback{priority, nullptr, std::move(handler), {}, false});
}
void GameState::UnregisterStateEnter(const engine::Handler& handler) { RemoveFirstHandler(OnStateEnter, handler); }
void GameState::RegisterStateExit(engine::Handler handler, int32_t priority) {
    OnStateExit.push_back(Callback{priority, nullptr, std::move(handler), {}, false});
}
void GameState::UnregisterStateExit(const engine::Handler& handler) { RemoveFirstHandler(OnStateExit, handler); }

// As the walk uses a copy, a callback removed meanwhile still runs this time and one added waits
// for the next walk. The owner check in Run happens at call time, so it also covers a component
// destroyed midway.
void GameState::Walk(const std::vector<Callback>& list) {
    if (list.empty()) return;
    // A copy: callbacks may change the list (a binding made or destroyed on entering a state).
    const std::vector<Callback> snapshot = list;
    // Makes one pass per priority, lowest first, and equal priorities keep their order of
    // registration: 1, -1, 1 run as second, first, third. A priority beyond PRIORITY_MARGIN either
    // way is never reached.
    for (int32_t p = -PRIORITY_MARGIN; p <= PRIORITY_MARGIN; ++p)
        for (const Callback& callback : snapshot)
            if (callback.priority == p) callback.Run();
}

}  // namespace game_template
