/*
 * Loads a text metrics file and its PNG atlas into lookup tables that give a character's picture,
 * its advance and the kerning of a pair. Text goes through MetricsReader, which checks it line by
 * line into a FontMetrics; Font::Adopt then decodes the picture, compares sizes and fills the
 * font. Both load paths, from disk and from memory, end in Adopt, which changes the font only
 * after its last check, so a failed load leaves the earlier contents in place. The lookups are
 * binary searches outside the ASCII table, and they rest on the rising order the reader enforces.
 * One shared default font is loaded at first use, or earlier through LoadDefault.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/content/ContentDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Text.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

constexpr int MaxGlyphSide = 512;     // baked pixels; a glyph of a 40-pixel line is far smaller
constexpr float MaxMetric = 1000.0f;  // baked pixels, for advances, kerning and line sizes
// The last code point Unicode has; it fits in 32 bits, which lets a kerning pair pack into one
// 64-bit key.
constexpr uint32_t MaxCode = 0x10FFFF;

// The words are views into `line`, not copies, so they are good only while the text behind it
// lives. Runs of blanks count as one gap: "kern  65 86 -1" gives four words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave i equal to start at the end of the line; without this test they
        // would add an empty word and upset the field count.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace

// What the reader hands to Font::Adopt: numbers still in atlas pixels, already checked against the
// limits and each other. It stands outside the unnamed namespaces because a Font member function
// takes it as a parameter.
struct FontMetrics {
    struct Picture {
        uint32_t code = 0;
        int x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0;
        float advance = 0.0f;
    };
    // A bare file name; LoadFile looks for it in the folder of the metrics file.
    std::string atlasName;
    int width = 0, height = 0;
    float ascent = 0.0f, lineHeight = 0.0f;
    Picture missing;
    std::vector<Picture> glyphs;
    // Left code in the high 32 bits, right code in the low 32, with the amount in baked pixels;
    // sorted by key.
    std::vector<std::pair<uint64_t, float>> kerning;
};

namespace {

using RawGlyph = FontMetrics::Picture;

// The reader of the metrics file (Font.h has its format): one record a line, each checked.
class MetricsReader {
public:
    // Keeps a view of the text and a reference to the name, so both must outlive the reader.
    // Callers build one, call Read once and drop it.
    MetricsReader(std::string_view text, const std::string& name) : text(text), name(name) {}

    std::optional<FontMetrics> Read(std::string& error);

private:
    // Returns false every time, so a check can end with "return Fail(...)". The message starts
    // with name and line, such as "font.txt:12: ".
    bool Fail(std::string message) {
        problem = name + ":" + std::to_string(lineNumber) + ": " + std::move(message);
        return false;
    }
    // The whole word must be digits with an optional minus: "12x" stops at the x and is refused,
    // and so is a number too large for 64 bits. `out` may already hold the value when the range
    // check fails, so use it only after true.
    bool Int(std::string_view word, const char* what, int64_t min, int64_t max, int64_t& out) {
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
        if (ec != std::errc() || end != word.data() + word.size())
            return Fail(std::string(what) + " " + QuotedText(word) + " is not a whole number");
        if (out < min || out > max)
            return Fail(std::string(what) + " " + std::string(word) + " is not from " + std::to_string(min) + " to " +
                        std::to_string(max));
        return true;
    }
    // Infinity and NaN are refused before the range test, since NaN would pass both comparisons.
    // Unlike Int, this writes `out` only on success.
    bool Number(std::string_view word, const char* what, float min, float max, float& out) {
        const std::optional<float> value = FloatFromText(word);
        if (!value || !std::isfinite(*value)) return Fail(std::string(what) + " " + QuotedText(word) + " is not a number");
        if (*value < min || *value > max)
            return Fail(std::string(what) + " " + std::string(word) + " is not from " + ShortestFloatText(min) + " to " +
                        ShortestFloatText(max));
        out = *value;
        return true;
    }
    bool Keyword(std::string_view word, const char* expected) {
        if (word == expected) return true;
        return Fail("expected " + QuotedText(expected) + ", found " + QuotedText(word));
    }
    bool Record(const std::vector<std::string_view>& words);
    bool Picture(const std::vector<std::string_view>& words, size_t first, RawGlyph& glyph);

    std::string_view text;
    const std::string& name;
    int lineNumber = 0;
    std::string problem;
    FontMetrics metrics;
    // What the next record may be: each kind of record comes once, in order, then the glyphs
    // and the kerning pairs.
    enum class Stage { Header, Atlas, Size, Missing, Glyphs, Kerning } stage = Stage::Header;
};

// Reads seven words starting at `first`: six whole numbers, then the advance. The caller must have
// checked the field count, and the atlas record must have been read, because its width and height
// are the limits here.
bool MetricsReader::Picture(const std::vector<std::string_view>& words, size_t first, RawGlyph& glyph) {
    int64_t v[6] = {};
    const char* names[6] = {"x", "y", "width", "height", "x offset", "y offset"};
    const int64_t lows[6] = {0, 0, 0, 0, -MaxGlyphSide, -MaxGlyphSide};
    const int64_t highs[6] = {metrics.width, metrics.height, MaxGlyphSide, MaxGlyphSide, MaxGlyphSide, MaxGlyphSide};
    for (int i = 0; i < 6; ++i)
        if (!Int(words[first + static_cast<size_t>(i)], names[i], lows[i], highs[i], v[i])) return false;
    glyph.x = static_cast<int>(v[0]);
    glyph.y = static_cast<int>(v[1]);
    glyph.width = static_cast<int>(v[2]);
    glyph.height = static_cast<int>(v[3]);
    glyph.xOffset = static_cast<int>(v[4]);
    glyph.yOffset = static_cast<int>(v[5]);
    if (!Number(words[first + 6], "advance", 0.0f, MaxMetric, glyph.advance)) return false;
    // Zero by zero is allowed: a character such as a space has an advance but nothing to draw.
    if ((glyph.width == 0) != (glyph.height == 0)) return Fail("a picture has both a width and a height, or neither");
    // The range checks above limit the corner and the size separately, so their sum needs its own
    // test: in an atlas 512 wide, x 500 with width 20 passes both but ends at 520.
    if (glyph.x + glyph.width > metrics.width || glyph.y + glyph.height > metrics.height)
        return Fail("the picture at " + std::to_string(glyph.x) + ", " + std::to_string(glyph.y) + " (" +
                    std::to_string(glyph.width) + " × " + std::to_string(glyph.height) + ") reaches past the atlas (" +
                    std::to_string(metrics.width) + " × " + std::to_string(metrics.height) + ")");
    // A picture extends right and down from its corner, so it touches the patch exactly when the
    // corner lies inside it. Adopt overwrites that square with solid white, which would spoil the
    // glyph.
    if (glyph.width > 0 && glyph.x < Font::WhitePatch && glyph.y < Font::WhitePatch)
        return Fail("the picture covers the white patch at the atlas's top left");
    return true;
}

// Takes one line's words, at least one of them, and either stores the record and moves the stage
// on or fails. The stage decides which keyword is accepted, so a record out of place is reported
// as a wrong keyword.
bool MetricsReader::Record(const std::vector<std::string_view>& words) {
    const std::string_view kind = words[0];
    auto fields = [&](size_t count, const char* form) {
        // The count includes the keyword itself. Checking it first is what makes the fixed indexes
        // into `words` valid below.
        if (words.size() == count) return true;
        return Fail("expected \"" + std::string(form) + "\", found " + std::to_string(words.size()) + " fields");
    };
    switch (stage) {
        case Stage::Header:
            if (!Keyword(kind, "font-atlas") || !fields(2, "font-atlas 1")) return false;
            if (words[1] != "1") return Fail("version " + QuotedText(words[1]) + " of the format is not known (1 is)");
            stage = Stage::Atlas;
            return true;
        case Stage::Atlas: {
            if (!Keyword(kind, "atlas") || !fields(4, "atlas FILE.png WIDTH HEIGHT")) return false;
            const std::string_view file = words[1];
            // LoadFile joins this name to the metrics file's folder, so separators are refused to
            // keep the atlas in that folder. Five characters is the least that leaves one before
            // ".png".
            if (file.find('/') != std::string_view::npos || file.find('\\') != std::string_view::npos ||
                file.size() < 5 || !file.ends_with(".png"))
                return Fail("the atlas " + QuotedText(file) + " must be a .png file beside this one");
            int64_t width = 0, height = 0;
            // The lower limit makes sure the white patch fits, which the row writes in Adopt
            // depend on.
            if (!Int(words[2], "width", Font::WhitePatch, Font::MaxAtlasSide, width) ||
                !Int(words[3], "height", Font::WhitePatch, Font::MaxAtlasSide, height))
                return false;
            metrics.atlasName = std::string(file);
            metrics.width = static_cast<int>(width);
            metrics.height = static_cast<int>(height);
            stage = Stage::Size;
            return true;
        }
        case Stage::Size: {
            if (!Keyword(kind, "size") || !fields(8, "size 40 spread 6 ascent A line L")) return false;
            if (!Keyword(words[2], "spread") || !Keyword(words[4], "ascent") || !Keyword(words[6], "line")) return false;
            float size = 0.0f;
            int64_t spread = 0;
            if (!Number(words[1], "size", 1.0f, MaxMetric, size) || !Int(words[3], "spread", 1, MaxGlyphSide, spread) ||
                !Number(words[5], "ascent", 0.0f, MaxMetric, metrics.ascent) ||
                !Number(words[7], "line", 1.0f, MaxMetric, metrics.lineHeight))
                return false;
            // Size and spread are not stored, only compared with the constants the game draws
            // with; an atlas baked otherwise is refused rather than drawn at the wrong scale.
            if (size != Font::BakeHeight || spread != Font::Spread)
                return Fail("the atlas is baked at size " + std::string(words[1]) + " with spread " +
                            std::string(words[3]) + "; the game draws size " + std::to_string(static_cast<int>(Font::BakeHeight)) +
                            " with spread " + std::to_string(Font::Spread));
            stage = Stage::Missing;
            return true;
        }
        case Stage::Missing:
            if (!Keyword(kind, "missing") || !fields(8, "missing X Y WIDTH HEIGHT XOFF YOFF ADVANCE")) return false;
            if (!Picture(words, 1, metrics.missing)) return false;
            stage = Stage::Glyphs;
            return true;
        case Stage::Glyphs:
            if (kind == "glyph") {
                if (!fields(9, "glyph CODE X Y WIDTH HEIGHT XOFF YOFF ADVANCE")) return false;
                int64_t code = 0;
                if (!Int(words[1], "code", 1, MaxCode, code)) return false;
                // Strictly rising codes rule out duplicates and keep the list sorted for the
                // binary searches, both for kerning below and in GetGlyph. After 65, another 65 or
                // a 64 is refused.
                if (!metrics.glyphs.empty() && static_cast<uint32_t>(code) <= metrics.glyphs.back().code)
                    return Fail("glyph " + std::to_string(code) + " comes after glyph " +
                                std::to_string(metrics.glyphs.back().code) + "; codes go rising, each once");
                RawGlyph glyph;
                glyph.code = static_cast<uint32_t>(code);
                if (!Picture(words, 2, glyph)) return false;
                metrics.glyphs.push_back(glyph);
                return true;
            }
            // The first line that is not a glyph ends the glyph list for good and is read again as
            // kerning. A later glyph line therefore fails with "expected "kern"", as does a
            // misspelt keyword.
            stage = Stage::Kerning;
            [[fallthrough]];
        case Stage::Kerning: {
            if (!Keyword(kind, "kern") || !fields(4, "kern LEFT RIGHT AMOUNT")) return false;
            int64_t left = 0, right = 0;
            float amount = 0.0f;
            if (!Int(words[1], "left", 1, MaxCode, left) || !Int(words[2], "right", 1, MaxCode, right) ||
                !Number(words[3], "amount", -MaxMetric, MaxMetric, amount))
                return false;
            // Can search the glyphs by halves because no more can be added once this stage is
            // reached.
            const auto known = [&](int64_t code) {
                const auto found = std::lower_bound(
                    metrics.glyphs.begin(), metrics.glyphs.end(), static_cast<uint32_t>(code),
                    [](const RawGlyph& glyph, uint32_t value) { return glyph.code < value; });
                return found != metrics.glyphs.end() && found->code == static_cast<uint32_t>(code);
            };
            if (!known(left) || !known(right))
                return Fail("kerning " + std::to_string(left) + " " + std::to_string(right) +
                            " names a character without a glyph line");
            // Comparing keys orders pairs by left code, then by right: (65, 86), (65, 87), (66,
            // 32) is rising. Font::Kerning must build its key the same way.
            const uint64_t key = (static_cast<uint64_t>(left) << 32) | static_cast<uint64_t>(right);
            if (!metrics.kerning.empty() && key <= metrics.kerning.back().first)
                return Fail("kerning " + std::to_string(left) + " " + std::to_string(right) +
                            " is out of order; pairs go rising, each once");
            metrics.kerning.emplace_back(key, amount);
            return true;
        }
    }
    return false;
}

// Goes through the text line by line and stops at the first problem, which becomes `error`. Line
// numbers start at 1 and count blank and comment lines too, so they match what an editor shows.
std::optional<FontMetrics> MetricsReader::Read(std::string& error) {
    size_t start = 0;
    bool ok = true;
    while (ok && start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts; `start` then lands past the end and the loop
        // finishes.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Accepts files with Windows line ends; otherwise the last word of each line would carry
        // the '\r' and fail its check.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!IsValidUtf8(line) || line.find('\0') != std::string_view::npos) {
            ok = Fail("not text");
            break;
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].starts_with('#')) continue;
        ok = Record(words);
    }
    if (ok && stage < Stage::Glyphs) {
        ++lineNumber;
        ok = Fail(stage == Stage::Header ? "not a font atlas's metrics (no \"font-atlas 1\" line)"
                                         : "the file ends before its missing glyph");
    }
    if (!ok) {
        error = problem;
        return std::nullopt;
    }
    // The explicit move is needed because `metrics` is a member, which a plain return would copy.
    // The reader is spent afterwards.
    return std::move(metrics);
}

// `tried` records that a load was attempted, not that it worked.
struct DefaultFont {
    Font font;
    bool tried = false;
};

DefaultFont& TheDefault() {
    static DefaultFont instance;
    return instance;
}

}  // namespace

Font::Font() {
    // Without glyphs the atlas is the white patch alone: shapes still draw.
    atlas = std::make_unique<Texture>(WhitePatch, WhitePatch, TextureFormat::R8);
    std::fill(atlas->Pixels().begin(), atlas->Pixels().end(), uint8_t{255});
    whiteUv = glm::vec2(0.5f);
}

Font::~Font() = default;

// Marks the attempt before making it, so a missing font is logged once and not at every call. The
// caller gets a usable reference either way; after a failure it is the font as constructed, with
// just the white patch.
Font& Font::Default() {
    DefaultFont& instance = TheDefault();
    if (!instance.tried) {
        instance.tried = true;
        const ContentDirectory content = FindContentDirectory();
        std::string error;
        if (!content)
            Log::Error("No font: " + content.error + "; text will not show");
        else if (!instance.font.LoadFile((std::filesystem::path(content.path) / ContentFile).string(), error))
            Log::Error("No font: " + error + "; text will not show");
    }
    return instance.font;
}

// Sets `tried` even if the load then fails, so Default will not load or log by itself later; the
// caller has the error to report.
bool Font::LoadDefault(const std::string& contentDirectory, std::string& error) {
    DefaultFont& instance = TheDefault();
    instance.tried = true;
    std::string path = (std::filesystem::path(contentDirectory) / ContentFile).string();
    std::error_code ignored;
    // Looks at the entry itself without following links, so a broken link counts as present. It
    // then fails in LoadFile instead of being quietly replaced by the game's font.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
        // A folder of a few templates (a gallery, a test's) draws with the game's own font.
        const ContentDirectory game = FindContentDirectory();
        if (!game) {
            error = path + ": no font there, and " + game.error;
            return false;
        }
        path = (std::filesystem::path(game.path) / ContentFile).string();
    }
    return instance.font.LoadFile(path, error);
}

// Reads the metrics first, since they name the atlas. Each failing step fills `error` and returns
// before Adopt, leaving the font as it was.
bool Font::LoadFile(const std::string& path, std::string& error) {
    const std::optional<std::string> metrics = ReadRegularFile(path, MaxMetricsBytes, error);
    if (!metrics) return false;
    std::optional<FontMetrics> read = MetricsReader(*metrics, path).Read(error);
    if (!read) return false;
    const std::string atlasPath = (std::filesystem::path(path).parent_path() / read->atlasName).string();
    const std::optional<std::string> png = ReadRegularFile(atlasPath, MaxPngBytes, error);
    if (!png) return false;
    return Adopt(std::move(*read), path, std::span(reinterpret_cast<const uint8_t*>(png->data()), png->size()),
                 atlasPath, error);
}

bool Font::Load(std::string_view metrics, const std::string& name, std::span<const uint8_t> atlasPng,
                const std::string& atlasName, std::string& error) {
    // The file path gets this limit from ReadRegularFile; text passed in memory needs it checked
    // here.
    if (metrics.size() > MaxMetricsBytes) {
        error = name + " is " + std::to_string(metrics.size()) + " bytes; at most " + std::to_string(MaxMetricsBytes);
        return false;
    }
    std::optional<FontMetrics> read = MetricsReader(metrics, name).Read(error);
    return read && Adopt(std::move(*read), name, atlasPng, atlasName, error);
}

// Takes over checked metrics and their picture. The two tests that can fail come first; from the
// first assignment to a member on, nothing returns false, so old and new data never mix after a
// refusal.
bool Font::Adopt(FontMetrics metrics, const std::string& name, std::span<const uint8_t> atlasPng,
                 const std::string& atlasName, std::string& error) {
    std::optional<DecodedPng> png = DecodePng(atlasPng, 1, atlasName, error);
    if (!png) return false;
    // The uvs below divide by the sizes in the metrics, so a picture of another size would put
    // each glyph in the wrong place.
    if (png->width != metrics.width || png->height != metrics.height) {
        error = atlasName + " is " + std::to_string(png->width) + " × " + std::to_string(png->height) + " pixels; " +
                name + " says " + std::to_string(metrics.width) + " × " + std::to_string(metrics.height);
        return false;
    }
    // One byte a pixel, row after row, so row y starts at y * width.
    std::vector<uint8_t> pixels = std::move(png->pixels);
    atlas = std::make_unique<Texture>(metrics.width, metrics.height, TextureFormat::R8);
    // The patch is solid whatever the picture holds there.
    for (int y = 0; y < WhitePatch; ++y)
        std::memset(&pixels[static_cast<size_t>(y) * static_cast<size_t>(metrics.width)], 255, WhitePatch);
    atlas->Pixels() = std::move(pixels);
    const glm::vec2 inverse(1.0f / static_cast<float>(metrics.width), 1.0f / static_cast<float>(metrics.height));
    // The centre of the patch, as far as possible from the neighbouring pixels, so solid shapes
    // sample pure white.
    whiteUv = glm::vec2(WhitePatch * 0.5f) * inverse;
    // Turns atlas pixels into uvs from 0 to 1, as left, top, right, bottom: x 64 with width 16 in
    // an atlas 256 wide gives 0.25 to 0.3125. A glyph without a picture returns early with its
    // advance alone.
    auto glyphOf = [&](const RawGlyph& raw) {
        Glyph glyph;
        glyph.advance = raw.advance;
        if (raw.width == 0) return glyph;
        glyph.drawn = true;
        glyph.offset = glm::vec2(static_cast<float>(raw.xOffset), static_cast<float>(raw.yOffset));
        glyph.size = glm::vec2(static_cast<float>(raw.width), static_cast<float>(raw.height));
        glyph.uv = glm::vec4(static_cast<float>(raw.x) * inverse.x, static_cast<float>(raw.y) * inverse.y,
                             static_cast<float>(raw.x + raw.width) * inverse.x,
                             static_cast<float>(raw.y + raw.height) * inverse.y);
        return glyph;
    };
    missing = glyphOf(metrics.missing);
    // Clears what an earlier load left. Slots start as the missing glyph, so GetGlyph can return
    // them without a test; inAscii keeps track of which ones are real.
    ascii.fill(missing);
    inAscii.fill(false);
    others.clear();
    for (const RawGlyph& raw : metrics.glyphs) {
        if (raw.code < ascii.size()) {
            ascii[raw.code] = glyphOf(raw);
            inAscii[raw.code] = true;
        } else {
            // Appending in file order keeps `others` sorted by code, as the searches in GetGlyph
            // and HasGlyph require.
            others.emplace_back(raw.code, glyphOf(raw));
        }
    }
    kerning = std::move(metrics.kerning);
    ascent = metrics.ascent;
    lineHeight = metrics.lineHeight;
    loaded = true;
    return true;
}

// Gives the missing glyph for a character the font lacks, so the result can be measured and drawn
// without a check. The reference points into the font's own tables; do not keep it across a load.
const Glyph& Font::GetGlyph(uint32_t codePoint) const {
    if (codePoint < ascii.size()) return ascii[codePoint];
    const auto found = std::lower_bound(others.begin(), others.end(), codePoint,
                                        [](const auto& entry, uint32_t code) { return entry.first < code; });
    return found != others.end() && found->first == codePoint ? found->second : missing;
}

bool Font::HasGlyph(uint32_t codePoint) const {
    if (codePoint < ascii.size()) return inAscii[codePoint];
    const auto found = std::lower_bound(others.begin(), others.end(), codePoint,
                                        [](const auto& entry, uint32_t code) { return entry.first < code; });
    return found != others.end() && found->first == codePoint;
}

// The adjustment for this pair in this order, in baked pixels; swapping left and right asks for
// another pair. Pairs not listed give 0.
float Font::Kerning(uint32_t left, uint32_t right) const {
    if (kerning.empty()) return 0.0f;
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    const auto found = std::lower_bound(kerning.begin(), kerning.end(), key,
                                        [](const auto& entry, uint64_t k) { return entry.first < k; });
    return found != kerning.end() && found->first == key ? found->second : 0.0f;
}

}  // namespace engine
