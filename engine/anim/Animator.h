// Animator: a small state machine over clips. Each state plays one clip; transitions move
// from one state (or from any, with an empty `from`) to another when a trigger is set, or,
// without a trigger, once the state has played `exitTime` of its clip (1: its end). A trigger
// stays set until a transition uses it (or ResetTrigger). Transitions are instant: the new
// state's clip starts at its first key.
//
//   {"type": "Animator", "defaultState": "Hidden",
//    "states": [{"name": "Hidden", "clip": "@ui/clips/hidden"}, {"name": "Shown", "clip": "@ui/clips/pop"}],
//    "transitions": [{"from": "Hidden", "to": "Shown", "trigger": "Show"}]}
//
// Frame moments: when enabled it enters the default state afresh (triggers cleared); every
// frame (Update) it takes at most one transition (triggered ones first, in authored order,
// then the finished state's), advances the current state by the frame's scaled time (real
// time with `unscaledTime`) and sets its pose. Readers see the current state's identity (a
// hash of its name, as StateHash gives) and its normalised time, which goes past 1 once a
// state that does not loop has finished, and counts the rounds of one that loops.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace engine {

struct AnimatorStateDef {
    std::string name;
    const AnimationClip* clip = nullptr;
    float speed = 1.0f;

    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("clip", clip);
        r.Field("speed", speed);
    }
};

struct AnimatorTransitionDef {
    std::string from;     // "" from any state
    std::string to;
    std::string trigger;  // "" when the state has played exitTime of its clip
    float exitTime = 1.0f;

    void Reflect(Reflector& r) {
        r.Field("from", from);
        r.Field("to", to);
        r.Field("trigger", trigger);
        r.Field("exitTime", exitTime);
    }
};

class Animator : public Component {
public:
    DOWNRUSH_TYPE(Animator)
    void Reflect(Reflector& r) override {
        r.Field("defaultState", defaultState);
        r.Field("states", states);
        r.Field("transitions", transitions);
        r.Field("unscaledTime", unscaledTime, {.tooltip = "advance in real time, whatever the time scale"});
        r.Method<&Animator::SetTrigger>("SetTrigger", this);
        r.Method<&Animator::ResetTrigger>("ResetTrigger", this);
        r.Method<&Animator::Play>("Play", this);
    }
    void OnEnable() override;
    void Update() override;

    // The identity of a state named `name` ("Base Layer." and the name, hashed FNV-1a).
    static int32_t StateHash(std::string_view name);

    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);
    bool IsTriggerSet(std::string_view name) const;
    // Enters the state at once (its clip from the start); an unknown name changes nothing.
    void Play(std::string name);

    const std::string& CurrentStateName() const { return currentName; }
    int32_t CurrentStateHash() const { return currentHash; }
    float CurrentNormalizedTime() const;

    std::string defaultState;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;
    bool unscaledTime = false;

private:
    const AnimatorStateDef* FindState(std::string_view name) const;
    void Enter(const AnimatorStateDef& state);
    void Sample();

    const AnimatorStateDef* current = nullptr;
    std::string currentName;
    int32_t currentHash = 0;
    float time = 0.0f;  // seconds into the current state, unwrapped
    std::vector<std::string> triggers;
    ClipBinding binding;
};

}  // namespace engine
