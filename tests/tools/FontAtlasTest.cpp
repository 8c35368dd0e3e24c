// The committed font atlas is what the tool bakes from Debian's DejaVu Sans: a change to the
// characters or the baking that was not regenerated (make_font_atlas) shows here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Image.h"
#include "tools/font_atlas/FontAtlas.h"

namespace {

// Bakes the atlas afresh from the installed font and compares it with the committed metrics and
// image. Files are read whole in binary mode, so bytes arrive untranslated; one that cannot be
// opened reads as an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontAtlasTest, TheCommittedAtlasIsWhatTheToolBakes) {
    // Without the system font there is nothing to bake from, so the test is skipped, not failed.
    if (!std::filesystem::exists(font_atlas::DebianFontFile)) GTEST_SKIP() << "no DejaVu Sans (fonts-dejavu-core)";
    const std::string font = ReadFile(font_atlas::DebianFontFile);
    std::string error;
    const auto baked = font_atlas::Bake(std::span(reinterpret_cast<const uint8_t*>(font.data()), font.size()),
                                        font_atlas::GameCharacters(), error);
    // Fatal, because baked is dereferenced from here on.
    ASSERT_TRUE(baked) << error;
    const std::string folder = std::string(DOWNRUSH_CONTENT_DIR) + "/fonts/";
    const std::string regenerate = "; run make_font_atlas (tools/font_atlas) and commit content/fonts/";
    EXPECT_EQ(font_atlas::MetricsText(*baked), ReadFile(folder + font_atlas::MetricsFile)) << regenerate;
    // The image is compared decoded, so a PNG compressed differently but with equal pixels still
    // matches.
    const auto committed = engine::ReadPngFile(folder + font_atlas::AtlasFile, 1, error);
    ASSERT_TRUE(committed) << error;
    EXPECT_EQ(committed->width, baked->width);
    EXPECT_EQ(committed->height, baked->height);
    // Comparing inside EXPECT_TRUE keeps a failure to this message, where EXPECT_EQ would also
    // print pixel values.
    EXPECT_TRUE(committed->pixels == baked->pixels) << "the atlas's pixels differ" << regenerate;
}

}  // namespace
