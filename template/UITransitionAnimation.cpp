/*
 * Plays one clip on the owner's clip player for both directions and learns of its end by polling.
 * Show and hide both go through PlayAnimation, which stops the previous poll first, so a
 * transition cut short drops its callback. Awake has to run before them, since it looks up the
 * player they use.
 */
#include "template/UITransitionAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "template/ComponentExtensions.h"

namespace game_template {

void UITransitionAnimation::Awake() {
    animation = Owner().GetComponent<engine::Animation>();
    engine::Animation* player = animation.Get();
    if (animationName.empty()) {
        if (player && player->clip) animationName = player->clip->Name();
        playBackwardsForHide = true;
    } else if (engine::AnimationState* state = player ? player->GetState(animationName) : nullptr) {
        initialSpeed = state->clip->speed;
    }
}

void UITransitionAnimation::StartTransitionShow(Callback callback) {
    // Must come before PlayAnimation, which finishes at once without waiting when the object is
    // inactive.
    Owner().SetActive(true);
    PlayAnimation(false, std::move(callback));
}

void UITransitionAnimation::StartTransitionHide(Callback callback) { PlayAnimation(playBackwardsForHide, std::move(callback)); }

void UITransitionAnimation::SnapHidden() {
    StopRoutine(polling);
    polling = {};
    engine::Animation* player = animation.Get();
    engine::AnimationState* state = player ? player->GetState(animationName) : nullptr;
    if (!state) return;
    // Backwards the hide ends at the clip's start, forwards at its end.
    const float keep = state->time;
    state->SetNormalizedTime(playBackwardsForHide ? 0.0f : 1.0f);
    player->Sample(*state);
    // Sample needs the end time only to pose the screen; the state's own time is then put back.
    state->time = keep;
}

void UITransitionAnimation::PlayAnimation(bool backwards, Callback callback) {
    StopRoutine(polling);
    polling = {};
    engine::Animation* player = animation.Get();
    engine::AnimationState* state = player ? player->GetState(animationName) : nullptr;
    if (!state) {
        engine::Log::Error(DisplayText() + ": no clip \"" + animationName + "\" to play");
        if (callback) callback();
        return;
    }
    state->speed = backwards ? -1.0f : initialSpeed;
    // At speed -1 the clip runs from normalized time 1 down to 0; a negative initialSpeed starts
    // at the end too.
    state->SetNormalizedTime(state->speed < 0.0f ? 1.0f : 0.0f);
    player->Play(animationName);
    if (!Owner().ActiveInHierarchy()) {
        // Hidden meanwhile: nothing plays, nothing to wait for.
        if (callback) callback();
        return;
    }
    // Captured by value because the poll outlives this call; a player that has gone counts as
    // finished.
    const engine::Ref<engine::Animation> watched = animation;
    polling = StartPolling(*this, [watched] { return !watched.Get() || !watched.Get()->IsPlaying(); }, std::move(callback));
}

}  // namespace game_template
