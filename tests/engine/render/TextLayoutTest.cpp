/*
 * Checks how UTF-8 bytes become code points and how a string becomes lines of placed glyphs. The
 * decoding cases need no font; the layout cases share a fixture that lays text out in the default
 * font and skips them when its atlas is not loaded. Expected widths come from other layouts rather
 * than from written numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

TEST(TextLayoutTest, Utf8IsReadOneCodePointAtATimeAndBadBytesBecomeReplacements) {
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    };
    // The last literal is split because a hex escape takes in the hex digits that follow it:
    // written in one piece, the a would join the FF instead of standing as its own byte.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},                       // é
        {"\xE2\x82\xAC", {0x20AC}},                 // €
        {"\xF0\x9F\x8F\x81", {0x1F3C1}},            // 🏁
        {"\xC3", {0xFFFD}},                         // cut short
        {"\xC3(", {0xFFFD, '('}},                   // a broken sequence gives back the next byte
        {"\xFF" "a", {0xFFFD, 'a'}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // The loop has no step of its own: NextCodePoint moves i past what it read, so a call that
        // left i in place would loop forever.
        for (size_t i = 0; i < c.text.size();) got.push_back(NextCodePoint(c.text, i));
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

class LaidOutTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Font::Default().Loaded()) GTEST_SKIP() << "no font atlas in the content";
    }
    TextLayout Lay(std::string_view text, TextAlignment alignment = TextAlignment::Left, float width = 0.0f) {
        TextLayout layout;
        LayoutText(Font::Default(), text, alignment, width, layout);
        return layout;
    }
};

TEST_F(LaidOutTextTest, LinesBreakAtNewlinesAndAtSpacesPastTheWidth) {
    const TextLayout one = Lay("New car in 7 races");
    EXPECT_EQ(one.lines.size(), 1u);
    EXPECT_EQ(one.glyphs.size(), 14u);  // the spaces draw nothing
    const TextLayout two = Lay("New car\nin 7 races");
    EXPECT_EQ(two.lines.size(), 2u);
    EXPECT_FLOAT_EQ(two.size.y, 2 * Font::Default().LineHeight());

    const float width = Lay("New car in").size.x;
    // The extra unit keeps rounding from pushing "in" onto the second line, yet is too little for
    // a space and the "7".
    const TextLayout wrapped = Lay("New car in 7 races", TextAlignment::Left, width + 1.0f);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_LE(wrapped.size.x, width + 1.0f);
    EXPECT_EQ(wrapped.lines[0].endGlyph, 8u);  // "Newcarin" drawn on the first line
    // A word wider than the width stands alone rather than vanish.
    EXPECT_EQ(Lay("Unbreakable", TextAlignment::Left, 10.0f).lines.size(), 1u);
}

TEST_F(LaidOutTextTest, AlignmentShiftsShortLinesWithinTheBlock) {
    const TextLayout left = Lay("DNF\n2nd place", TextAlignment::Left);
    const TextLayout centre = Lay("DNF\n2nd place", TextAlignment::Center);
    const TextLayout right = Lay("DNF\n2nd place", TextAlignment::Right);
    // The block is as wide as its widest line, "2nd place", so this is the room "DNF" leaves free:
    // centring shifts it by half of that, right alignment by the whole.
    const float slack = left.size.x - left.lines[0].width;
    EXPECT_NEAR(centre.glyphs[0].min.x - left.glyphs[0].min.x, slack / 2, 1e-3f);
    EXPECT_NEAR(right.glyphs[0].min.x - left.glyphs[0].min.x, slack, 1e-3f);
    EXPECT_NEAR(right.glyphs.back().max.x, left.glyphs.back().max.x, 1e-3f);  // the widest line does not move
}

}  // namespace
}  // namespace engine
