// Text layout: UTF-8 text placed as glyph quads — lines split at "\n" and, given a width, at
// spaces (a word longer than the width stands alone on its line), kerning, and alignment of
// each line within the block. One layout serves world labels and screen text alike.
// Units are the font's baked pixels (Font::BakeHeight a line); callers scale to their size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Enum.h"

#define ENGINE_TEXT_ALIGNMENTS(X) X(Left, 0) X(Center, 1) X(Right, 2)

namespace engine {

enum class TextAlignment : int32_t { ENGINE_TEXT_ALIGNMENTS(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, TextAlignment, ENGINE_TEXT_ALIGNMENTS)

namespace engine {

class Font;

struct LaidGlyph {
    glm::vec2 min{0.0f};  // top left, from the block's top left, y down
    glm::vec2 max{0.0f};
    glm::vec4 uv{0.0f};   // left, top, right, bottom in the atlas
};

struct TextLine {
    size_t endGlyph = 0;  // one past its last glyph in TextLayout::glyphs
    float width = 0.0f;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
    glm::vec2 size{0.0f};  // of the block: the widest line, and the lines' height
};

// Lays `text` out into `out` (its lists are reused). maxWidth 0: no wrapping.
void LayoutText(Font& font, std::string_view text, TextAlignment alignment, float maxWidth, TextLayout& out);

// The next code point of UTF-8 text from `index`, moving past it; malformed bytes read as
// U+FFFD one byte at a time.
uint32_t NextCodePoint(std::string_view text, size_t& index);

}  // namespace engine
