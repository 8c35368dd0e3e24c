// Image: RGBA pixels on the CPU, rows top first — what a screenshot reads back — PNG writing
// (stb_image_write) and PNG reading for pictures from files (sprites, the font's atlas).
//
// A PNG file is checked before any byte reaches the decoder (stb_image, which trusts its
// input): at most MaxPngBytes, the signature, every chunk inside the file with its checksum
// right, IHDR first with a size of at most MaxPngSide a side and a known pixel format, only
// the critical chunks of a plain PNG (IHDR, PLTE, IDAT, IEND), at least one IDAT and IEND at
// the end. The decoder's memory is held to what that size needs, so a small file cannot ask
// for gigabytes (in the browser, memory may grow to fit such a request).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4

    // (0, 0) is the top-left pixel.
    Color32 At(int x, int y) const;
};

// False, with `error` naming the file and the cause, when it cannot be written.
bool WritePng(const Image& image, const std::string& path, std::string* error);

inline constexpr size_t MaxPngBytes = 16u << 20;
inline constexpr int MaxPngSide = 4096;

// Pixels read from a PNG file: `channels` bytes a pixel (1 grey, 4 RGBA), rows top first.
struct DecodedPng {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;
};

// Decodes the bytes of a PNG file into 1 or 4 channels; null with `error` saying why, after
// `name` (the file).
std::optional<DecodedPng> DecodePng(std::span<const uint8_t> bytes, int channels, const std::string& name,
                                    std::string& error);
// The same from a file (a regular file of at most MaxPngBytes).
std::optional<DecodedPng> ReadPngFile(const std::string& path, int channels, std::string& error);

}  // namespace engine
