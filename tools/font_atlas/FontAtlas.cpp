#include "tools/font_atlas/FontAtlas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/Text.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace font_atlas {
namespace {

constexpr int Gap = 1;  // between pictures, so smooth sampling never bleeds
constexpr unsigned char OnEdge = 128;

std::string Hex(uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(code));
    return text;
}

// Whole numbers without an exponent ("40"), others as short as they read back.
std::string Number(float value) {
    if (value == static_cast<float>(static_cast<int>(value))) return std::to_string(static_cast<int>(value));
    return engine::ShortestFloatText(value);
}

void AddRange(std::vector<uint32_t>& codes, uint32_t first, uint32_t last) {
    for (uint32_t code = first; code <= last; ++code) codes.push_back(code);
}

}  // namespace

std::vector<uint32_t> GameCharacters() {
    std::vector<uint32_t> codes;
    AddRange(codes, 0x20, 0x7E);    // ASCII
    AddRange(codes, 0xA0, 0xFF);    // Latin-1: accents, ° ² µ × ÷ « »
    AddRange(codes, 0x100, 0x17F);  // Latin Extended-A
    for (uint32_t code : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Au, 0x201Cu, 0x201Du, 0x201Eu, 0x2022u, 0x2026u,
                          0x2030u, 0x2039u, 0x203Au, 0x20ACu, 0x2122u, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2212u,
                          0x221Au, 0x221Eu, 0x2248u, 0x2260u, 0x2264u, 0x2265u, 0x2713u, 0x2715u, 0xFFFDu})
        codes.push_back(code);
    return codes;
}

std::optional<BakedFont> Bake(std::span<const uint8_t> fontFile, const std::vector<uint32_t>& characters,
                              std::string& error) {
    stbtt_fontinfo info{};
    const int offset = fontFile.empty() ? -1 : stbtt_GetFontOffsetForIndex(fontFile.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, fontFile.data(), offset)) {
        error = "not a TrueType font";
        return std::nullopt;
    }
    BakedFont font;
    const float scale = stbtt_ScaleForPixelHeight(&info, BakeHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font.ascent = static_cast<float>(ascent) * scale;
    font.lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;

    struct Picture {
        BakedGlyph glyph;
        std::vector<uint8_t> pixels;
    };
    std::vector<Picture> pictures;
    std::vector<int> indices;
    auto render = [&](uint32_t code, int index) {
        Picture picture;
        picture.glyph.code = code;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        picture.glyph.advance = static_cast<float>(advance) * scale;
        int width = 0, height = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, Spread, OnEdge, static_cast<float>(OnEdge) / Spread,
                                               &width, &height, &xoff, &yoff);
        if (sdf) {
            picture.glyph.width = width;
            picture.glyph.height = height;
            picture.glyph.xOffset = xoff;
            picture.glyph.yOffset = yoff;
            picture.pixels.assign(sdf, sdf + static_cast<size_t>(width) * static_cast<size_t>(height));
            stbtt_FreeSDF(sdf, nullptr);
        }
        pictures.push_back(std::move(picture));
        indices.push_back(index);
    };
    render(0, 0);
    std::vector<uint32_t> codes = characters;
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    for (uint32_t code : codes) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(code));
        if (code == 0 || index == 0) {
            error = "the font has no glyph for U+" + Hex(code);
            return std::nullopt;
        }
        render(code, index);
    }

    // Shelves of pictures, tallest first, left to right below the white patch's row start.
    std::vector<size_t> order(pictures.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pictures[a].glyph.height > pictures[b].glyph.height; });
    int x = WhitePatch + Gap, y = 0, shelf = WhitePatch;
    for (size_t i : order) {
        BakedGlyph& glyph = pictures[i].glyph;
        if (glyph.width == 0) continue;
        if (x + glyph.width > AtlasWidth) {
            y += shelf + Gap;
            x = 0;
            shelf = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + Gap;
        shelf = std::max(shelf, glyph.height);
    }
    font.height = (y + shelf + 3) / 4 * 4;
    font.pixels.assign(static_cast<size_t>(font.width) * static_cast<size_t>(font.height), 0);
    for (int row = 0; row < WhitePatch; ++row)
        std::memset(&font.pixels[static_cast<size_t>(row) * static_cast<size_t>(font.width)], 255, WhitePatch);
    for (const Picture& picture : pictures) {
        const BakedGlyph& glyph = picture.glyph;
        for (int row = 0; row < glyph.height; ++row)
            std::memcpy(&font.pixels[static_cast<size_t>(glyph.y + row) * static_cast<size_t>(font.width) +
                                     static_cast<size_t>(glyph.x)],
                        &picture.pixels[static_cast<size_t>(row) * static_cast<size_t>(glyph.width)],
                        static_cast<size_t>(glyph.width));
        font.glyphs.push_back(glyph);
    }

    for (size_t l = 1; l < pictures.size(); ++l)
        for (size_t r = 1; r < pictures.size(); ++r) {
            const int kern = stbtt_GetGlyphKernAdvance(&info, indices[l], indices[r]);
            if (kern != 0)
                font.kerning.push_back({pictures[l].glyph.code, pictures[r].glyph.code, static_cast<float>(kern) * scale});
        }
    return font;
}

std::string MetricsText(const BakedFont& font) {
    const std::string atlasFile = AtlasFile;
    std::string text =
        "# The glyphs of " + std::string(FontName) + " as the game draws them: signed distance fields in " + atlasFile +
        ",\n"
        "# written by tools/font_atlas (make_font_atlas); regenerate it, do not edit it.\n"
        "# glyph CODE  X Y WIDTH HEIGHT (in the atlas)  X-OFFSET Y-OFFSET (from the pen)  ADVANCE\n"
        "# kern LEFT RIGHT AMOUNT; sizes in pixels of a line of " +
        Number(BakeHeight) + "\n";
    text += "font-atlas 1\n";
    text += "atlas " + atlasFile + " " + std::to_string(font.width) + " " + std::to_string(font.height) + "\n";
    text += "size " + Number(BakeHeight) + " spread " + std::to_string(Spread) + " ascent " +
            Number(font.ascent) + " line " + Number(font.lineHeight) + "\n";
    for (const BakedGlyph& glyph : font.glyphs) {
        text += glyph.code == 0 ? "missing" : "glyph " + std::to_string(glyph.code);
        for (int value : {glyph.x, glyph.y, glyph.width, glyph.height, glyph.xOffset, glyph.yOffset})
            text += " " + std::to_string(value);
        text += " " + Number(glyph.advance) + "\n";
    }
    for (const BakedKerning& pair : font.kerning)
        text += "kern " + std::to_string(pair.left) + " " + std::to_string(pair.right) + " " +
                Number(pair.amount) + "\n";
    return text;
}

bool WriteAtlasPng(const BakedFont& font, const std::string& path, std::string& error) {
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(path.c_str(), font.width, font.height, 1, font.pixels.data(), font.width)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace font_atlas
