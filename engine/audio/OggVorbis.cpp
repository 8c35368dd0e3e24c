/*
 * Turns a whole Ogg Vorbis file in memory into 16-bit samples, or into an error text.
 * DecodeOggVorbis works in a fixed order: CheckOggStream, then CheckVorbisHeaders, which takes
 * packets from the stream just checked, then the decoder. The granule position from the first step
 * bounds the length before memory is reserved, stops the decoding loop when it is passed, and must
 * match the frame count at the end. A failure at any step returns no sound, not a part of one.
 */
#include "engine/audio/OggVorbis.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/audio/OggPages.h"

// The decoder, compiled into this file alone: only whole files from memory, two channels at
// most, floats out.
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_INTEGER_CONVERSION
// A file with more channels fails to open with VORBIS_too_many_channels, which DecoderError puts
// into words.
#define STB_VORBIS_MAX_CHANNELS 2
#include <stb/stb_vorbis.h>

namespace engine {
namespace {

// The game's sounds need under 200 KB (their codebooks); a 48 kHz stereo track a few times that.
constexpr int DecoderBytes = 4 << 20;
constexpr int MinSampleRate = 8000;
constexpr int MaxSampleRate = 192000;

std::string DecoderError(int code) {
    switch (code) {
        // The 4 MiB in this text is DecoderBytes written out by hand (4 << 20 is 4194304), so the
        // two must change together.
        case VORBIS_outofmem: return "it needs more memory to decode than a clip may take (4 MiB)";
        case VORBIS_feature_not_supported: return "it uses an old Vorbis feature (floor 0) the game does not decode";
        case VORBIS_too_many_channels: return "it has more than two channels; clips are mono or stereo";
        case VORBIS_unexpected_eof: return "its Vorbis data stops short";
        case VORBIS_invalid_setup: return "its Vorbis set-up is damaged";
        case VORBIS_ogg_skeleton_not_supported: return "it carries an Ogg skeleton stream; a clip holds one Vorbis stream";
        default: return "its Vorbis data is damaged (decoder error " + std::to_string(code) + ")";
    }
}

// NaN is caught first because clamp lets it through and converting it to an integer is undefined.
// Full scale is 32767 both ways: 1.0 gives 32767.5, floored to 32767, and -1.0 gives -32766.5,
// floored to -32767.
int16_t ToSample(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<int16_t>(std::floor(std::clamp(value, -1.0f, 1.0f) * 32767.0f + 0.5f));
}

// Does no bounds check: the caller makes sure that four bytes are there from at on.
uint32_t ReadU32(const std::vector<uint8_t>& packet, size_t at) {
    return static_cast<uint32_t>(packet[at]) | (static_cast<uint32_t>(packet[at + 1]) << 8) |
           (static_cast<uint32_t>(packet[at + 2]) << 16) | (static_cast<uint32_t>(packet[at + 3]) << 24);
}

bool IsHeader(const std::vector<uint8_t>& packet, uint8_t type) {
    return packet.size() >= 7 && packet[0] == type && std::memcmp(packet.data() + 1, "vorbis", 6) == 0;
}

// The identification and comment headers, whose sizes the decoder takes on trust: each
// length in them must fit the packet it is in. (The set-up header it checks itself.)
std::string CheckVorbisHeaders(std::span<const uint8_t> bytes) {
    const std::vector<std::vector<uint8_t>> packets = FirstOggPackets(bytes, 3);
    if (packets.size() < 3) return "it has fewer than the three Vorbis header packets";
    const std::vector<uint8_t>& id = packets[0];
    if (!IsHeader(id, 1)) return "it holds no Vorbis sound (another kind of Ogg stream?)";
    // Thirty bytes in all: the 7 that IsHeader tests, a version that must be 0 right after them,
    // and the framing bit in the last byte.
    if (id.size() != 30 || ReadU32(id, 7) != 0 || (id[29] & 1) == 0) return "its Vorbis identification header is damaged";
    const std::vector<uint8_t>& comments = packets[1];
    if (!IsHeader(comments, 3)) return "its Vorbis comment header is missing";
    size_t at = 7;
    // Compares the length with what is left instead of moving first, so at never passes the
    // packet's end; that in turn keeps the subtraction from going below zero.
    const auto take = [&](size_t length) {
        if (length > comments.size() - at) return false;
        at += length;
        return true;
    };
    if (comments.size() < at + 4) return "its Vorbis comment header is damaged";
    // Steps over the length field and the text it counts together. With a first text of 10 bytes,
    // at goes from 7 to 21, the comment count is read there and the comments start at 25.
    if (!take(4 + static_cast<size_t>(ReadU32(comments, at)))) return "its Vorbis comment header is damaged";
    if (comments.size() < at + 4) return "its Vorbis comment header is damaged";
    const uint32_t count = ReadU32(comments, at);
    at += 4;
    for (uint32_t i = 0; i < count; ++i) {
        if (comments.size() < at + 4 || !take(4 + static_cast<size_t>(ReadU32(comments, at))))
            return "its Vorbis comment header is damaged";
    }
    if (!IsHeader(packets[2], 5)) return "its Vorbis set-up header is missing";
    return {};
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
    if (std::string problem = CheckVorbisHeaders(bytes); !problem.empty()) {
        error = std::move(problem);
        return std::nullopt;
    }
    // The decoder takes the length as an int, so a larger file must stop before the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "it is too large for a sound";
        return std::nullopt;
    }
    // All the decoder's memory comes from here: a damaged set-up asking for more is refused,
    // and nothing it allocates can leak.
    const std::unique_ptr<char[]> arena(new char[DecoderBytes]);
    const stb_vorbis_alloc memory{arena.get(), DecoderBytes};
    int code = 0;
    // Declared after the arena and so destroyed before it: stb_vorbis_close still finds its
    // memory. When opening fails there is no decoder to ask, so the reason comes through code.
    const std::unique_ptr<stb_vorbis, Closer> decoder(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, &memory));
    if (!decoder) {
        error = DecoderError(code);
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
    // With the rate already bounded, this is at most 600 * 192000 = 115200000 frames, which also
    // bounds the reserve below.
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
    // Floats, made 16-bit here: the decoder's own conversion overflows on what damaged data
    // decodes to.
    float block[4096];
    for (;;) {
        // The count returned is per channel: the 4096 floats hold up to 4096 mono or 2048 stereo
        // frames.
        const int frames = stb_vorbis_get_samples_float_interleaved(decoder.get(), channels, block,
                                                                    static_cast<int>(std::size(block)));
        // Zero can mean the end or an error; stb_vorbis_get_error after the loop tells which.
        if (frames <= 0) break;
        const int64_t have = static_cast<int64_t>(sound.samples.size()) / channels;
        // Tested before the block is added, so the samples never outgrow what was reserved.
        if (have + frames > facts.lastGranule) {
            error = "it decodes to more sound than its end page says (" + std::to_string(facts.lastGranule) + " frames)";
            return std::nullopt;
        }
        for (int i = 0; i < frames * channels; ++i) sound.samples.push_back(ToSample(block[i]));
    }
    if (const int problem = stb_vorbis_get_error(decoder.get()); problem != VORBIS__no_error) {
        error = DecoderError(problem);
        return std::nullopt;
    }
    // The loop has already refused too many frames, so a mismatch here means the sound came out
    // short.
    const int64_t frames = static_cast<int64_t>(sound.samples.size()) / channels;
    if (frames != facts.lastGranule) {
        error = "it decodes to " + std::to_string(frames) + " frames of sound where its end page says " +
                std::to_string(facts.lastGranule) + " (damaged?)";
        return std::nullopt;
    }
    return sound;
}

}  // namespace engine
