// SdlAudio: sound on the desktop, through SDL2's audio subsystem, which it holds open through
// SdlSubsystem for as long as it lives, whatever else of SDL is running.
//
// It queues sound rather than being called back, so mixing stays on the main thread: after
// every frame's updates Pump tops the device's queue up to about Latency seconds ahead with
// the mixer's next slice. A long frame drains the queue and is heard as a short gap, never as
// old sound repeated.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlSubsystem;

class SdlAudio final : public AudioBackend {
public:
    static constexpr double Latency = 0.06;  // seconds queued ahead of the speaker

    // Null, with `error` saying why, when there is no sound device (none is a normal state:
    // the game then runs silent).
    static std::unique_ptr<SdlAudio> Open(std::string* error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Pump(Mixer& mixer, double unscaledSeconds) override;
    std::string Describe() const override;

    int SampleRate() const { return sampleRate; }
    // Stereo frames waiting in the device's queue.
    int64_t QueuedFrames() const;

private:
    SdlAudio() = default;

    std::unique_ptr<SdlSubsystem> subsystem;
    uint32_t device = 0;
    int sampleRate = 0;
    std::string driver;
    std::vector<float> buffer;  // one slice, reserved once
    bool started = false;
};

}  // namespace engine
