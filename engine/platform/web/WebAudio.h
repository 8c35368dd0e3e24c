// WebAudio: sound in the browser, through Web Audio. As on the desktop, the mixer runs on the
// main thread: after every frame's updates Pump tops the browser's queue up to about Latency
// seconds ahead with the mixer's next slice, as short buffers played back to back.
//
// Browsers start sound only inside a user's gesture: until the first touch, click or key (and
// while the page is hidden) there is no running context, and Pump lets the frame's time pass
// as the headless backend does, so voices end when they would have been heard ending.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class WebAudio final : public AudioBackend {
public:
    static constexpr double Latency = 0.08;  // seconds queued ahead of the speaker

    WebAudio();
    void Pump(Mixer& mixer, double unscaledSeconds) override;
    std::string Describe() const override;

private:
    std::vector<float> buffer;  // one slice, reserved once
    HeadlessAudio silent;
    int rate = 0;
};

}  // namespace engine
