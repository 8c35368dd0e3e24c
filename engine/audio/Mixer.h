// Mixer: every voice of the scene and the sum of them. A voice plays one clip at a volume
// and a pitch, once or looping; the mixer moves voices along in one of two ways:
//   Advance(seconds)     the headless way: time passes, nothing is heard
//   Mix(out, rate)       a device's way: the next slice of sound, written to `out`
// Either way a voice that is not looping stops when its clip ends, so IsPlaying() turns
// false when the sound would.
//
// Voices are slots named by VoiceId (index + generation; a stale id reads as a stopped voice
// and changes nothing). Mix allocates nothing. Volume changes glide over a few milliseconds
// and a voice stopped while sounding fades out over about 2 ms (IsPlaying is false at once),
// so neither clicks.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class AudioClip;

struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

class Mixer {
public:
    static constexpr float MinPitch = 0.05f;
    static constexpr float MaxPitch = 4.0f;

    VoiceId CreateVoice();
    void DestroyVoice(VoiceId id);

    // Changing the clip stops the voice. Null leaves it silent.
    void SetClip(VoiceId id, const AudioClip* clip);
    // From the start of the clip; a voice without a clip does nothing.
    void Play(VoiceId id);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    // 0..1 (values outside are clamped).
    void SetVolume(VoiceId id, float volume);
    // Playback speed: 1 is as recorded, 2 an octave up; clamped to MinPitch..MaxPitch.
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    // Seconds into the clip (at the clip's own speed).
    double Position(VoiceId id) const;

    // Moves every playing voice on by `seconds` of real time.
    void Advance(double seconds);
    // Writes the next out.size() / 2 stereo frames (left, right interleaved) at `outputRate`
    // frames a second to `out`: the sum of the voices, softly limited to -1..1.
    void Mix(std::span<float> out, int outputRate);

    // Scales everything (0..1); the player's sound switch lives in the toolkit, not here.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume; }
    size_t PlayingCount() const;
    size_t VoiceCount() const;

private:
    enum class State : uint8_t { Stopped, Playing, Releasing };
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in clip frames
        float volume = 1.0f;
        float gain = 0.0f;      // what is heard now; glides towards volume (0 while releasing)
        float pitch = 1.0f;
        bool loop = false;
        bool used = false;
        State state = State::Stopped;
        uint32_t generation = 0;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    static void MixVoice(Voice& voice, std::span<float> out, int outputRate);

    std::vector<Voice> voices;
    std::vector<uint32_t> freeSlots;
    uint32_t nextGeneration = 1;
    float masterVolume = 1.0f;
};

}  // namespace engine
