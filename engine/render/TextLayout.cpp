/*
 * Decodes UTF-8, sets glyphs along a pen with kerning, and breaks lines at newlines and, under a
 * width limit, at spaces. Glyphs sit in one flat list; a line stores only the index after its last
 * glyph, and starts where the line before it ended. Alignment comes last because it needs the
 * widest line.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace engine {

// The index must be inside the text. Each call moves it by at least one byte, so a loop over
// malformed text still ends.
uint32_t NextCodePoint(std::string_view text, size_t& index) {
    constexpr uint32_t Replacement = 0xFFFD;
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t first = byte(index);
    const int length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || index + static_cast<size_t>(length) > text.size()) {
        ++index;
        return first < 0x80 ? first : Replacement;
    }
    // Keeps the lead byte's payload bits, then adds six per following byte: E2 82 AC gives 2, then
    // 0x82, then 0x20AC.
    uint32_t code = length == 1 ? first : first & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byte(index + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is read afresh: C3 41
            // gives a replacement and then 'A'.
            ++index;
            return Replacement;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    index += static_cast<size_t>(length);
    return code;
}

namespace {

// The pen's state along the line being laid out.
struct LineState {
    size_t firstGlyph = 0;
    float pen = 0.0f;
    float width = 0.0f;  // to the end of the last character that is not a space
    uint32_t previous = 0;
    // The last place the line may break: before the glyphs from breakGlyph, at breakPen.
    bool canBreak = false;
    size_t breakGlyph = 0;
    float breakWidth = 0.0f;
    float breakPen = 0.0f;
};

}  // namespace

void LayoutText(Font& font, std::string_view text, TextAlignment alignment, float maxWidth, TextLayout& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.size = glm::vec2(0.0f);
    if (text.empty()) return;

    const float lineHeight = font.LineHeight();
    float baseline = font.Ascent();
    LineState line;
    auto endLine = [&](size_t endGlyph, float width) {
        out.lines.push_back(TextLine{endGlyph, width});
        out.size.x = std::max(out.size.x, width);
        baseline += lineHeight;
    };

    for (size_t index = 0; index < text.size();) {
        const uint32_t code = NextCodePoint(text, index);
        if (code == '\n') {
            endLine(out.glyphs.size(), line.width);
            // Resets the pen and the previous character too, so no kerning carries over a newline.
            line = LineState{out.glyphs.size()};
            continue;
        }
        const Glyph& glyph = font.GetGlyph(code);
        if (line.previous) line.pen += font.Kerning(line.previous, code);
        if (code == ' ') {
            // A space before the line's first glyph is no break, as breaking there would leave an
            // empty line.
            line.canBreak = out.glyphs.size() > line.firstGlyph;
            line.breakGlyph = out.glyphs.size();
            // The width stops before the space while the pen goes past it, so the space counts in
            // neither line after a break.
            line.breakWidth = line.width;
            line.breakPen = line.pen + glyph.advance;
        }
        if (glyph.drawn) {
            const glm::vec2 at(line.pen + glyph.offset.x, baseline + glyph.offset.y);
            out.glyphs.push_back(LaidGlyph{at, at + glyph.size, glyph.uv});
        }
        line.pen += glyph.advance;
        if (code != ' ') line.width = line.pen;
        line.previous = code;

        // Tested after the glyph is placed, so the word's earlier glyphs have to be moved as well.
        // A word with no break before it stays and runs over the limit.
        if (maxWidth > 0.0f && line.width > maxWidth && line.canBreak) {
            // The words after the last space go down to a new line.
            endLine(line.breakGlyph, line.breakWidth);
            const glm::vec2 move(-line.breakPen, lineHeight);
            for (size_t i = line.breakGlyph; i < out.glyphs.size(); ++i) {
                out.glyphs[i].min += move;
                out.glyphs[i].max += move;
            }
            line.firstGlyph = line.breakGlyph;
            // With a break pen of 60 and the pen at 105, the moved word starts at 0 and the pen
            // continues from 45.
            line.pen -= line.breakPen;
            line.width -= line.breakPen;
            line.canBreak = false;
        }
    }
    // Closes the last line even when it has no glyphs, so text ending in a newline counts one more
    // line in the height.
    endLine(out.glyphs.size(), line.width);
    out.size.y = lineHeight * static_cast<float>(out.lines.size());

    if (alignment == TextAlignment::Left) return;
    size_t first = 0;
    for (const TextLine& each : out.lines) {
        const float slack = out.size.x - each.width;
        const float shift = alignment == TextAlignment::Center ? slack * 0.5f : slack;
        for (size_t i = first; i < each.endGlyph; ++i) {
            out.glyphs[i].min.x += shift;
            out.glyphs[i].max.x += shift;
        }
        first = each.endGlyph;
    }
}

}  // namespace engine
