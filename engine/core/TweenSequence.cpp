/*
 * Plays a timeline from a coroutine that shares one State with the TweenSequence handles. Building
 * calls add entries to that State and push its duration outwards; each frame the coroutine
 * advances the clock, runs due callbacks, updates the begun tweens and then tests for the end. The
 * finished flag links both sides: Kill or the end of the coroutine sets it, the playing loop tests
 * it after each user function it calls, and later insertions are ignored once it is set.
 */
#include "engine/core/TweenSequence.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

// Absorbs the rounding of float frame times, as the routine waits do.
constexpr double TimeSlack = 1e-5;

struct TweenSequence::State {
    struct Callback {
        float at;
        uint64_t order;
        std::function<void()> run;
        bool done = false;
    };
    struct Tween {
        float at;
        float seconds;
        std::function<void(float)> apply;
        Ease ease;
        bool done = false;
    };

    Ref<Component> owner;
    RoutineId routine;
    std::vector<Callback> callbacks;
    std::vector<Tween> tweens;
    std::function<void()> onComplete;
    float duration = 0.0f;
    double elapsed = 0.0;  // double, so sixty frames of 1/60 s make a whole second
    uint64_t nextOrder = 0;
    bool unscaled = false;
    bool finished = false;  // complete or killed

    void Extend(float end) { duration = std::max(duration, end); }

    // Runs the callbacks that are due, earliest first; false when killed meanwhile.
    bool RunDueCallbacks() {
        // Searches afresh after each call, so a callback that inserts another one already due has
        // it run in this same pass, in its proper order.
        for (;;) {
            Callback* next = nullptr;
            for (Callback& callback : callbacks)
                if (!callback.done && callback.at <= elapsed + TimeSlack &&
                    (!next || callback.at < next->at || (callback.at == next->at && callback.order < next->order)))
                    next = &callback;
            if (!next) return true;
            // Marked before it runs, so the next search passes over it.
            next->done = true;
            // Moved out first: the callback may insert more, which can move the list.
            const std::function<void()> run = std::move(next->run);
            if (run) run();
            if (finished) return false;
        }
    }

    bool UpdateTweens() {
        // Goes by index and rereads the size, because apply may insert tweens and move the
        // vector's storage.
        for (size_t i = 0; i < tweens.size(); ++i) {
            if (tweens[i].done || tweens[i].at > elapsed + TimeSlack) continue;
            // The slack lets a tween end on the expected frame: 0.3 s long and 0.299995 s in, it
            // counts as 0.300005 s and is done.
            const double into = elapsed + TimeSlack - tweens[i].at;
            const float progress = tweens[i].seconds > 0.0f ? static_cast<float>(into / tweens[i].seconds) : 1.0f;
            tweens[i].done = progress >= 1.0f;
            // Copied, not moved, because the same function is needed again in the next frame.
            const std::function<void(float)> apply = tweens[i].apply;  // may insert more
            if (apply) apply(Eased(tweens[i].ease, progress));
            if (finished) return false;
        }
        return true;
    }

    // Time alone is not enough: a callback that a tween inserts at a past moment has missed this
    // frame's callback pass, and its unset flag keeps the sequence alive for the next. The entries
    // alone are not enough either, since an appended interval adds only duration.
    bool AllDone() const {
        return elapsed + TimeSlack >= duration && std::all_of(callbacks.begin(), callbacks.end(), [](auto& c) { return c.done; }) &&
               std::all_of(tweens.begin(), tweens.end(), [](auto& t) { return t.done; });
    }
};

namespace {

// Marks the sequence over however its routine ends: completed, killed, or ended with its owner.
struct EndMark {
    std::shared_ptr<TweenSequence::State> state;
    ~EndMark() { state->finished = true; }
};

Routine Play(std::shared_ptr<TweenSequence::State> state) {
    // Lives in the coroutine's frame, so its destructor runs on co_return and also when the
    // suspended coroutine is destroyed.
    const EndMark mark{state};
    for (;;) {
        co_await NextFrame{};
        if (state->finished) co_return;
        state->elapsed += state->unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        if (!state->RunDueCallbacks() || !state->UpdateTweens()) co_return;
        if (state->AllDone()) {
            // Set before the callback, so inside OnComplete the sequence is already inactive and
            // Kill does nothing.
            state->finished = true;
            if (state->onComplete) state->onComplete();
            co_return;
        }
    }
}

}  // namespace

TweenSequence TweenSequence::Create(Component& owner) {
    auto state = std::make_shared<State>();
    state->owner = &owner;
    // An empty timeline has duration 0 and completes on its first tick, so entries have to be
    // added before then.
    state->routine = owner.StartRoutine(Play(state));
    if (!state->routine) state->finished = true;  // an inactive owner runs nothing
    return TweenSequence(std::move(state));
}

TweenSequence& TweenSequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (!state || state->finished) return *this;
    atSeconds = std::max(atSeconds, 0.0f);
    state->callbacks.push_back({atSeconds, state->nextOrder++, std::move(callback)});
    state->Extend(atSeconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    // After a 0.3 s tween at 0 and an interval of 0.5 s this lands at 0.8 s; it adds no length
    // itself.
    return InsertCallback(Duration(), std::move(callback));
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (state && !state->finished) state->Extend(state->duration + std::max(seconds, 0.0f));
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, float seconds, std::function<void(float)> apply, Ease ease) {
    if (!state || state->finished) return *this;
    atSeconds = std::max(atSeconds, 0.0f);
    seconds = std::max(seconds, 0.0f);
    state->tweens.push_back({atSeconds, seconds, std::move(apply), ease});
    state->Extend(atSeconds + seconds);
    return *this;
}

TweenSequence& TweenSequence::SetUnscaledTime(bool unscaled) {
    // Changes only how later frames are counted; the time already played stays.
    if (state) state->unscaled = unscaled;
    return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> callback) {
    if (state) state->onComplete = std::move(callback);
    return *this;
}

void TweenSequence::Kill() {
    if (!state || state->finished) return;
    // The flag comes before StopRoutine, so a Kill from inside a callback is seen as soon as that
    // callback returns.
    state->finished = true;
    if (Component* owner = state->owner.Get()) owner->StopRoutine(state->routine);
}

bool TweenSequence::IsActive() const { return state && !state->finished; }

float TweenSequence::Duration() const { return state ? state->duration : 0.0f; }
float TweenSequence::Elapsed() const { return state ? static_cast<float>(state->elapsed) : 0.0f; }

}  // namespace engine
