// AudioClip: one sound as 16-bit PCM, mono or stereo, at its own sample rate. Content names
// an Ogg Vorbis file (or a 16-bit PCM WAV) beside it, relative to the file the clip is written
// in, decoded whole when the content loads:
//   content/audio/coin.json: {"asset": "AudioClip", "file": "coin.ogg"}
// and code can make one from samples. A clip never changes once loaded; voices read it while
// they play, so it must outlive them (content clips live as long as their library).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/audio/Wav.h"

namespace engine {

class AudioClip final : public DataAsset {
public:
    DOWNRUSH_TYPE(AudioClip)

    AudioClip() = default;
    // A clip made in code; `samples` holds frames × channels values, interleaved.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    void Reflect(Reflector& r) override {
        r.Field("file", file, {.tooltip = "an Ogg Vorbis (or 16-bit PCM WAV) file, relative to this content file"});
        r.Field("name", name, {.tooltip = "the name sounds are played by; the file's name without .ogg or .wav when empty"});
    }
    std::vector<AssetFileProblem> ReadFiles(std::string_view contentFile) override;

    // Loads the sound at `path`; false with `error` naming the file when it cannot be used.
    bool LoadFile(const std::string& path, std::string& error);

    // The name given, else the file's name without its folder and ".ogg" or ".wav".
    std::string Name() const;
    int SampleRate() const { return sound.sampleRate; }
    int Channels() const { return sound.channels; }
    int64_t FrameCount() const {
        return sound.channels > 0 ? static_cast<int64_t>(sound.samples.size()) / sound.channels : 0;
    }
    double LengthSeconds() const {
        return sound.sampleRate > 0 ? static_cast<double>(FrameCount()) / sound.sampleRate : 0.0;
    }
    std::span<const int16_t> Samples() const { return sound.samples; }

    std::string file;
    std::string name;

private:
    PcmSound sound;
};

}  // namespace engine
