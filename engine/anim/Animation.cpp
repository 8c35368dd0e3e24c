/*
 * Plays one clip at a time over an object hierarchy. Play looks up the clip's state, sets its pose
 * at once and keeps a pointer to that state, which Update then advances and samples every frame
 * until a Once clip ends or the pointer is cleared. The binding is shared by the clips and tied
 * again when a different one is sampled.
 */
#include "engine/anim/Animation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

float AnimationState::NormalizedTime() const {
    const float length = Length();
    // A clip of no length counts as finished: 1 forwards, 0 backwards.
    return length > 0.0f ? time / length : (speed < 0.0f ? 0.0f : 1.0f);
}

void Animation::BuildStates() {
    // Filled only once, because `playing` and the pointers GetState returns point into this vector
    // and growing it could leave them dangling.
    if (!states.empty()) return;
    if (clip) states.push_back(AnimationState{clip, clip->speed, 0.0f});
    for (const AnimationClip* c : clips) {
        if (!c || c == clip) continue;
        states.push_back(AnimationState{c, c->speed, 0.0f});
    }
}

void Animation::Awake() { BuildStates(); }

void Animation::OnEnable() {
    if (!playAutomatically || autoPlayed) return;
    autoPlayed = true;
    Play();
}

AnimationState* Animation::GetState(std::string_view name) {
    BuildStates();
    if (name.empty()) {
        for (AnimationState& state : states)
            if (state.clip == clip) return &state;
        return nullptr;
    }
    for (AnimationState& state : states)
        if (state.clip->Name() == name) return &state;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = GetState(name);
    if (!state) return false;
    playing = state;
    Sample(*state);
    return true;
}

void Animation::Sample(AnimationState& state) {
    if (binding.Clip() != state.clip) binding.Bind(state.clip, Owner());
    binding.Apply(state.time);
}

void Animation::Update() {
    AnimationState* state = playing;
    if (!state) return;
    const float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const float length = state->Length();
    state->time += dt * state->speed;
    // Without the length test the loops below would never end on a clip of no length.
    if (state->clip->wrap == ClipWrap::Loop && length > 0.0f) {
        while (state->time >= length) state->time -= length;
        while (state->time < 0.0f) state->time += length;
        Sample(*state);
        return;
    }
    const bool ended = state->speed >= 0.0f ? state->time >= length : state->time <= 0.0f;
    if (!ended) {
        Sample(*state);
        return;
    }
    state->time = state->speed >= 0.0f ? length : 0.0f;
    Sample(*state);
    // Rewound after the pose is set: the object keeps its last pose, while the next Play in this
    // direction runs the whole clip. A 0.5 s clip played backwards ends posed at 0 with its time
    // at 0.5.
    state->time = state->speed >= 0.0f ? 0.0f : length;
    playing = nullptr;
}

}  // namespace engine
