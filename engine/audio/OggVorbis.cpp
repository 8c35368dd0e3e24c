#include "engine/audio/OggVorbis.h"

#include <climits>
#include <iterator>
#include <memory>

#include "engine/audio/OggPages.h"

// The decoder, compiled into this file alone: only whole files from memory, two channels at most.
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_MAX_CHANNELS 2
#include <stb/stb_vorbis.h>

namespace engine {
namespace {

constexpr int MinSampleRate = 8000;
constexpr int MaxSampleRate = 192000;

std::string DecoderError(int code) {
    switch (code) {
        case VORBIS_outofmem: return "there is not enough memory to decode it";
        case VORBIS_feature_not_supported: return "it uses an old Vorbis feature (floor 0) the game does not decode";
        case VORBIS_too_many_channels: return "it has more than two channels; clips are mono or stereo";
        case VORBIS_unexpected_eof: return "its Vorbis data stops short";
        case VORBIS_invalid_setup: return "its Vorbis set-up is damaged";
        case VORBIS_ogg_skeleton_not_supported: return "it carries an Ogg skeleton stream; a clip holds one Vorbis stream";
        default: return "its Vorbis data is damaged (decoder error " + std::to_string(code) + ")";
    }
}

struct Closer {
    void operator()(stb_vorbis* decoder) const { stb_vorbis_close(decoder); }
};

}  // namespace

std::optional<PcmSound> DecodeOggVorbis(std::span<const uint8_t> bytes, std::string& error) {
    OggStreamFacts facts;
    if (std::string problem = CheckOggStream(bytes, &facts); !problem.empty()) {
        error = std::move(problem);
        return std::nullopt;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "it is too large for a sound";
        return std::nullopt;
    }
    int code = 0;
    const std::unique_ptr<stb_vorbis, Closer> decoder(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr));
    if (!decoder) {
        error = code == VORBIS_bad_packet_type || code == VORBIS_invalid_first_page
                    ? "it holds no Vorbis sound (another kind of Ogg stream?)"
                    : DecoderError(code);
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
    const int channels = info.channels;
    const int rate = static_cast<int>(info.sample_rate);
    if (channels != 1 && channels != 2) {
        error = "it has " + std::to_string(channels) + " channels; clips are mono or stereo";
        return std::nullopt;
    }
    if (rate < MinSampleRate || rate > MaxSampleRate) {
        error = "its sample rate of " + std::to_string(rate) + " Hz is outside " + std::to_string(MinSampleRate) +
                " to " + std::to_string(MaxSampleRate) + " Hz";
        return std::nullopt;
    }
    const int64_t maxFrames = static_cast<int64_t>(MaxOggSeconds) * rate;
    if (facts.lastGranule <= 0 || facts.lastGranule > maxFrames) {
        error = facts.lastGranule <= 0 ? "its end page gives no length"
                                       : "it is longer than the " + std::to_string(MaxOggSeconds) + " s a clip may last";
        return std::nullopt;
    }

    PcmSound sound;
    sound.sampleRate = rate;
    sound.channels = channels;
    sound.samples.reserve(static_cast<size_t>(facts.lastGranule) * static_cast<size_t>(channels));
    short block[4096];
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(decoder.get(), channels, block, static_cast<int>(std::size(block)));
        if (frames <= 0) break;
        const int64_t have = static_cast<int64_t>(sound.samples.size()) / channels;
        if (have + frames > facts.lastGranule) {
            error = "it decodes to more sound than its end page says (" + std::to_string(facts.lastGranule) + " frames)";
            return std::nullopt;
        }
        sound.samples.insert(sound.samples.end(), block, block + static_cast<ptrdiff_t>(frames) * channels);
    }
    if (const int problem = stb_vorbis_get_error(decoder.get()); problem != VORBIS__no_error) {
        error = DecoderError(problem);
        return std::nullopt;
    }
    const int64_t frames = static_cast<int64_t>(sound.samples.size()) / channels;
    if (frames != facts.lastGranule) {
        error = "it decodes to " + std::to_string(frames) + " frames of sound where its end page says " +
                std::to_string(facts.lastGranule) + " (damaged?)";
        return std::nullopt;
    }
    return sound;
}

}  // namespace engine
