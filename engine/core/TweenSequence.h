// TweenSequence: a timeline of callbacks and value tweens placed at times, played once.
//
//   seq = TweenSequence::Create(*this);            // owned by this component
//   seq.InsertCallback(1.0f, [this] { ShowStar(0); })
//      .InsertCallback(1.4f, [this] { ShowStar(1); })
//      .Insert(0.0f, 0.3f, [this](float t) { SetOpacity(t); }, Ease::OutQuad);
//   ...
//   seq.Kill();                                    // pending callbacks never run
//
// Time starts counting in the frame after Create and advances in the routines phase of each
// frame, by scaled time, or by real time after SetUnscaledTime(true) (for screens that must
// not slow down with the game). Each frame, every callback whose time has come runs, in time
// order (ties in insertion order), then every tween that has begun is set to its eased
// progress (exactly 1 at its end). When everything has run, OnComplete's callback runs and
// the sequence is over.
//
// The sequence runs as a routine of its owner, so it ends with the owner's scene object
// (deactivated or destroyed), like any routine; callbacks may then safely capture the owner.
// Killing is safe anywhere, also from inside one of the sequence's own callbacks: nothing of
// it runs afterwards. Insertions after it has started are allowed; a time already past runs
// in the next frame.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ease.h"

namespace engine {

class Component;

class TweenSequence {
public:
    TweenSequence() = default;  // none: every call does nothing, IsActive() is false
    static TweenSequence Create(Component& owner);

    TweenSequence& InsertCallback(float atSeconds, std::function<void()> callback);
    // At the current end of the timeline.
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& AppendInterval(float seconds);
    // `apply` gets the eased progress 0..1 every frame from atSeconds for `seconds`.
    TweenSequence& Insert(float atSeconds, float seconds, std::function<void(float)> apply, Ease ease = Ease::Linear);
    TweenSequence& SetUnscaledTime(bool unscaled);
    TweenSequence& OnComplete(std::function<void()> callback);

    // Stops it for good; nothing more of it runs (OnComplete neither).
    void Kill();
    // Created, and neither complete, killed nor ended with its owner.
    bool IsActive() const;
    // The end of the timeline and the time played so far, in seconds.
    float Duration() const;
    float Elapsed() const;

    struct State;

private:
    explicit TweenSequence(std::shared_ptr<State> state) : state(std::move(state)) {}
    std::shared_ptr<State> state;
};

}  // namespace engine
