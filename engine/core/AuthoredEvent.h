// AuthoredEvent: an event whose listeners are written in content, not in code. Code fires
// it with Invoke; each listener calls one operation (Operation.h) of its target: a component
// in the same template (or its scene object), or a data asset.
//
//   AuthoredEvent<> onClick;            // Invoke()
//   AuthoredEvent<float> OnAxisChanged; // Invoke(0.5f)
//   r.Field("OnAxisChanged", OnAxisChanged);
//
// A listener either passes its own fixed argument, or calls an operation without one, or
// hands on the event's value to an operation taking that kind. Loading checks all of this
// (docs/content.md, "Events"), and binds listeners to their targets at Instantiate, like
// other references. A listener whose target has been destroyed does nothing. Listeners run
// in authored order, on the caller's stack; they are fixed once loaded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Operation.h"
#include "engine/core/Ref.h"

namespace engine {

class DataAsset;

struct EventListener {
    // The target: a component or scene object (held weakly), or a data asset.
    Ref<Object> object;
    DataAsset* asset = nullptr;
    std::string type;       // the target's type name ("Window"; "SceneObject" for the object itself)
    std::string operation;  // the operation's name ("Show")
    std::optional<ArgumentValue> argument;  // the fixed argument, if one is authored
    OperationRef bound;                     // the operation on the target; empty until bound

    // Whether a call would reach a target.
    bool IsLive() const { return bound && (asset || object); }
};

class AuthoredEventBase {
public:
    // The kind of value Invoke passes (None for AuthoredEvent<>).
    ArgumentKind Argument() const { return argument; }
    bool HasListeners() const { return !listeners.empty(); }
    const std::vector<EventListener>& Listeners() const { return listeners; }
    // For loading.
    std::vector<EventListener>& MutableListeners() { return listeners; }

protected:
    explicit AuthoredEventBase(ArgumentKind argument) : argument(argument) {}

    void InvokeWith(const ArgumentValue& value) const {
        for (const EventListener& listener : listeners) {
            if (!listener.IsLive()) continue;
            if (listener.argument)
                listener.bound(*listener.argument);
            else if (listener.bound.argument == ArgumentKind::None)
                listener.bound(ArgumentValue{});
            else
                listener.bound(value);  // loading matched the operation's kind to the event's
        }
    }

private:
    ArgumentKind argument;
    std::vector<EventListener> listeners;
};

template <class... Args>
class AuthoredEvent;

template <>
class AuthoredEvent<> : public AuthoredEventBase {
public:
    AuthoredEvent() : AuthoredEventBase(ArgumentKind::None) {}
    void Invoke() const { InvokeWith(ArgumentValue{}); }
};

template <class T>
class AuthoredEvent<T> : public AuthoredEventBase {
public:
    AuthoredEvent() : AuthoredEventBase(ArgumentKindOf<T>()) {}
    void Invoke(const T& value) const { InvokeWith(ArgumentValue(std::in_place_type<T>, value)); }
};

}  // namespace engine
