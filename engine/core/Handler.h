// Handler: a call without arguments or result, bound to a receiver and one of its member
// functions. Two handlers are equal when receiver and operation are equal, so a handler made
// afresh matches one kept earlier:  Handler::Of<&Window::Show>(this).
// A receiver that is an engine Object (component, scene object) is held weakly: once it is
// destroyed the handler does nothing when called.
//
// HandlerList keeps subscription order, allows duplicates, removes the last equal entry and
// calls over a snapshot taken when the call begins (changes during a call apply to later calls).
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// BasicHandler<Args...> is the same with arguments (a virtual axis calls its handlers with
// the new value): BasicHandler<float>::Of<&Listener::OnAxis>(this), called as handler(0.5f).
template <class... Args>
class BasicHandler {
public:
    BasicHandler() = default;

    template <auto Method, class T>
    static BasicHandler Of(T* receiver) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>);
        BasicHandler handler;
        handler.receiver = receiver;
        handler.operation = &OperationTag<Method>;
        handler.invoke = [](void* target, Args... args) { (static_cast<T*>(target)->*Method)(args...); };
        if constexpr (std::is_base_of_v<Object, T>) {
            handler.control = receiver->Control();
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* object = dynamic_cast<Object*>(receiver)) handler.control = object->Control();
        }
        return handler;
    }

    void operator()(Args... args) const {
        if (!invoke) return;
        if (control && !control->object) return;  // receiver destroyed
        invoke(receiver, args...);
    }

    bool operator==(const BasicHandler& other) const {
        return receiver == other.receiver && operation == other.operation;
    }
    explicit operator bool() const { return invoke != nullptr; }
    // False once a weakly held receiver has been destroyed.
    bool IsLive() const { return invoke && (!control || control->object); }

private:
    template <auto Method>
    static inline const char OperationTag = 0;

    void* receiver = nullptr;
    const void* operation = nullptr;
    void (*invoke)(void*, Args...) = nullptr;
    std::shared_ptr<ObjectControl> control;
};

template <class... Args>
class BasicHandlerList {
public:
    using Entry = BasicHandler<Args...>;

    void Add(const Entry& handler) { handlers.push_back(handler); }

    // Removes the last handler equal to `handler`; returns whether one was found.
    bool RemoveLast(const Entry& handler) {
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            if (*it == handler) {
                handlers.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    void Invoke(Args... args) const {
        if (handlers.empty()) return;
        const std::vector<Entry> snapshot = handlers;
        for (const Entry& handler : snapshot) handler(args...);
    }

    const std::vector<Entry>& Entries() const { return handlers; }
    size_t Size() const { return handlers.size(); }
    bool Empty() const { return handlers.empty(); }
    void Clear() { handlers.clear(); }

private:
    std::vector<Entry> handlers;
};

using Handler = BasicHandler<>;
using HandlerList = BasicHandlerList<>;

}  // namespace engine
