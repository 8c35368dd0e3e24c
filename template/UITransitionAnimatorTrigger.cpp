/*
 * Fires an animator trigger and watches, frame by frame, for the resulting state to play out. Show
 * and hide differ only in the trigger handed to Fire, which stops the previous watch first, so a
 * replaced transition drops its callback.
 */
#include "template/UITransitionAnimatorTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game_template {

void UITransitionAnimatorTrigger::Awake() { animator = Owner().GetComponent<engine::Animator>(); }

void UITransitionAnimatorTrigger::StartTransitionShow(Callback callback) { Fire(triggerNameShow, std::move(callback)); }
void UITransitionAnimatorTrigger::StartTransitionHide(Callback callback) { Fire(triggerNameHide, std::move(callback)); }

void UITransitionAnimatorTrigger::Fire(const std::string& trigger, Callback callback) {
    StopRoutine(watching);
    watching = {};
    engine::Animator* target = animator.Get();
    if (!target || !Owner().ActiveInHierarchy()) {
        if (!target) engine::Log::Error(DisplayText() + ": no Animator on its object");
        if (callback) callback();
        return;
    }
    // Read before the trigger is set, so that Watch can tell the old state from the one that
    // follows.
    const int32_t startHash = target->CurrentStateHash();
    target->SetTrigger(trigger);
    watching = StartRoutine(Watch(startHash, trigger, std::move(callback)));
}

// Takes its strings and callback by value, as the coroutine runs on after Fire has returned.
engine::Routine UITransitionAnimatorTrigger::Watch(int32_t startHash, std::string trigger, Callback callback) {
    const double giveUpAt = engine::Time::UnscaledTime() + maxWaitSeconds;
    bool left = false, finished = false;
    while (engine::Time::UnscaledTime() < giveUpAt) {
        co_await engine::NextFrame{};
        const engine::Animator* target = animator.Get();
        if (!target) break;
        // Stays true once set. Without it, a start state already at time 1 would end the
        // transition before the trigger took effect.
        if (!left) left = target->CurrentStateHash() != startHash;
        if (left && target->CurrentNormalizedTime() >= 1.0f) {
            finished = true;
            break;
        }
    }
    if (!finished)
        engine::Log::Error(DisplayText() + ": the animator did not play through after \"" + trigger + "\" within " +
                           std::to_string(maxWaitSeconds) + " s; the transition ends anyway");
    if (callback) callback();
}

}  // namespace game_template
