/*
 * Holds voices in reusable slots and plays them as interleaved stereo floats. A voice goes from
 * Stopped to Playing, then back directly when its clip ends, or through Releasing when it is
 * stopped. Time moves in one of two ways: Advance only shifts positions, while Mix shifts them as
 * it writes sound. Using both for the same stretch of time would move the voices twice.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// The most a voice's gain moves in one output frame: 0 to 1 in 96 frames, 2 ms at 48 kHz.
constexpr float GainStep = 1.0f / 96.0f;
// Sums above this are bent smoothly towards 1 instead of clipping.
constexpr float LimiterKnee = 0.8f;

// Leaves small sums untouched and bends the rest with tanh, keeping the sign: 1.0 gives over = 1
// and comes out near 0.95.
float Limit(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= LimiterKnee) return x;
    const float over = (magnitude - LimiterKnee) / (1.0f - LimiterKnee);
    const float bent = LimiterKnee + (1.0f - LimiterKnee) * std::tanh(over);
    return x < 0.0f ? -bent : bent;
}

// NaN and both infinities become 0, because std::clamp would let NaN through into the mix.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

VoiceId Mixer::CreateVoice() {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(voices.size());
        voices.emplace_back();
    }
    Voice& voice = voices[index];
    voice = Voice{};
    voice.used = true;
    // A fresh generation per use makes ids from the slot's earlier owner fail in Find.
    voice.generation = nextGeneration++;
    if (nextGeneration == 0) nextGeneration = 1;
    return VoiceId{index, voice.generation};
}

void Mixer::DestroyVoice(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice) return;
    *voice = Voice{};
    // Find rejects a second destroy of the same id, so a slot cannot enter the free list twice.
    freeSlots.push_back(id.index);
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    if (!id || id.index >= voices.size()) return nullptr;
    Voice& voice = voices[id.index];
    return voice.used && voice.generation == id.generation ? &voice : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

void Mixer::SetClip(VoiceId id, const AudioClip* clip) {
    Voice* voice = Find(id);
    // Setting the same clip again does not interrupt it. A different clip cuts off without a fade,
    // since the old position may lie beyond the new clip's end.
    if (!voice || voice->clip == clip) return;
    voice->clip = clip;
    voice->state = State::Stopped;
    voice->gain = 0.0f;
    voice->position = 0.0;
}

void Mixer::Play(VoiceId id) {
    Voice* voice = Find(id);
    // Empty clips are refused here; Advance and MixVoice rely on a length above zero for fmod and
    // for reading samples.
    if (!voice || !voice->clip || voice->clip->FrameCount() == 0) return;
    voice->position = 0.0;
    voice->state = State::Playing;
    voice->gain = voice->volume;  // a clip starts with its own attack
}

void Mixer::Stop(VoiceId id) {
    Voice* voice = Find(id);
    // IsPlaying turns false at once, while the voice stays audible until MixVoice has faded it
    // out.
    if (voice && voice->state == State::Playing) voice->state = State::Releasing;
}

bool Mixer::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice && voice->state == State::Playing;
}

void Mixer::SetVolume(VoiceId id, float volume) {
    if (Voice* voice = Find(id)) voice->volume = Clamp01(volume);
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    if (Voice* voice = Find(id)) voice->pitch = std::isfinite(pitch) ? std::clamp(pitch, MinPitch, MaxPitch) : 1.0f;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* voice = Find(id)) voice->loop = loop;
}

double Mixer::Position(VoiceId id) const {
    const Voice* voice = Find(id);
    if (!voice || !voice->clip || voice->clip->SampleRate() <= 0) return 0.0;
    return voice->position / voice->clip->SampleRate();
}

void Mixer::SetMasterVolume(float volume) { masterVolume = Clamp01(volume); }

size_t Mixer::PlayingCount() const {
    return static_cast<size_t>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.used && v.state == State::Playing; }));
}

size_t Mixer::VoiceCount() const { return voices.size() - freeSlots.size(); }

void Mixer::Advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0.0)) return;
    for (Voice& voice : voices) {
        if (!voice.used || voice.state == State::Stopped) continue;
        // No samples are produced here, so there is no fade to run and the release ends in one
        // call.
        if (voice.state == State::Releasing) {
            voice.state = State::Stopped;
            continue;
        }
        const auto length = static_cast<double>(voice.clip->FrameCount());
        // Position counts clip frames: half a second of a 48000 Hz clip at pitch 2 moves it 48000
        // frames.
        voice.position += seconds * voice.clip->SampleRate() * voice.pitch;
        if (voice.position < length) continue;
        if (voice.loop) {
            // One call may span several loops, so the remainder is taken: in a 100-frame clip,
            // position 250 becomes 50.
            voice.position = std::fmod(voice.position, length);
        } else {
            // Resting at the length makes Position report the full clip time after the end.
            voice.position = length;
            voice.state = State::Stopped;
        }
    }
}

void Mixer::Mix(std::span<float> out, int outputRate) {
    if (outputRate <= 0) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    std::fill(out.begin(), out.end(), 0.0f);
    const size_t frames = out.size() / 2;
    for (Voice& voice : voices)
        if (voice.used && voice.state != State::Stopped) MixVoice(voice, out.first(frames * 2), outputRate);
    // The limiter runs on the finished sum, after all voices are added, since only the total can
    // exceed the range.
    for (float& sample : out) sample = Limit(sample * masterVolume);
}

// Linear interpolation between neighbouring clip frames; mono clips go to both sides.
void Mixer::MixVoice(Voice& voice, std::span<float> out, int outputRate) {
    const AudioClip& clip = *voice.clip;
    const std::span<const int16_t> samples = clip.Samples();
    const int channels = clip.Channels();
    const int64_t length = clip.FrameCount();
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz output steps by 0.5,
    // so every second frame is interpolated.
    const double step = static_cast<double>(clip.SampleRate()) * voice.pitch / outputRate;
    constexpr float Scale = 1.0f / 32768.0f;
    const size_t frames = out.size() / 2;

    for (size_t f = 0; f < frames; ++f) {
        const float target = voice.state == State::Playing ? voice.volume : 0.0f;
        // Small steps avoid clicks on volume changes and stops: a release from gain 0.5 takes 48
        // output frames.
        voice.gain += std::clamp(target - voice.gain, -GainStep, GainStep);
        if (voice.state == State::Releasing && voice.gain <= 0.0f) {
            voice.state = State::Stopped;
            return;
        }
        const auto index = static_cast<int64_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
        int64_t next = index + 1;
        // A looping clip blends its last frame into its first; otherwise -1 marks silence after
        // the end.
        if (next >= length) next = voice.loop ? 0 : -1;
        for (int side = 0; side < 2; ++side) {
            const int channel = channels == 2 ? side : 0;
            // Samples are interleaved: the right side of stereo frame 3 is at 3 * 2 + 1 = 7. The
            // index is in range because position is brought back below the length, or the voice
            // stopped, after every step.
            const float a = samples[static_cast<size_t>(index * channels + channel)] * Scale;
            const float b = next >= 0 ? samples[static_cast<size_t>(next * channels + channel)] * Scale : 0.0f;
            out[2 * f + static_cast<size_t>(side)] += (a + (b - a) * fraction) * voice.gain;
        }
        voice.position += step;
        if (voice.position >= static_cast<double>(length)) {
            if (voice.loop) {
                voice.position = std::fmod(voice.position, static_cast<double>(length));
            } else {
                voice.position = static_cast<double>(length);
                voice.state = State::Stopped;
                return;
            }
        }
    }
}

}  // namespace engine
