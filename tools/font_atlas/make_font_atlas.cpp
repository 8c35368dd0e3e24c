// make_font_atlas [FONT.ttf [FOLDER]]: bakes the game's glyph atlas from a TrueType font
// (default: Debian's DejaVu Sans) into FOLDER (default: the checkout's content/fonts):
// DejaVuSans.png, the distances, and DejaVuSans.glyphs, the metrics. Run it on purpose when
// the characters or the font change; FontAtlasTest says when the committed files differ.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/font_atlas/FontAtlas.h"

int main(int argc, char** argv) {
    const std::string fontPath = argc > 1 ? argv[1] : font_atlas::DebianFontFile;
    const std::string folder = argc > 2 ? argv[2] : DOWNRUSH_SOURCE_CONTENT_DIR "/fonts";
    std::ifstream in(fontPath, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        std::fprintf(stderr, "make_font_atlas: cannot read %s\n", fontPath.c_str());
        return 1;
    }
    std::string error;
    std::optional<font_atlas::BakedFont> font = font_atlas::Bake(bytes, font_atlas::GameCharacters(), error);
    if (!font) {
        std::fprintf(stderr, "make_font_atlas: %s: %s\n", fontPath.c_str(), error.c_str());
        return 1;
    }
    const std::string picture = folder + "/" + font_atlas::AtlasFile, metrics = folder + "/" + font_atlas::MetricsFile;
    if (!font_atlas::WriteAtlasPng(*font, picture, error)) {
        std::fprintf(stderr, "make_font_atlas: %s\n", error.c_str());
        return 1;
    }
    std::ofstream out(metrics, std::ios::binary);
    out << font_atlas::MetricsText(*font);
    if (!out.flush()) {
        std::fprintf(stderr, "make_font_atlas: cannot write %s\n", metrics.c_str());
        return 1;
    }
    std::printf("make_font_atlas: %zu glyphs, %zu kerning pairs, a %d × %d atlas: %s, %s\n", font->glyphs.size(),
                font->kerning.size(), font->width, font->height, picture.c_str(), metrics.c_str());
    return 0;
}
