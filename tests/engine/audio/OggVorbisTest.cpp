// Ogg Vorbis clips: a sound decodes to the length its stream gives, channels in order; a
// damaged file is refused with what is wrong, and one damaged behind intact checksums (which
// only the decoder can find) is refused or decoded but never crashes it.
// Fixtures (tests/fixtures/audio), made with oggenc -s 1 from synthesised WAVs:
//   tone_left.ogg       0.25 s at 44100 Hz, stereo: a 440 Hz tone on the left, the right silent (-q 4)
//   three_channels.ogg  0.05 s at 8000 Hz, three channels (-q 0)
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/OggPages.h"
#include "engine/audio/OggVorbis.h"
#include "tests/engine/audio/AudioTestKit.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;
using ::testing::HasSubstr;

// Where each page starts, and where the last one ends.
std::vector<size_t> PageStarts(const Bytes& bytes) {
    std::vector<size_t> starts;
    size_t at = 0;
    while (at + 27 <= bytes.size()) {
        starts.push_back(at);
        const size_t segments = bytes[at + 26];
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i) size += bytes[at + 27 + i];
        at += size;
    }
    starts.push_back(at);
    return starts;
}

// Writes the page's checksum again, as a damaging tool that knows Ogg would.
void Reseal(Bytes& bytes, size_t pageStart, size_t pageEnd) {
    std::memset(&bytes[pageStart + 22], 0, 4);
    const uint32_t crc = OggCrc({bytes.data() + pageStart, pageEnd - pageStart});
    for (int i = 0; i < 4; ++i) bytes[pageStart + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

TEST(OggVorbis, DecodesToTheStreamsLengthWithChannelsInOrder) {
    std::string error;
    const auto sound = DecodeOggVorbis(audio_test::SoundFixture("tone_left.ogg"), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_EQ(sound->channels, 2);
    ASSERT_EQ(sound->samples.size(), 11025u * 2);  // 0.25 s, every frame the encoder was given
    int left = 0, right = 0;
    for (size_t i = 0; i < sound->samples.size(); i += 2) {
        left = std::max(left, std::abs(static_cast<int>(sound->samples[i])));
        right = std::max(right, std::abs(static_cast<int>(sound->samples[i + 1])));
    }
    EXPECT_GT(left, 14000);  // written at half scale
    EXPECT_LT(left, 18500);
    EXPECT_LT(right, 600);   // coding noise only
}

TEST(OggVorbis, DamagedFilesAreRefusedWithWhatIsWrong) {
    const Bytes good = audio_test::SoundFixture("tone_left.ogg");
    const std::vector<size_t> pages = PageStarts(good);
    ASSERT_GE(pages.size(), 4u);  // the identification page, the set-up's, the sound's; the end
    ASSERT_EQ(pages.back(), good.size());
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* error;
    };
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "the file is empty"},
        {"another kind of file", [](Bytes& b) { std::memcpy(b.data(), "RIFF", 4); }, "not an Ogg file"},
        {"a flipped bit", [&](Bytes& b) { b[pages[2] + 40] ^= 0x10; }, "fails its checksum"},
        {"cut inside a page", [&](Bytes& b) { b.resize(pages[pages.size() - 2] + 30); }, "is cut short"},
        {"cut between pages", [&](Bytes& b) { b.resize(pages[pages.size() - 2]); }, "without its end"},
        {"a page left out", [&](Bytes& b) { b.erase(b.begin() + pages[1], b.begin() + pages[2]); }, "a page is missing"},
        {"something after the end", [](Bytes& b) { b.insert(b.end(), {'O', 'g', 'g', 'S', 0}); }, "goes on after"},
        {"a second stream", [&](Bytes& b) {
             b[pages[2] + 5] |= 0x02;  // "begins a stream"
             Reseal(b, pages[2], pages[3]);
         }, "second stream"},
        {"no Vorbis inside", [&](Bytes& b) {
             b[pages[0] + 28] = 'X';  // the identification packet's "vorbis"
             Reseal(b, pages[0], pages[1]);
         }, "holds no Vorbis sound"},
        {"a comment longer than its header", [&](Bytes& b) {
             const size_t packet = pages[1] + 27 + b[pages[1] + 26];
             b[packet + 10] = 0x7F;  // the vendor text's length, the decoder's to allocate
             Reseal(b, pages[1], pages[2]);
         }, "its Vorbis comment header is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = good;
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(DecodeOggVorbis(bytes, error));
        EXPECT_THAT(error, HasSubstr(c.error));
    }
}

TEST(OggVorbis, MoreThanTwoChannelsIsRefused) {
    std::string error;
    EXPECT_FALSE(DecodeOggVorbis(audio_test::SoundFixture("three_channels.ogg"), error));
    EXPECT_THAT(error, HasSubstr("more than two channels"));
}

// What a checksum cannot catch: damage inside the Vorbis data of an intact container. Every
// byte of the header pages in turn (their lengths and codebooks are what the decoder trusts)
// and every fifth of the sound's, each page sealed again: decoded (to garbage) or refused,
// never a crash, an overflow or a leak (the sanitizer build runs this too).
TEST(OggVorbis, DamageBehindIntactChecksumsNeverCrashesTheDecoder) {
    const Bytes good = audio_test::SoundFixture("tone_left.ogg");
    const std::vector<size_t> pages = PageStarts(good);
    int refused = 0, decoded = 0;
    for (size_t page = 0; page + 1 < pages.size(); ++page) {
        const size_t bodyStart = pages[page] + 27 + good[pages[page] + 26];
        const size_t stride = page < 2 ? 1 : 5;
        for (size_t at = bodyStart; at < pages[page + 1]; at += stride) {
            Bytes bytes = good;
            bytes[at] ^= static_cast<uint8_t>(0x5A + at);
            Reseal(bytes, pages[page], pages[page + 1]);
            std::string error;
            const auto sound = DecodeOggVorbis(bytes, error);
            if (sound) {
                ++decoded;
                EXPECT_EQ(sound->samples.size(), 11025u * 2);
            } else {
                ++refused;
                EXPECT_FALSE(error.empty());
            }
        }
    }
    EXPECT_GT(refused, 0);  // the set-up packets' damage is found
    EXPECT_GT(decoded, 0);  // most damage to sound data only changes the sound
}

}  // namespace
}  // namespace engine
