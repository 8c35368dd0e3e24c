// Pictures from files: a PNG is checked before the decoder sees it, so damaged or hostile
// files are refused with the file's name and the fault, within bounded memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(DOWNRUSH_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Crc(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// fonts/tiny.png (16 × 8 grey) with its header's bytes changed and its checksum made right.
std::vector<uint8_t> WithHeader(size_t offset, std::vector<uint8_t> values) {
    std::vector<uint8_t> bytes = Fixture("fonts/tiny.png");
    constexpr size_t Header = 8 + 8;  // the header chunk's data, after the signature, length and type
    for (size_t i = 0; i < values.size(); ++i) bytes[Header + offset + i] = values[i];
    PutBigEndian(bytes, Header + 13, Crc(&bytes[12], 17));
    return bytes;
}

TEST(PngTest, AFilePassesItsChecksAndDecodesToGreyOrRgba) {
    std::string error;
    const auto grey = DecodePng(Fixture("fonts/tiny.png"), 1, "tiny.png", error);
    ASSERT_TRUE(grey) << error;
    EXPECT_EQ(grey->width, 16);
    EXPECT_EQ(grey->height, 8);
    EXPECT_EQ(grey->pixels.size(), 16u * 8u);
    EXPECT_EQ(grey->pixels[0], 255);
    EXPECT_EQ(grey->pixels[5], 200);
    // An empty image data chunk is allowed (and holds nothing); stb_image once copied it
    // through a null pointer (the fuzzer found it): fonts/tiny.png with an empty IDAT first.
    std::vector<uint8_t> emptyData = Fixture("images/empty_data_chunk.png");
    const auto empty = DecodePng(emptyData, 1, "empty.png", error);
    ASSERT_TRUE(empty) << error;
    EXPECT_EQ(empty->width, 16);
    // Bytes after the end are not the picture's: leaving the empty chunk out once read them
    // as a chunk of 3 GB (the fuzzer again).
    emptyData.insert(emptyData.end(), 64, 0xB8);
    EXPECT_TRUE(DecodePng(emptyData, 1, "empty.png", error)) << error;
    const auto rgba = DecodePng(Fixture("fonts/tiny.png"), 4, "tiny.png", error);
    ASSERT_TRUE(rgba) << error;
    EXPECT_EQ(rgba->pixels.size(), 16u * 8u * 4u);
    EXPECT_EQ((std::vector<uint8_t>(rgba->pixels.begin() + 20, rgba->pixels.begin() + 24)),
              (std::vector<uint8_t>{200, 200, 200, 255}));
}

TEST(PngTest, DamagedAndHostileFilesAreRefusedByName) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<uint8_t> cut = Fixture("fonts/tiny.png");
    cut.resize(40);
    std::vector<uint8_t> flipped = Fixture("fonts/tiny.png");
    flipped[45] ^= 0x01;  // inside the image data
    std::vector<uint8_t> foreign = Fixture("fonts/tiny.png");
    foreign[12] = 'C', foreign[13] = 'g', foreign[14] = 'B', foreign[15] = 'I';
    PutBigEndian(foreign, 29, Crc(&foreign[12], 17));
    const std::string text = "not a picture";
    const Case cases[] = {
        {"text", {text.begin(), text.end()}, "x.png is not a PNG picture"},
        {"cut short", cut, "x.png ends inside a chunk (the file is cut short)"},
        // 67 bytes that once made the decoder ask for 2 GiB.
        {"a chunk longer than the file", Fixture("images/huge_chunk.png"),
         "x.png has a chunk IDAT of 2147479552 bytes, more than the file holds"},
        {"a damaged chunk", flipped, "x.png has a damaged chunk IDAT (its checksum does not match)"},
        {"too wide", WithHeader(0, {0, 0, 0x13, 0x88}), "x.png is 5000 × 8 pixels; pictures are at most 4096 a side"},
        {"no pixels", WithHeader(4, {0, 0, 0, 0}), "x.png has no pixels (a size of 0)"},
        {"an unknown pixel format", WithHeader(9, {7}), "x.png has a pixel format PNG does not define"},
        {"a foreign first chunk", foreign, "x.png does not start with its header chunk (IHDR)"},
        // One pixel whose data inflates to 4 MB: refused once it outgrows what one pixel needs.
        {"data that inflates too far", Fixture("images/inflates_too_far.png"),
         "x.png cannot be decoded: it holds more image data than its size needs"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodePng(c.bytes, 4, "x.png", error)) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
    }
}

}  // namespace
}  // namespace engine
