// Font: a TrueType font (stb_truetype) and its glyph atlas. Glyphs are baked on first use as
// signed distance fields into one texture shared by everything that draws text, so text stays
// sharp at any size and can carry an outline. The atlas also holds a white patch that plain
// shapes of the screen layer sample, so shapes and text draw together.
//
// Font::Default() is DejaVu Sans, found by FindFontFile. Without the file, one error line
// says so; shapes still draw and text draws as nothing. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace engine {

struct Glyph {
    bool drawn = false;      // has a picture (spaces and missing glyphs have none)
    glm::vec2 offset{0.0f};  // its quad's top left from the pen on the baseline, y down
    glm::vec2 size{0.0f};
    glm::vec4 uv{0.0f};      // left, top, right, bottom
    float advance = 0.0f;
};

class Font {
public:
    // Pixel height of a line as the distances are baked; layouts come out in these pixels.
    static constexpr float BakeHeight = 40.0f;
    // How far outside a glyph's edge its distance field reaches, in baked pixels.
    static constexpr int Spread = 6;
    static constexpr int AtlasSize = 1024;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static Font& Default();

    bool LoadFile(const std::string& path, std::string* error);
    bool Load(std::vector<unsigned char> fontData, std::string* error);
    bool Loaded() const { return loaded; }

    const Glyph& GetGlyph(uint32_t codePoint);
    float Kerning(uint32_t left, uint32_t right) const;
    float LineHeight() const { return lineHeight; }
    float Ascent() const { return ascent; }

    const Texture& Atlas() const { return atlas; }
    // The middle of the white patch.
    glm::vec2 WhiteUv() const { return whiteUv; }

private:
    struct Face;
    Glyph Bake(uint32_t codePoint);
    bool Place(int width, int height, int& x, int& y);

    std::unique_ptr<Face> face;
    std::vector<unsigned char> data;
    bool loaded = false;
    bool atlasFull = false;
    float scale = 0.0f;
    float lineHeight = BakeHeight;
    float ascent = BakeHeight * 0.8f;
    Texture atlas;
    glm::vec2 whiteUv{0.0f};
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::array<Glyph, 128> ascii{};
    std::array<bool, 128> asciiBaked{};
    std::map<uint32_t, Glyph> others;
};

// Where the font file named `fileName` ("DejaVuSans.ttf") is: the content's "fonts" folder
// (the web build packs it there), then the system's fonts. Empty when it is nowhere.
std::string FindFontFile(const std::string& fileName);

}  // namespace engine
