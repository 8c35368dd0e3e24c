// The font atlas tool's baker: the glyphs the game can show, rendered from a TrueType font as
// signed distance fields into one grey atlas, with the metrics the game lays text out by.
// make_font_atlas writes them to content/fonts/ (DejaVuSans.png and DejaVuSans.glyphs, the
// format engine/render/Font.h reads); the game never parses a font file itself.
//
// The font is the trusted one Debian installs; stb_truetype, which trusts its input, runs only
// here, on the developer's machine.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace font_atlas {

// Pixel height of a line as the distances are baked, and how far past a glyph's edge its
// distance field reaches (baked pixels): the game's text shader is tuned to these.
inline constexpr float BakeHeight = 40.0f;
inline constexpr int Spread = 6;
inline constexpr int AtlasWidth = 1024;
inline constexpr int WhitePatch = 4;  // solid pixels a side at the top left, for plain shapes

inline constexpr const char* DebianFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* FontName = "DejaVu Sans";
inline constexpr const char* AtlasFile = "DejaVuSans.png";
inline constexpr const char* MetricsFile = "DejaVuSans.glyphs";

struct BakedGlyph {
    uint32_t code = 0;  // 0: the font's "missing" glyph, drawn for characters not in the atlas
    int x = 0, y = 0, width = 0, height = 0;  // in the atlas; 0 × 0 for a glyph with no picture
    int xOffset = 0, yOffset = 0;             // the picture's top left from the pen, y down
    float advance = 0.0f;
};

struct BakedKerning {
    uint32_t left = 0, right = 0;
    float amount = 0.0f;
};

struct BakedFont {
    float ascent = 0.0f;
    float lineHeight = 0.0f;
    int width = AtlasWidth, height = 0;
    std::vector<uint8_t> pixels;  // width × height, rows top first
    std::vector<BakedGlyph> glyphs;  // the missing glyph first, then by code
    std::vector<BakedKerning> kerning;  // by left, then right; only pairs that move
};

// What the atlas holds: printable ASCII, Latin-1, Latin Extended-A (names and words of the
// languages written in Latin letters) and the punctuation, signs and arrows text uses.
std::vector<uint32_t> GameCharacters();

// Null with `error` when the font cannot be read or lacks a character (each must be the
// font's own, not its missing glyph).
std::optional<BakedFont> Bake(std::span<const uint8_t> fontFile, const std::vector<uint32_t>& characters,
                              std::string& error);

// The metrics file's text; it names AtlasFile, the picture beside it.
std::string MetricsText(const BakedFont& font);
// The atlas as a grey PNG file.
bool WriteAtlasPng(const BakedFont& font, const std::string& path, std::string& error);

}  // namespace font_atlas
