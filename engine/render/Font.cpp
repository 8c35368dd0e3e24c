/*
 * Loads a TrueType font, bakes a glyph's distance field the first time it is asked for and packs
 * it into a single-channel atlas. GetGlyph looks in its caches; on a miss Bake draws the
 * character, Place finds it room and the pixels are copied in. Load has to succeed before glyphs
 * have pictures: until then Bake gives empty ones, which stay cached until a later Load clears the
 * caches. Atlas space, once handed out, is not taken back.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <filesystem>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "engine/content/ContentDirectory.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int WhitePatch = 4;       // pixels a side
constexpr int Gap = 1;              // between glyphs, so smooth sampling never bleeds
// The stored value right on a glyph's outline: inside is higher, outside falls towards 0.
constexpr unsigned char OnEdge = 128;
constexpr const char* DefaultFontFile = "DejaVuSans.ttf";
constexpr const char* SystemFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                             "/usr/local/share/fonts"};

}  // namespace

// Defined here so that users of the header need not include stb_truetype. info points into
// Font::data, so that buffer has to stay alive and unchanged while the face is in use.
struct Font::Face {
    stbtt_fontinfo info{};
};

Font::Font() : face(std::make_unique<Face>()), atlas(AtlasSize, AtlasSize, TextureFormat::R8) {
    // The white patch at the top left: inside every edge, so the text shader draws it solid.
    auto& pixels = atlas.Pixels();
    for (int y = 0; y < WhitePatch; ++y)
        std::memset(&pixels[static_cast<size_t>(y) * AtlasSize], 255, WhitePatch);
    // The patch's centre, 2 pixels in: 4 * 0.5 / 1024, about 0.002. Smooth sampling there reads
    // nothing but white.
    whiteUv = glm::vec2(WhitePatch * 0.5f / AtlasSize);
    // The first shelf begins beside the patch, at x = 5, and counts as at least 4 pixels high, so
    // neither it nor the next shelf can cover the patch.
    shelfX = WhitePatch + Gap;
    shelfHeight = WhitePatch;
}

// Has to be defined where Face is complete, since the unique_ptr deletes it here.
Font::~Font() = default;

Font& Font::Default() {
    static Font font;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a missing font is searched for and logged once rather than at
        // every call.
        tried = true;
        const std::string path = FindFontFile(DefaultFontFile);
        std::string error;
        if (path.empty())
            Log::Error(std::string("No font: ") + DefaultFontFile +
                       " is neither in the content's fonts folder nor among the system's fonts "
                       "(Debian: fonts-dejavu-core); text will not show");
        else if (!font.LoadFile(path, &error))
            Log::Error("No font: " + error + "; text will not show");
    }
    return font;
}

bool Font::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!Load(std::move(bytes), error)) {
        if (error) *error = path + ": " + *error;
        return false;
    }
    return true;
}

bool Font::Load(std::vector<unsigned char> fontData, std::string* error) {
    data = std::move(fontData);
    // Empty data counts as offset -1, so stb never reads from an empty buffer. Index 0 takes the
    // first font of a collection.
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, data.data(), offset)) {
        if (error) *error = "not a TrueType font";
        data.clear();
        return false;
    }
    // Converts font units to baked pixels so that ascent to descent spans BakeHeight. Descent is
    // negative below the baseline, hence the subtraction further down: ascent 1600, descent -400
    // and gap 100 give scale 0.02, ascent 32 and line height 42.
    scale = stbtt_ScaleForPixelHeight(&face->info, BakeHeight);
    int fontAscent = 0, fontDescent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &fontAscent, &fontDescent, &lineGap);
    ascent = static_cast<float>(fontAscent) * scale;
    lineHeight = static_cast<float>(fontAscent - fontDescent + lineGap) * scale;
    loaded = true;
    // Glyphs cached so far came from the previous font, or from none, and must be baked again.
    // Clearing the map also ends the life of references GetGlyph returned from it.
    asciiBaked.fill(false);
    others.clear();
    return true;
}

// Code points below 128 sit in a fixed array, the rest in a map. Neither moves its entries when
// others are added, so a returned reference survives further calls until the next Load.
const Glyph& Font::GetGlyph(uint32_t codePoint) {
    if (codePoint < ascii.size()) {
        if (!asciiBaked[codePoint]) {
            ascii[codePoint] = Bake(codePoint);
            asciiBaked[codePoint] = true;
        }
        return ascii[codePoint];
    }
    auto it = others.find(codePoint);
    if (it == others.end()) it = others.emplace(codePoint, Bake(codePoint)).first;
    return it->second;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    if (!loaded) return 0.0f;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face->info, static_cast<int>(left),
                                                            static_cast<int>(right))) * scale;
}

// Fills shelves from left to right; a shelf is as high as its tallest box. With shelfX at 1000, a
// box 30 wide would end at 1030, past 1024, so it starts a new shelf at x = 0. x and y are set
// only on success.
bool Font::Place(int width, int height, int& x, int& y) {
    if (shelfX + width > AtlasSize) {
        shelfY += shelfHeight + Gap;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + height > AtlasSize || width > AtlasSize) return false;
    x = shelfX;
    y = shelfY;
    shelfX += width + Gap;
    shelfHeight = std::max(shelfHeight, height);
    return true;
}

// The advance is filled in before the picture is tried, so a space, or a glyph that found no room,
// still moves the pen.
Glyph Font::Bake(uint32_t codePoint) {
    Glyph glyph;
    if (!loaded) return glyph;
    // A character the font lacks has index 0: the font's own "missing" box.
    const int index = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codePoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face->info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale;
    int width = 0, height = 0, xoff = 0, yoff = 0;
    // The value drops by 128 / 6, about 21.3, per pixel, and so reaches 0 exactly Spread pixels
    // outside the outline, where the padding ends.
    unsigned char* sdf = stbtt_GetGlyphSDF(&face->info, scale, index, Spread, OnEdge,
                                           static_cast<float>(OnEdge) / Spread, &width, &height, &xoff, &yoff);
    if (!sdf) return glyph;  // nothing to draw (a space)
    int x = 0, y = 0;
    if (!Place(width, height, x, y)) {
        if (!atlasFull) Log::Error("Font: the glyph atlas is full; further characters will not show");
        atlasFull = true;
        // The bitmap was allocated by stb and is released on both ways out.
        stbtt_FreeSDF(sdf, nullptr);
        return glyph;
    }
    auto& pixels = atlas.Pixels();
    for (int row = 0; row < height; ++row)
        std::memcpy(&pixels[static_cast<size_t>(y + row) * AtlasSize + static_cast<size_t>(x)],
                    sdf + static_cast<size_t>(row) * static_cast<size_t>(width), static_cast<size_t>(width));
    stbtt_FreeSDF(sdf, nullptr);
    atlas.MarkChanged();
    glyph.drawn = true;
    // Offset and size include the Spread padding, so the quad is larger than the visible letter.
    glyph.offset = glm::vec2(static_cast<float>(xoff), static_cast<float>(yoff));
    glyph.size = glm::vec2(static_cast<float>(width), static_cast<float>(height));
    const float inverse = 1.0f / AtlasSize;
    glyph.uv = glm::vec4(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
                         static_cast<float>(y + height)) * inverse;
    return glyph;
}

std::string FindFontFile(const std::string& fileName) {
    // With an error_code, is_regular_file does not throw; a folder that cannot be read just counts
    // as not having the file.
    std::error_code error;
    if (const ContentDirectory content = FindContentDirectory()) {
        const std::filesystem::path packed = std::filesystem::path(content.path) / "fonts" / fileName;
        if (std::filesystem::is_regular_file(packed, error)) return packed.string();
    }
    for (const char* folder : SystemFontFolders) {
        const std::filesystem::path path = std::filesystem::path(folder) / fileName;
        if (std::filesystem::is_regular_file(path, error)) return path.string();
    }
    return {};
}

}  // namespace engine
