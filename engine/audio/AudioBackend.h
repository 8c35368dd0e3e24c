// AudioBackend: where the mixer's sound goes. The scene's AudioSystem hands the mixer to its
// backend once a frame, after every frame's updates: the headless backend only lets the
// frame's real time pass; a device backend (the desktop's SdlAudio, later the web's) mixes
// the next slice of sound and queues it. Everything runs on the main thread.
#pragma once

#include <string>

namespace engine {

class Mixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `unscaledSeconds`: the real time of the frame just run (sound does not slow down with
    // the game's time scale).
    virtual void Pump(Mixer& mixer, double unscaledSeconds) = 0;
    // For the start-up log: "headless (no sound)", "pulseaudio, 48000 Hz stereo".
    virtual std::string Describe() const = 0;
};

// No device: every voice advances by the frame's time, so a sound stops playing when it
// would have ended, and headless runs and tests see the same voices a player would hear.
class HeadlessAudio final : public AudioBackend {
public:
    void Pump(Mixer& mixer, double unscaledSeconds) override;
    std::string Describe() const override { return "headless (no sound)"; }
};

}  // namespace engine
