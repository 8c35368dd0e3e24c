/*
 * Keeps the authored settings in its own fields and mirrors them to one voice in the scene's
 * mixer. EnsureVoice creates that voice on first need and copies every setting into it; later
 * changes go through the setters. Stop and the queries create no voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

AudioSource::~AudioSource() {
    // Frees the voice at once, without the fade that Stop gives.
    if (mixer) mixer->DestroyVoice(voice);
}

Mixer* AudioSource::EnsureVoice() {
    if (!mixer) {
        mixer = &AudioSystem::Of(GetScene()).GetMixer();
        voice = mixer->CreateVoice();
        mixer->SetClip(voice, clip);
        mixer->SetVolume(voice, volume);
        mixer->SetPitch(voice, pitch);
        mixer->SetLoop(voice, loop);
    }
    return mixer;
}

void AudioSource::Awake() {
    EnsureVoice();
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (mixer) mixer->Stop(voice);
}

// The setters store the field first, so a voice created by EnsureVoice at this moment already
// starts with the new value.
void AudioSource::SetClip(const AudioClip* value) {
    clip = value;
    EnsureVoice()->SetClip(voice, clip);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    EnsureVoice()->SetVolume(voice, volume);
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    EnsureVoice()->SetPitch(voice, pitch);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    EnsureVoice()->SetLoop(voice, loop);
}

void AudioSource::Play() {
    // OnDisable stops the voice only once, so a sound started while disabled would go on playing.
    if (!IsActiveAndEnabled()) {
        Log::Error(DisplayText() + ": cannot play while disabled or inactive");
        return;
    }
    if (!clip) {
        Log::Error(DisplayText() + ": has no clip to play");
        return;
    }
    EnsureVoice()->Play(voice);
}

void AudioSource::Stop() {
    if (mixer) mixer->Stop(voice);
}

bool AudioSource::IsPlaying() const { return mixer && mixer->IsPlaying(voice); }

double AudioSource::Time() const { return mixer ? mixer->Position(voice) : 0.0; }

}  // namespace engine
