// AudioSource: a voice on a scene object, holding one clip, with volume, pitch and looping.
// Play() starts the clip from its beginning, Stop() silences it, IsPlaying() is true until
// it is stopped or (not looping) its clip ends. The sound moves on after every frame's
// updates (AudioSystem). The voice stops when the component is disabled or its object
// deactivated, and goes away with the component.
//
// Authored: {"type": "AudioSource", "clip": "@audio/coin", "volume": 0.8, "loop": false,
//            "playOnAwake": false}
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace engine {

class AudioSource final : public Component {
public:
    DOWNRUSH_TYPE(AudioSource)
    ~AudioSource() override;

    void Reflect(Reflector& r) override {
        r.Field("clip", clip);
        r.Field("volume", volume, {.tooltip = "0 to 1"});
        r.Field("pitch", pitch, {.tooltip = "playback speed; 1 as recorded, 2 an octave up"});
        r.Field("loop", loop);
        r.Field("playOnAwake", playOnAwake, {.tooltip = "starts playing when the component is created"});
    }
    void Awake() override;
    void OnDisable() override;

    const AudioClip* Clip() const { return clip; }
    // A new clip stops the voice.
    void SetClip(const AudioClip* value);
    float Volume() const { return volume; }
    void SetVolume(float value);
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip.
    double Time() const;

private:
    Mixer* EnsureVoice();

    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    Mixer* mixer = nullptr;  // the scene's, which outlives every component of the scene
    VoiceId voice;
};

}  // namespace engine
