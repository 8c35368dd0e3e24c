// The font: the atlas baked ahead of time (tools/font_atlas), read through a strict reader of
// its metrics and the checked PNG loader, so a damaged file is refused by name and line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Binary mode keeps every byte, as the pictures copied through here need. A file that can't be
// opened gives an empty string and no error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The good sample, which the damage tests read and change in temporary copies.
const std::string Tiny = std::string(DOWNRUSH_FIXTURES_DIR) + "/fonts/tiny.glyphs";

// Every text a content file holds: labels, names, messages.
void CollectStrings(const nlohmann::json& value, std::set<uint32_t>& codes) {
    // The loop has no step of its own: NextCodePoint moves i past the character it read, which may
    // take several bytes. Numbers, booleans and nulls match neither branch and add nothing.
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        for (size_t i = 0; i < text.size();) codes.insert(NextCodePoint(text, i));
    } else if (value.is_structured()) {
        for (const auto& item : value.items()) {
            CollectStrings(item.value(), codes);
            // Object keys count as text as well. For an array, items() gives the indices as keys,
            // and those are no text.
            if (value.is_object()) CollectStrings(item.key(), codes);
        }
    }
}

TEST(FontTest, TheGamesAtlasHoldsEveryCharacterItsContentWrites) {
    Font font;
    std::string error;
    ASSERT_TRUE(font.LoadFile(std::string(DOWNRUSH_CONTENT_DIR) + "/" + std::string(Font::ContentFile), error)) << error;
    std::set<uint32_t> codes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DOWNRUSH_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        // The last two arguments turn exceptions off and allow comments. A file that doesn't parse
        // becomes a discarded value, which is neither text nor structured, so it adds no
        // characters here.
        CollectStrings(nlohmann::json::parse(ReadText(entry.path().string()), nullptr, false, true), codes);
    }
    // Printable ASCII, from the space to the tilde, is required whether or not a content file uses
    // it.
    for (uint32_t code = 0x20; code < 0x7F; ++code) codes.insert(code);
    for (uint32_t code : codes) {
        if (code < 0x20) continue;  // line breaks and tabs draw nothing
        EXPECT_TRUE(font.HasGlyph(code)) << "U+" << std::hex << code;
    }
    EXPECT_TRUE(font.GetGlyph('D').drawn);
    EXPECT_GT(font.GetGlyph('D').uv.z, font.GetGlyph('D').uv.x);
    // A space has no picture but must still move the pen on.
    EXPECT_FALSE(font.GetGlyph(' ').drawn);
    EXPECT_GT(font.GetGlyph(' ').advance, 0.0f);
    EXPECT_LT(font.Kerning('A', 'V'), 0.0f);
    // A character the atlas lacks draws the font's box for missing ones.
    EXPECT_FALSE(font.HasGlyph(0x1F3C1));
    EXPECT_TRUE(font.GetGlyph(0x1F3C1).drawn);
    // Two different absent characters share one picture, so it is the common box and not a glyph
    // of their own.
    EXPECT_EQ(font.GetGlyph(0x1F3C1).uv, font.GetGlyph(0x1F3C2).uv);
}

TEST(FontTest, TheReaderTakesTheMetricsAndTheAtlasBesideThem) {
    Font font;
    std::string error;
    ASSERT_TRUE(font.LoadFile(Tiny, error)) << error;
    EXPECT_EQ(font.Atlas().Width(), 16);
    EXPECT_FLOAT_EQ(font.Ascent(), 30.0f);
    // The sample kerns the pair 65 65 by -1.25. A pair without a line, such as A and space, gives
    // zero.
    EXPECT_FLOAT_EQ(font.Kerning('A', 'A'), -1.25f);
    EXPECT_FLOAT_EQ(font.Kerning('A', ' '), 0.0f);
    const Glyph& a = font.GetGlyph('A');
    // Left, top, right and bottom as fractions of the atlas: the picture starts at pixel 5, 0 and
    // is 4 × 4, so it ends at 9, 4 on a sheet of 16 × 8.
    EXPECT_EQ(a.uv, glm::vec4(5.0f / 16, 0.0f, 9.0f / 16, 4.0f / 8));
    EXPECT_EQ(a.offset, glm::vec2(0.0f, -4.0f));
    EXPECT_FLOAT_EQ(font.GetGlyph('B').advance, 5.0f);  // the missing glyph's
    // Pixel 2, 2 of the sheet, inside the white patch that glyph pictures may not cover.
    EXPECT_EQ(font.WhiteUv(), glm::vec2(2.0f / 16, 2.0f / 8));
    EXPECT_EQ(font.Atlas().Pixels()[0], 255);
}

