/*
 * Gives a scene its mixer and moves the sound on once per frame through the current backend, using
 * unscaled time.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

void HeadlessAudio::Pump(Mixer& mixer, double unscaledSeconds) { mixer.Advance(unscaledSeconds); }

AudioSystem::AudioSystem() : backend(std::make_unique<HeadlessAudio>()) {}
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(Scene& scene) {
    if (AudioSystem* system = scene.GetSystem<AudioSystem>()) return *system;
    return scene.AddSystem<AudioSystem>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> newBackend) {
    backend.reset();
    // The backend is never left null, so Render can use it unchecked.
    backend = newBackend ? std::move(newBackend) : std::make_unique<HeadlessAudio>();
}

void AudioSystem::Render() { backend->Pump(mixer, Time::UnscaledDeltaTime()); }

}  // namespace engine
