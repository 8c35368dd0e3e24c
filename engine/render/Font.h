// Font: the glyph atlas everything that draws text shares. Its glyphs are signed distance
// fields, so text stays sharp at any size and can carry an outline; they are baked ahead of
// time by tools/font_atlas (make_font_atlas) from DejaVu Sans into the content's fonts folder:
// DejaVuSans.png, the distances, and DejaVuSans.glyphs, the metrics. The game never parses a
// font file. The atlas also holds a white patch (its top left WhitePatch pixels a side) that
// plain shapes of the screen layer sample, so shapes and text draw together.
//
// The metrics file, line by line ("#" starts a comment line):
//   font-atlas 1
//   atlas DejaVuSans.png 1024 448                 the picture beside it and its size
//   size 40 spread 6 ascent 31.9 line 40          baked pixels; size and spread as the shader expects
//   missing X Y WIDTH HEIGHT XOFF YOFF ADVANCE    drawn for characters the atlas lacks
//   glyph CODE X Y WIDTH HEIGHT XOFF YOFF ADVANCE one a character, codes rising
//   kern LEFT RIGHT AMOUNT                        pairs rising, of characters listed above
// Each picture lies inside the atlas and clear of the white patch (0 × 0: none, a space).
// Anything else is refused with the file and line ("DejaVuSans.glyphs:7: ..."), and the font
// stays as it was.
//
// Font::Default() is the one the game draws with. The game loads it from its content folder
// (LoadDefault, part of the content check); code that draws before that (tests, tools) gets it
// from the content found without flags. Without it, one error line says so; shapes still draw
// and text draws as nothing. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace engine {

struct Glyph {
    bool drawn = false;      // has a picture (spaces have none)
    glm::vec2 offset{0.0f};  // its quad's top left from the pen on the baseline, y down
    glm::vec2 size{0.0f};
    glm::vec4 uv{0.0f};      // left, top, right, bottom
    float advance = 0.0f;
};

struct FontMetrics;  // what the metrics file says (Font.cpp)

class Font {
public:
    // Pixel height of a line as the distances are baked; layouts come out in these pixels.
    static constexpr float BakeHeight = 40.0f;
    // How far outside a glyph's edge its distance field reaches, in baked pixels.
    static constexpr int Spread = 6;
    static constexpr int WhitePatch = 4;
    static constexpr int MaxAtlasSide = 4096;
    static constexpr size_t MaxMetricsBytes = 1u << 20;
    // The metrics file of the game's font, in the content folder.
    static constexpr std::string_view ContentFile = "fonts/DejaVuSans.glyphs";

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static Font& Default();
    // Loads the default font from `contentDirectory`'s ContentFile, or, when that folder has
    // none, from the game's own content; false with `error` naming the file and line, the
    // default font then unchanged.
    static bool LoadDefault(const std::string& contentDirectory, std::string& error);

    // The metrics file at `path` and the atlas it names, beside it.
    bool LoadFile(const std::string& path, std::string& error);
    // The same from bytes; `name` and `atlasName` name them in errors.
    bool Load(std::string_view metrics, const std::string& name, std::span<const uint8_t> atlasPng,
              const std::string& atlasName, std::string& error);
    bool Loaded() const { return loaded; }

    // The glyph of a character; the missing glyph for one the atlas lacks.
    const Glyph& GetGlyph(uint32_t codePoint) const;
    bool HasGlyph(uint32_t codePoint) const;
    float Kerning(uint32_t left, uint32_t right) const;
    float LineHeight() const { return lineHeight; }
    float Ascent() const { return ascent; }

    const Texture& Atlas() const { return *atlas; }
    // The middle of the white patch.
    glm::vec2 WhiteUv() const { return whiteUv; }

private:
    // Takes the metrics and their atlas when the picture is right for them.
    bool Adopt(FontMetrics metrics, const std::string& name, std::span<const uint8_t> atlasPng, const std::string& atlasName,
               std::string& error);

    bool loaded = false;
    float lineHeight = BakeHeight;
    float ascent = BakeHeight * 0.8f;
    std::unique_ptr<Texture> atlas;
    glm::vec2 whiteUv{0.0f};
    Glyph missing;
    std::array<Glyph, 128> ascii{};
    std::array<bool, 128> inAscii{};
    std::vector<std::pair<uint32_t, Glyph>> others;  // by code
    std::vector<std::pair<uint64_t, float>> kerning;  // by (left << 32 | right)
};

}  // namespace engine
