// AudioSystem: the scene's sound — the mixer holding one voice per AudioSource, and the
// backend it plays through. It acts after every frame's updates (the scene's render moment):
// the backend moves the voices on by the frame (see AudioBackend). A scene gets one, with the
// headless backend, the first time anything asks (AudioSystem::Of); the desktop app then
// gives it a device backend.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Scene;

class AudioSystem final : public SceneSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The scene's audio system, added on first use.
    static AudioSystem& Of(Scene& scene);

    Mixer& GetMixer() { return mixer; }
    AudioBackend& Backend() { return *backend; }
    // Null goes back to the headless backend. The old backend is closed first.
    void SetBackend(std::unique_ptr<AudioBackend> newBackend);

    void Render() override;

private:
    Mixer mixer;
    std::unique_ptr<AudioBackend> backend;
};

}  // namespace engine
