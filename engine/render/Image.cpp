/*
 * Turns PNG bytes into pixels and pixels into PNG files, with the stb libraries compiled privately
 * into this source. Reading runs from the file's bytes through a walk over its chunks, which
 * yields the size and an estimate of the inflated data, to the decoder. That estimate sets a
 * per-thread allocation limit that the decoder's memory macros consult, so the limit must be set
 * before decoding starts and the macros defined before the decoder is included. Failures come back
 * as text that begins with the file's name.
 */
#include "engine/render/Image.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/core/RegularFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine {
namespace {

// The decoder's allocations are counted against a budget set for each picture from its
// checked size: a compressed stream that inflates past what the size needs runs out of it.
thread_local size_t decodeBudget = 0;

// The limit applies to each block requested, since nothing is subtracted from it. A refusal leaves
// the old block untouched, as a failed realloc does, so its owner must still free it. Outside a
// decode the limit is 0 and any request for bytes is refused.
void* BudgetRealloc(void* pointer, size_t bytes) {
    if (bytes > decodeBudget) return nullptr;
    return std::realloc(pointer, bytes);
}
void* BudgetMalloc(size_t bytes) { return BudgetRealloc(nullptr, bytes); }

}  // namespace
}  // namespace engine

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 4096
// stb_image takes these three macros as a set; blocks come from realloc, so free is the matching
// release.
#define STBI_MALLOC(bytes) engine::BudgetMalloc(bytes)
#define STBI_REALLOC(pointer, bytes) engine::BudgetRealloc(pointer, bytes)
#define STBI_FREE(pointer) std::free(pointer)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// Keeps the two limits equal, so the decoder does not refuse a side length the chunk check let
// through.
static_assert(STBI_MAX_DIMENSIONS == MaxPngSide);

constexpr std::array<uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores numbers with the highest byte first: 0, 0, 1, 0 gives 256. The caller must have four
// readable bytes at p.
uint32_t BigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The table is built once, on the first call, and holds the result of eight bit steps for each
// byte value, so the loop needs one lookup per byte.
uint32_t Crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Bits a sample may have for each PNG colour type (0 grey, 2 RGB, 3 palette, 4 grey+alpha,
// 6 RGBA), and the samples a pixel has.
bool KnownFormat(uint8_t colorType, uint8_t depth, int& samples) {
    switch (colorType) {
        case 0: samples = 1; return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: samples = 1; return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2: samples = 3; return depth == 8 || depth == 16;
        case 4: samples = 2; return depth == 8 || depth == 16;
        case 6: samples = 4; return depth == 8 || depth == 16;
        default: return false;
    }
}

// Meaningful only after CheckPng has returned an empty string; a failed check may leave it partly
// filled.
struct CheckedPng {
    int width = 0;
    int height = 0;
    size_t rawBytes = 0;  // the inflated image data: each row's filter byte and samples
    bool emptyData = false;  // an IDAT of no bytes (allowed), which stb_image mishandles
};

// The checks of the header comment; empty when the file passes, else what is wrong.
std::string CheckPng(std::span<const uint8_t> bytes, CheckedPng& png) {
    if (bytes.size() > MaxPngBytes)
        return "is " + std::to_string(bytes.size()) + " bytes; a picture is at most " + std::to_string(MaxPngBytes);
    if (bytes.size() < Signature.size() || std::memcmp(bytes.data(), Signature.data(), Signature.size()) != 0)
        return "is not a PNG picture";
    // From here on `at` is the start of a chunk and never exceeds the file's size, so the
    // subtractions below cannot wrap.
    size_t at = Signature.size();
    bool first = true, palette = false, paletteSeen = false, dataSeen = false, dataEnded = false;
    while (true) {
        // A chunk takes at least 12 bytes: length, name and checksum, four each.
        if (bytes.size() - at < 12) return "ends inside a chunk (the file is cut short)";
        const uint32_t length = BigEndian(&bytes[at]);
        const uint8_t* type = &bytes[at + 4];
        const std::string name(reinterpret_cast<const char*>(type), 4);
        for (char c : name)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return "has a chunk with a broken name";
        // Compares with what remains instead of adding to `at`, so a huge length cannot overflow.
        // With 45 bytes left, the data may take at most 33.
        if (length > bytes.size() - at - 12)
            return "has a chunk " + name + " of " + std::to_string(length) + " bytes, more than the file holds";
        const uint8_t* data = type + 4;
        // The checksum covers the name and the data but not the length, hence length + 4 from the
        // name on.
        if (Crc32(type, length + 4) != BigEndian(data + length))
            return "has a damaged chunk " + name + " (its checksum does not match)";
        at += 12 + length;

        // A capital first letter marks a chunk a reader must understand; others are skipped once
        // their checksum matches.
        const bool critical = name[0] >= 'A' && name[0] <= 'Z';
        // `first` stays true until the header is read, so this catches both another chunk in front
        // and a second IHDR.
        if (first != (name == "IHDR")) return "does not start with its header chunk (IHDR)";
        if (name == "IHDR") {
            if (!first || length != 13) return "has a broken header chunk (IHDR)";
            const uint32_t width = BigEndian(data), height = BigEndian(data + 4);
            if (width == 0 || height == 0) return "has no pixels (a size of 0)";
            if (width > static_cast<uint32_t>(MaxPngSide) || height > static_cast<uint32_t>(MaxPngSide))
                return "is " + std::to_string(width) + " × " + std::to_string(height) + " pixels; pictures are at most " +
                       std::to_string(MaxPngSide) + " a side";
            int samples = 0;
            if (!KnownFormat(data[9], data[8], samples) || data[10] != 0 || data[11] != 0 || data[12] > 1)
                return "has a pixel format PNG does not define";
            palette = data[9] == 3;
            png.width = static_cast<int>(width);
            png.height = static_cast<int>(height);
            // Rounds the row's bits up to whole bytes: 10 pixels of one 1-bit sample give (10 + 7)
            // / 8 = 2.
            const size_t rowBytes = (static_cast<size_t>(width) * static_cast<size_t>(samples) * data[8] + 7) / 8;
            // Interlaced pictures carry a filter byte per row of each of their seven passes.
            png.rawBytes = (rowBytes + 1) * static_cast<size_t>(height) * (data[12] ? 2 : 1) + 64;
            first = false;
        } else if (name == "PLTE") {
            // Entries are three bytes each and at most 256, hence 768; the palette must come
            // before the image data.
            if (paletteSeen || dataSeen || length == 0 || length % 3 != 0 || length > 768)
                return "has a broken palette chunk (PLTE)";
            paletteSeen = true;
        } else if (name == "IDAT") {
            if (dataEnded) return "has its image data (IDAT) in pieces apart";
            if (palette && !paletteSeen) return "has a palette picture without its palette (PLTE)";
            dataSeen = true;
            if (length == 0) png.emptyData = true;
        } else if (name == "IEND") {
            // Returning here ends the walk, so bytes after IEND are never looked at.
            if (length != 0 || !dataSeen) return dataSeen ? "has a broken end chunk (IEND)" : "has no image data (IDAT)";
            return {};
        } else if (critical) {
            return "has a chunk " + name + " this game does not read";
        }
        // Any other chunk after image data closes it, and a later IDAT is then refused.
        if (dataSeen && name != "IDAT") dataEnded = true;
    }
}

}  // namespace

