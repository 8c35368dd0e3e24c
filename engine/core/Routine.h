// Routines: multi-frame behaviour written as C++20 coroutines.
//
//   Routine Blend(float seconds) {
//       co_await WaitSeconds{seconds};
//       co_await NextFrame{};
//   }
//   StartRoutine(Blend(0.5f));   // runs at once up to its first wait
//
// A routine belongs to the component that started it. It ends when that component's scene
// object is deactivated (in the hierarchy) or destroyed, or when stopped; disabling the
// component alone does not stop it. Resume order is start order. After every co_await,
// re-check any Ref you hold: the world may have changed.
//
// | wait               | resumes                                   | time scale 0 (paused) |
// |--------------------|-------------------------------------------|-----------------------|
// | NextFrame          | in the routines phase of the next frame   | still resumes         |
// | WaitSeconds{s}     | once s scaled seconds have passed         | waits                 |
// | WaitRealSeconds{s} | once s unscaled seconds have passed       | still counts          |
// | NextPhysicsStep    | right after the next physics step         | waits (no steps run)  |
// | WaitUntil{f}       | in the first routines phase where f()     | still polls           |
// | co_await Routine   | when the nested routine finishes          | as the nested waits   |
//
// Every wait resumes on a later frame than the one it began in, even a 0 s wait, except a
// nested routine that finishes without waiting (it continues at once).
//
// g++ 12 destroys a lambda written inside a co_await expression twice
// (`co_await WaitUntil{[p] { ... }}` double-frees under the sanitizers): build the wait in a
// local variable first, then co_await it.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;
struct RoutineRecord;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, PhysicsStep, Until, Nested };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;       // scaled or real clock time, seconds
    int64_t afterFrame = 0;   // resume only in a frame later than this one
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;     // the top-level routine this frame runs under
        coro::coroutine_handle<> continuation;  // the routine that awaits this one, if nested
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        // True while the awaiting routine is still inside its co_await, having just started
        // this one: finishing then hands control back there instead of resuming it.
        bool startedInline = false;
        bool finishedInline = false;

        coro::suspend_always initial_suspend() noexcept { return {}; }
        // No symmetric transfer (returning the next handle): on wasm that needs tail calls,
        // which phones' browsers do not all have. A nested routine that ends at once lets its
        // parent's co_await go on without suspending; one that ends later resumes its parent
        // from here, one level deep, and nothing touches this frame after that.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                promise_type& promise = h.promise();
                if (promise.startedInline) {
                    promise.finishedInline = true;
                    return;
                }
                if (auto next = promise.continuation) next.resume();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    explicit operator bool() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine runs it nested, under the same owner, until it finishes.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    void Destroy() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.Done(); }
    bool await_suspend(Handle parent);
    void await_resume();
};
inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

// The awaitable waits. Each records itself on the routine and suspends.
struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
protected:
    static void Suspend(Routine::Handle handle, WaitState wait);
};

struct NextFrame : WaitAwaiterBase {
    void await_suspend(Routine::Handle handle) const;
};
struct WaitSeconds : WaitAwaiterBase {
    float seconds;  // scaled
    explicit WaitSeconds(float seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle handle) const;
};
struct WaitRealSeconds : WaitAwaiterBase {
    float seconds;  // unscaled
    explicit WaitRealSeconds(float seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle handle) const;
};
struct NextPhysicsStep : WaitAwaiterBase {
    void await_suspend(Routine::Handle handle) const;
};
struct WaitUntil : WaitAwaiterBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    void await_suspend(Routine::Handle handle) const;
};

// Identifies a started routine so it can be stopped; zero means none.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
