/*
 * Runs a state machine whose states each play a clip. Enabling drops old triggers and enters the
 * first state; after that each Update either enters one new state or moves time on and sets the
 * pose. States are entered only through Enter, which keeps the pointer, name, hash and time in
 * step. `current` points into `states`, so that list must not be changed while a state is playing.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// Both pieces feed one running hash, so "Idle" gives the hash of "Base Layer.Idle". The arithmetic
// is unsigned because FNV relies on wrapping at 32 bits.
int32_t Animator::StateHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    auto mix = [&hash](std::string_view text) {
        for (const char c : text) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 16777619u;
        }
    };
    mix("Base Layer.");
    mix(name);
    return static_cast<int32_t>(hash);
}

const AnimatorStateDef* Animator::FindState(std::string_view name) const {
    for (const AnimatorStateDef& state : states)
        if (state.name == name) return &state;
    return nullptr;
}

void Animator::Enter(const AnimatorStateDef& state) {
    current = &state;
    currentName = state.name;
    currentHash = StateHash(state.name);
    time = 0.0f;
    Sample();
}

void Animator::OnEnable() {
    triggers.clear();
    current = nullptr;
    currentName.clear();
    currentHash = 0;
    const AnimatorStateDef* first = FindState(defaultState);
    if (!first && !states.empty()) first = &states.front();
    if (!first) {
        Log::Error(DisplayText() + ": no states to play");
        return;
    }
    Enter(*first);
}

void Animator::SetTrigger(std::string name) {
    // A trigger set twice is held once, so a single transition uses it up.
    if (!IsTriggerSet(name)) triggers.push_back(std::move(name));
}

void Animator::ResetTrigger(std::string name) { std::erase(triggers, name); }

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

void Animator::Play(std::string name) {
    if (const AnimatorStateDef* state = FindState(name)) Enter(*state);
    else Log::Error(DisplayText() + ": no state \"" + name + "\"");
}

float Animator::CurrentNormalizedTime() const {
    if (!current) return 0.0f;
    const float length = current->clip ? current->clip->Length() : 0.0f;
    // A state with no clip or no length counts as finished, so an untriggered transition with an
    // exitTime up to 1 leaves it on the next Update.
    return length > 0.0f ? time / length : 1.0f;
}

void Animator::Sample() {
    if (!current) return;
    if (binding.Clip() != current->clip) binding.Bind(current->clip, Owner());
    const AnimationClip* clip = current->clip;
    if (!clip) return;
    const float length = clip->Length();
    float t = time;
    // Only the sampled time wraps; `time` runs on so that the normalised time can count rounds. At
    // 2.5 s a 1 s loop is sampled at 0.5.
    if (clip->wrap == ClipWrap::Loop && length > 0.0f) t = std::fmod(time, length);
    else t = std::clamp(time, 0.0f, length);
    binding.Apply(t);
}

void Animator::Update() {
    if (!current) return;
    const AnimatorTransitionDef* taken = nullptr;
    for (const AnimatorTransitionDef& transition : transitions) {
        if (transition.trigger.empty() || !IsTriggerSet(transition.trigger)) continue;
        // A trigger with no transition from the current state is not used up here and waits for a
        // state that has one.
        if (!transition.from.empty() && transition.from != currentName) continue;
        taken = &transition;
        // Used up even when the target state turns out not to exist; the current state then plays
        // on.
        ResetTrigger(transition.trigger);
        break;
    }
    if (!taken) {
        for (const AnimatorTransitionDef& transition : transitions) {
            if (!transition.trigger.empty() || transition.from != currentName) continue;
            // Tested before this frame's time is added: a 0.5 s clip that reached 0.5 last frame
            // gives 1 and leaves now, its end pose already set.
            if (CurrentNormalizedTime() < transition.exitTime) continue;
            taken = &transition;
            break;
        }
    }
    if (taken) {
        if (const AnimatorStateDef* next = FindState(taken->to)) {
            Enter(*next);
            return;
        }
        Log::Error(DisplayText() + ": no state \"" + taken->to + "\" to go to");
    }
    const float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    time += dt * current->speed;
    Sample();
}

}  // namespace engine
