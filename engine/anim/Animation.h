// Animation: the clip player. It holds clips (`clips`, and `clip`, the default one) and plays
// one at a time on its scene object and the children the clips' tracks name, forwards or
// backwards (a negative speed), from any normalised time. Each clip has a state — its speed
// and time — kept between plays: Play continues from the state's time, so set the time first
// to start elsewhere. A clip that wraps Once stops at its end (its start, backwards) after
// setting the last pose, and its time goes back to where that direction starts.
//
// Frame moments: every frame (Update) the playing clip advances by the frame's scaled time
// (real time with `unscaledTime`, for screens that must not slow down with the game) and sets
// its pose; Play sets the pose at once. With `playAutomatically` the default clip plays when
// the object is first enabled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace engine {

// One clip's playing state. Transient pointer: valid while its Animation lives.
struct AnimationState {
    const AnimationClip* clip = nullptr;
    float speed = 1.0f;  // 1 forwards at the authored pace, -1 backwards
    float time = 0.0f;   // seconds

    float Length() const { return clip ? clip->Length() : 0.0f; }
    float NormalizedTime() const;
    void SetNormalizedTime(float value) { time = value * Length(); }
};

class Animation : public Component {
public:
    DOWNRUSH_TYPE(Animation)
    void Reflect(Reflector& r) override {
        r.Field("clip", clip);
        r.Field("clips", clips);
        r.Field("playAutomatically", playAutomatically);
        r.Field("unscaledTime", unscaledTime, {.tooltip = "advance in real time, whatever the time scale"});
        r.Method<&Animation::PlayDefault>("Play", this);
        r.Method<&Animation::Stop>("Stop", this);
    }
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The state of the clip named `name` (the default clip for ""), or null.
    AnimationState* GetState(std::string_view name = {});
    // Plays that clip from its state's time; false when there is no such clip.
    bool Play(std::string_view name = {});
    void PlayDefault() { Play(); }
    void Stop() { playing = nullptr; }
    bool IsPlaying() const { return playing != nullptr; }
    // Sets the pose of `state` at its time without playing it.
    void Sample(AnimationState& state);

    const AnimationClip* clip = nullptr;
    std::vector<const AnimationClip*> clips;
    bool playAutomatically = false;
    bool unscaledTime = false;

private:
    void BuildStates();

    std::vector<AnimationState> states;  // the default clip first, then `clips`
    AnimationState* playing = nullptr;
    ClipBinding binding;
    bool autoPlayed = false;
};

}  // namespace engine