TEST(FontTest, DamagedMetricsAreRefusedByFileAndLineAndTheFontStaysAsItWas) {
    struct Case {
        // Must be the text of a line up to its very end, because the search below adds the line
        // break.
        std::string from, to;  // a line of tiny.glyphs and what it becomes
        std::string message;
    };
    const Case cases[] = {
        {"font-atlas 1", "font-atlas 2", ":2: version \"2\" of the format is not known (1 is)"},
        {"font-atlas 1", "", ":3: expected \"font-atlas\", found \"atlas\""},
        {"atlas tiny.png 16 8", "atlas ../tiny.png 16 8", ":3: the atlas \"../tiny.png\" must be a .png file beside this one"},
        {"atlas tiny.png 16 8", "atlas tiny.png 16 99999", ":3: height 99999 is not from 4 to 4096"},
        {"size 40 spread 6 ascent 30 line 40", "size 32 spread 6 ascent 30 line 40",
         ":4: the atlas is baked at size 32 with spread 6; the game draws size 40 with spread 6"},
        {"size 40 spread 6 ascent 30 line 40", "size 40 spread 6 ascent nan line 40", ":4: ascent \"nan\" is not a number"},
        {"glyph 65 5 0 4 4 0 -4 6", "glyph 65 14 0 4 4 0 -4 6",
         ":7: the picture at 14, 0 (4 × 4) reaches past the atlas (16 × 8)"},
        {"glyph 65 5 0 4 4 0 -4 6", "glyph 65 2 2 4 4 0 -4 6", ":7: the picture covers the white patch"},
        {"glyph 65 5 0 4 4 0 -4 6", "glyph 65 5 0 4 0 0 -4 6", ":7: a picture has both a width and a height, or neither"},
        {"glyph 65 5 0 4 4 0 -4 6", "glyph 30 5 0 4 4 0 -4 6", ":7: glyph 30 comes after glyph 32; codes go rising"},
        {"glyph 65 5 0 4 4 0 -4 6", "glyph 65 5 0 4 4 0 -4", ":7: expected \"glyph CODE X Y WIDTH HEIGHT XOFF YOFF ADVANCE\", found 8 fields"},
        {"glyph 65 5 0 4 4 0 -4 6", "glyph 65 5 0 4 4 0 -4 6e39", ":7: advance \"6e39\" is not a number"},
        {"glyph 65 5 0 4 4 0 -4 6", "glyph 1114112 5 0 4 4 0 -4 6", ":7: code 1114112 is not from 1 to 1114111"},
        {"kern 65 65 -1.25", "kern 65 66 -1.25", ":8: kerning 65 66 names a character without a glyph line"},
        {"kern 65 65 -1.25", "glyf 65 65 -1.25", ":8: expected \"kern\", found \"glyf\""},
        {"missing 10 0 4 4 0 -4 5", "", ":6: expected \"missing\", found \"glyph\""},
    };
    const std::string good = ReadText(Tiny);
    for (const Case& c : cases) {
        testsupport::TemporaryFolder folder;
        std::string text = good;
        const size_t at = text.find(c.from + "\n");
        // Without this a changed sample would leave a case testing undamaged text.
        ASSERT_NE(at, std::string::npos) << c.from;
        // The line break isn't part of what is replaced, so the lines below keep their numbers.
        text.replace(at, c.from.size(), c.to);
        folder.Write("tiny.glyphs", text);
        // The good picture goes beside the damaged metrics, so the metrics are the one thing that
        // can be refused.
        std::filesystem::copy_file(std::string(DOWNRUSH_FIXTURES_DIR) + "/fonts/tiny.png", folder.File("tiny.png"));
        Font font;
        std::string error;
        // The font is filled from the good file first; the refused load after it must leave that
        // content usable.
        ASSERT_TRUE(font.LoadFile(Tiny, error)) << error;
        EXPECT_FALSE(font.LoadFile(folder.File("tiny.glyphs"), error)) << c.to;
        EXPECT_THAT(error, HasSubstr(folder.File("tiny.glyphs") + c.message)) << c.to;
        EXPECT_TRUE(font.Loaded());
        EXPECT_FLOAT_EQ(font.Kerning('A', 'A'), -1.25f);
    }
}

// Three faults in turn, with one font and one folder: no picture, a damaged picture, and a sound
// picture of another size than the metrics say.
TEST(FontTest, AnAtlasThatIsNotTheMetricsPictureIsRefusedByName) {
    testsupport::TemporaryFolder folder;
    folder.Write("tiny.glyphs", ReadText(Tiny));
    Font font;
    std::string error;
    EXPECT_FALSE(font.LoadFile(folder.File("tiny.glyphs"), error));
    EXPECT_EQ(error, folder.File("tiny.png") + ": cannot be read (No such file or directory)");
    folder.Write("tiny.png", ReadText(std::string(DOWNRUSH_FIXTURES_DIR) + "/images/huge_chunk.png"));
    EXPECT_FALSE(font.LoadFile(folder.File("tiny.glyphs"), error));
    EXPECT_THAT(error, HasSubstr(folder.File("tiny.png") + " has a chunk IDAT of 2147479552 bytes"));
    std::string text = ReadText(Tiny);
    // The first "16 8" is in the atlas line. A height of 16 is within the limits and every glyph
    // still fits, so the metrics pass and the comparison with the picture is what fails.
    text.replace(text.find("16 8"), 4, "16 16");
    folder.Write("tiny.glyphs", text);
    // The damaged picture from the step before still has this name, and copying over an existing
    // file is an error unless asked for.
    std::filesystem::copy_file(std::string(DOWNRUSH_FIXTURES_DIR) + "/fonts/tiny.png", folder.File("tiny.png"),
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(font.LoadFile(folder.File("tiny.glyphs"), error));
    EXPECT_EQ(error, folder.File("tiny.png") + " is 16 × 8 pixels; " + folder.File("tiny.glyphs") + " says 16 × 16");
    // No load has succeeded, so the failures must not have left a half-filled font that counts as
    // loaded.
    EXPECT_FALSE(font.Loaded());
}

}  // namespace
}  // namespace engine
