// WAV files of 16-bit PCM, which clips read too (the game's own sounds are Ogg Vorbis,
// OggVorbis.h). Reading checks every size against the bytes really there, so a damaged or
// truncated file is an error, never a crash or a read past the end; writing gives the plain
// 44-byte-header form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PcmSound {
    int sampleRate = 0;             // frames per second
    int channels = 0;               // 1 (mono) or 2 (stereo, interleaved left, right)
    std::vector<int16_t> samples;   // frames × channels
};

// Accepts format 1 (PCM) or WAVE_FORMAT_EXTENSIBLE with the PCM sub-format, 16 bits, one or two
// channels, 8000 to 192000 Hz; other chunks are skipped. On failure returns nothing and sets
// `error` to what is wrong ("no \"fmt \" chunk before the sound data").
std::optional<PcmSound> ParseWav(std::span<const uint8_t> bytes, std::string& error);

// The bytes of a WAV file holding `sound`.
std::vector<uint8_t> EncodeWav(const PcmSound& sound);

}  // namespace engine