// Outside the picture the answer is clear black. In a picture 10 wide, (3, 2) starts at byte (2 *
// 10 + 3) * 4 = 92.
Color32 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color32{0, 0, 0, 0};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color32{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool WritePng(const Image& image, const std::string& path, std::string* error) {
    // The writer reads width * height * 4 bytes unchecked, so the buffer must match exactly;
    // testing the signs first keeps the casts valid.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        if (error) *error = path + ": no picture to write";
        return false;
    }
    // Cleared so that an older failure is not reported as this one's cause; if it stays 0, the
    // message gives no cause.
    errno = 0;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = path + ": cannot write the picture" + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

// `channels` sets both the decoder's output and the length copied from it, so it must be the real
// count, not 0.
std::optional<DecodedPng> DecodePng(std::span<const uint8_t> bytes, int channels, const std::string& name,
                                    std::string& error) {
    CheckedPng checked;
    if (const std::string problem = CheckPng(bytes, checked); !problem.empty()) {
        error = name + " " + problem;
        return std::nullopt;
    }
    // stb_image copies an empty IDAT into a buffer it has not made yet (a null pointer): such
    // chunks hold nothing, so the decoder gets the file without them.
    std::vector<uint8_t> withoutEmptyData;
    if (checked.emptyData) {
        withoutEmptyData.assign(bytes.begin(), bytes.begin() + 8);
        // The chunks as checked, up to IEND (bytes after it are not the picture's).
        for (size_t at = 8;;) {
            // No bounds checks are needed, because CheckPng has already walked these same chunks
            // as far as IEND.
            const uint32_t length = BigEndian(&bytes[at]);
            if (length != 0 || std::memcmp(&bytes[at + 4], "IDAT", 4) != 0)
                withoutEmptyData.insert(withoutEmptyData.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(at + 12 + length));
            if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) break;
            at += 12 + length;
        }
        bytes = withoutEmptyData;
    }
    // Room for the compressed data gathered in one piece, the inflated data (which stb grows
    // by doubling, so up to twice its size) and the pixels, in 16-bit samples at most.
    const size_t pixels = static_cast<size_t>(checked.width) * static_cast<size_t>(checked.height);
    // For a 10000-byte file of 100 × 100 RGBA pixels at 8 bits, rawBytes is 401 * 100 + 64 =
    // 40164, and the limit 20000 + 80328 + 80000 + 65536 = 245864.
    decodeBudget = 2 * bytes.size() + 2 * checked.rawBytes + pixels * 8 + 65536;
    int width = 0, height = 0, inFile = 0;
    // The cast to int fits because the check capped the file at MaxPngBytes. `inFile` receives the
    // file's own channel count, while the pixels come in `channels`.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &inFile,
                                             channels);
    decodeBudget = 0;
    if (!decoded) {
        // A null reason becomes empty text, since a string_view must not be built from null.
        const std::string_view reason = stbi_failure_reason() ? stbi_failure_reason() : "";
        error = name + " cannot be decoded: " +
                (reason == "outofmem" ? std::string("it holds more image data than its size needs")
                                      : std::string(reason));
        return std::nullopt;
    }
    DecodedPng png;
    png.width = width;
    png.height = height;
    png.channels = channels;
    png.pixels.assign(decoded, decoded + pixels * static_cast<size_t>(channels));
    stbi_image_free(decoded);
    return png;
}

std::optional<DecodedPng> ReadPngFile(const std::string& path, int channels, std::string& error) {
    const std::optional<std::string> bytes = ReadRegularFile(path, MaxPngBytes, error);
    if (!bytes) return std::nullopt;
    // The span only borrows the string's bytes, which outlive the call; the decoded pixels are a
    // copy.
    return DecodePng(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), channels, path, error);
}

}  // namespace engine
