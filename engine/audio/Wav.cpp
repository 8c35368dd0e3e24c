/*
 * Reads 16-bit PCM from WAV bytes and writes it back. ParseWav steps from chunk to chunk after the
 * 12-byte file header, hands the "fmt " chunk to CheckFormat and returns at the first "data"
 * chunk, which needs an accepted format before it. Problems travel back as text: CheckFormat
 * returns it and ParseWav puts it in error. EncodeWav builds the same layout front to back with
 * the Put functions, which append tags and little-endian numbers.
 */
#include "engine/audio/Wav.h"

#include <cstring>

#include "engine/audio/LittleEndian.h"

namespace engine {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr int MinSampleRate = 8000;
constexpr int MaxSampleRate = 192000;

bool IsTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Low byte first: 0x1234 is appended as 34 12.
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}
// Byte by byte: g++ 12 at -O3 misreads a 4-byte insert into a reserved vector (-Wstringop-overflow).
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Checks the "fmt " chunk; empty when it is one we play.
std::string CheckFormat(const uint8_t* body, uint32_t size, Format& format) {
    // Sixteen bytes cover every field read before the extensible case. That size bytes are really
    // there is the caller's to check, as ParseWav does.
    if (size < 16) return "its \"fmt \" chunk is " + std::to_string(size) + " bytes, shorter than the 16 it needs";
    format.tag = ReadU16(body);
    format.channels = ReadU16(body + 2);
    // A rate of 2^31 or more turns negative here and fails the range test below.
    format.sampleRate = static_cast<int>(ReadU32(body + 4));
    format.blockAlign = ReadU16(body + 12);
    format.bits = ReadU16(body + 14);
    if (format.tag == FormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40) return "its extensible \"fmt \" chunk is too short";
        // Replacing the tag sends both kinds of header through the same tests below.
        format.tag = ReadU16(body + 24);
    }
    if (format.tag != FormatPcm)
        return "it holds sound of format " + std::to_string(format.tag) + "; clips must be 16-bit PCM (format 1)";
    if (format.bits != 16) return "it is " + std::to_string(format.bits) + "-bit; clips must be 16-bit PCM";
    if (format.channels != 1 && format.channels != 2)
        return "it has " + std::to_string(format.channels) + " channels; clips are mono or stereo";
    if (format.sampleRate < MinSampleRate || format.sampleRate > MaxSampleRate)
        return "its sample rate of " + std::to_string(format.sampleRate) + " Hz is outside " +
               std::to_string(MinSampleRate) + " to " + std::to_string(MaxSampleRate) + " Hz";
    // Leaves only 2 for mono and 4 for stereo, so ParseWav can take a remainder by it without
    // meeting zero.
    if (format.blockAlign != format.channels * 2)
        return "its block size of " + std::to_string(format.blockAlign) + " bytes does not fit " +
               std::to_string(format.channels) + " channel(s) of 16 bits";
    return {};
}

}  // namespace

std::optional<PcmSound> ParseWav(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE")) {
        error = "not a WAV file (it does not start with \"RIFF\" ... \"WAVE\")";
        return std::nullopt;
    }
    std::optional<Format> format;
    size_t at = 12;
    // Eight bytes for a tag and a size must be left, which keeps available from wrapping below
    // zero. A shorter tail is ignored.
    while (at + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + at;
        const uint32_t size = ReadU32(header + 4);
        const size_t available = bytes.size() - at - 8;
        const uint8_t* body = header + 8;
        if (IsTag(header, "fmt ")) {
            if (size > available) {
                error = "its \"fmt \" chunk runs past the end of the file (truncated?)";
                return std::nullopt;
            }
            Format parsed;
            if (std::string problem = CheckFormat(body, size, parsed); !problem.empty()) {
                error = std::move(problem);
                return std::nullopt;
            }
            // Kept for the data chunk; a second "fmt " chunk before the data replaces this one.
            format = parsed;
        } else if (IsTag(header, "data")) {
            if (!format) {
                error = "no \"fmt \" chunk before the sound data";
                return std::nullopt;
            }
            if (size > available) {
                error = "its sound data is declared as " + std::to_string(size) + " bytes but only " +
                        std::to_string(available) + " follow (truncated file?)";
                return std::nullopt;
            }
            // In stereo, 10 bytes would be two and a half frames, ending on a left sample with no
            // right.
            if (size % static_cast<uint32_t>(format->blockAlign) != 0) {
                error = "its sound data of " + std::to_string(size) + " bytes is not a whole number of " +
                        std::to_string(format->blockAlign) + "-byte frames";
                return std::nullopt;
            }
            PcmSound sound;
            sound.sampleRate = format->sampleRate;
            sound.channels = format->channels;
            // A data chunk of size 0 is accepted and gives a sound with no samples.
            sound.samples.resize(size / 2);
            for (size_t i = 0; i < sound.samples.size(); ++i)
                sound.samples[i] = static_cast<int16_t>(ReadU16(body + 2 * i));
            return sound;
        }
        // Chunks are padded to an even size.
        const size_t skip = 8 + static_cast<size_t>(size) + (size & 1u);
        // A 5-byte chunk takes 8 + 5 + 1 = 14 bytes. One that claims more than the file has left
        // ends the search, and the error below names the chunk still not found.
        if (skip > bytes.size() - at) break;
        at += skip;
    }
    error = format ? "no \"data\" chunk (no sound in it)" : "no \"fmt \" chunk (not a sound WAV file)";
    return std::nullopt;
}

// Channels and rate are written as given, so only a sound within ParseWav's limits can be read
// back.
std::vector<uint8_t> EncodeWav(const PcmSound& sound) {
    const auto dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<uint16_t>(sound.channels);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field: 4 for "WAVE", 24 for the "fmt " chunk, 8 for the data
    // chunk's header, then the samples. A hundred stereo frames are 400 bytes, so 436 here and 444
    // for the whole file.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, FormatPcm);
    PutU16(out, channels);
    PutU32(out, static_cast<uint32_t>(sound.sampleRate));
    // Bytes a second, then bytes a frame: 48000 Hz stereo gives 192000 and 4. CheckFormat tests
    // the second and does not read the first.
    PutU32(out, static_cast<uint32_t>(sound.sampleRate) * channels * 2);
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    // Two bytes a sample keep this even, so no padding byte has to follow.
    PutU32(out, dataBytes);
    for (int16_t sample : sound.samples) PutU16(out, static_cast<uint16_t>(sample));
    return out;
}

}  // namespace engine
