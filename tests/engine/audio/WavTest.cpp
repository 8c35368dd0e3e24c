/*
 * Checks that sounds survive being written as WAV and read back, that harmless variations of the
 * format are accepted, and that damaged or unsupported files are refused with a readable reason.
 * The tests encode a ramp of known samples and either parse it straight away or first change its
 * bytes. Those changes rely on the encoder's layout: a 44-byte header whose data chunk starts at
 * byte 36. The parser's result tests false on failure, and the reason lands in the caller's
 * string.
 */
#include "engine/audio/Wav.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Neighbouring samples differ, so lost, shifted or swapped ones show up in a comparison. The
// longest ramp used has 600 samples and ends at 599 * 97 - 30000 = 28103, still within 16 bits.
PcmSound Ramp(int channels, int frames) {
    PcmSound sound{22050, channels, {}};
    for (int i = 0; i < frames * channels; ++i) sound.samples.push_back(static_cast<int16_t>(i * 97 - 30000));
    return sound;
}

// WAV numbers are stored lowest byte first: 1000, or 0x3E8, becomes E8 03 00 00. All four bytes
// must already exist.
void PutU32At(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(Wav, EncodedSoundsReadBackTheSame) {
    for (int channels : {1, 2}) {
        const PcmSound sound = Ramp(channels, 300);
        std::string error;
        const auto parsed = ParseWav(EncodeWav(sound), error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(parsed->sampleRate, 22050);
        EXPECT_EQ(parsed->channels, channels);
        EXPECT_EQ(parsed->samples, sound.samples);
    }
}

// Writers put other chunks before the sound (LIST, odd-sized ones padded to even) and may
// use the extensible header; those files are fine.
TEST(Wav, OtherChunksAndTheExtensibleHeaderAreAccepted) {
    const Bytes plain = EncodeWav(Ramp(1, 10));
    Bytes withList(plain.begin(), plain.begin() + 36);
    // The chunk declares 3 bytes, and a padding byte follows them. A reader that skipped only the
    // declared size would look for the next chunk one byte too early.
    const char list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    withList.insert(withList.end(), list, list + sizeof list);
    withList.insert(withList.end(), plain.begin() + 36, plain.end());
    std::string error;
    ASSERT_TRUE(ParseWav(withList, error)) << error;

    // Keeps the first 12 bytes and the data chunk from byte 36; the format chunk between them
    // gives way to the longer one.
    Bytes extensible(plain.begin(), plain.begin() + 12);
    const uint8_t fmt[] = {'f', 'm', 't', ' ', 40, 0, 0, 0, 0xFE, 0xFF, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0,
                           2, 0, 16, 0, 22, 0, 16, 0, 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA,
                           0, 0x38, 0x9B, 0x71};
    extensible.insert(extensible.end(), fmt, fmt + sizeof fmt);
    extensible.insert(extensible.end(), plain.begin() + 36, plain.end());
    const auto parsed = ParseWav(extensible, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->samples.size(), 10u);
}

// The damage is done in place on a freshly encoded sound, and the message is only a part of the
// expected error, the part that tells this case from the others.
struct DamageCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* message;
};

class WavDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(WavDamage, IsRefusedWithAReason) {
    // 100 mono samples make 200 bytes of sound, which is why cutting 11 off the end is reported as
    // 200 declared and 189 found.
    Bytes bytes = EncodeWav(Ramp(1, 100));
    GetParam().damage(bytes);
    std::string error;
    EXPECT_FALSE(ParseWav(bytes, error));
    EXPECT_THAT(error, ::testing::HasSubstr(GetParam().message));
}

// Offsets in the 44-byte header: 20 format, 22 channels, 24 rate, 32 block, 34 bits, 40 data size.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavDamage,
    ::testing::Values(
        DamageCase{"empty", [](Bytes& b) { b.clear(); }, "not a WAV file"},
        DamageCase{"text", [](Bytes& b) { std::memcpy(b.data(), "<htm", 4); }, "not a WAV file"},
        DamageCase{"truncated", [](Bytes& b) { b.erase(b.end() - 11, b.end()); }, "declared as 200 bytes but only 189"},
        DamageCase{"header only", [](Bytes& b) { b.erase(b.begin() + 30, b.end()); }, "\"fmt \" chunk runs past the end"},
        DamageCase{"huge size", [](Bytes& b) { PutU32At(b, 40, 0xFFFFFFF0u); }, "truncated file?"},
        DamageCase{"24-bit", [](Bytes& b) { b[34] = 24; }, "24-bit; clips must be 16-bit PCM"},
        DamageCase{"float", [](Bytes& b) { b[20] = 3; }, "format 3"},
        DamageCase{"six channels", [](Bytes& b) { b[22] = 6; }, "6 channels"},
        DamageCase{"rate", [](Bytes& b) { PutU32At(b, 24, 1000); }, "1000 Hz is outside"},
        DamageCase{"block", [](Bytes& b) { b[32] = 3; }, "block size of 3 bytes"},
        DamageCase{"half frame", [](Bytes& b) { PutU32At(b, 40, 199); }, "not a whole number"},
        DamageCase{"no fmt", [](Bytes& b) { std::memcpy(b.data() + 12, "junk", 4); }, "no \"fmt \" chunk before"},
        DamageCase{"no data", [](Bytes& b) { std::memcpy(b.data() + 36, "junk", 4); }, "no \"data\" chunk"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "24-bit" becomes "24_bit".
        // Two cases must not end up with the same name.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace engine
