#include "engine/platform/web/WebAudio.h"

#include <algorithm>
#include <span>

#include "engine/audio/Mixer.h"
#include "engine/platform/web/WebBrowser.h"

namespace engine {
namespace {
constexpr double MaxSlice = 0.25;  // seconds mixed at most in one frame
constexpr int MaxRate = 96000;
}  // namespace

WebAudio::WebAudio() : buffer(static_cast<size_t>(MaxRate * MaxSlice) * 2) {}

std::string WebAudio::Describe() const {
    return rate > 0 ? "Web Audio, " + std::to_string(rate) + " Hz stereo" : "Web Audio (starts on the first touch)";
}

void WebAudio::Pump(Mixer& mixer, double unscaledSeconds) {
    rate = std::min(downrush_web_audio_rate(), MaxRate);
    if (rate <= 0) {
        silent.Pump(mixer, unscaledSeconds);
        return;
    }
    // The browser's clock, not the frame's, decides how much to mix: the queue stays level.
    const double missingSeconds = Latency - downrush_web_audio_queued();
    const auto frames = std::min(static_cast<size_t>(std::max(0.0, missingSeconds) * rate), buffer.size() / 2);
    if (frames == 0) return;
    const std::span<float> slice(buffer.data(), frames * 2);
    mixer.Mix(slice, rate);
    downrush_web_audio_queue(slice.data(), static_cast<int>(frames));
}

}  // namespace engine
