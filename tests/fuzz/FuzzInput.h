// Helpers the fuzz targets share: splitting one input into several files, and making a PNG's
// chunk checksums right so that the fuzzer's changes reach the decoder behind the check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

// The input's parts between NUL bytes, at most `most` (the last takes the rest).
inline std::vector<std::string_view> Parts(const uint8_t* data, size_t size, size_t most) {
    std::vector<std::string_view> parts;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (parts.size() + 1 < most) {
        const size_t nul = text.find('\0');
        if (nul == std::string_view::npos) break;
        parts.push_back(text.substr(0, nul));
        text.remove_prefix(nul + 1);
    }
    parts.push_back(text);
    return parts;
}

inline uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// A copy of a PNG file with every whole chunk's checksum recomputed.
inline std::vector<uint8_t> WithRightChecksums(std::string_view png) {
    std::vector<uint8_t> bytes(png.begin(), png.end());
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
        if (length > bytes.size() - at - 12) break;
        const uint32_t crc = Crc32(&bytes[at + 4], length + 4);
        for (int i = 0; i < 4; ++i) bytes[at + 8 + length + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return bytes;
}

}  // namespace fuzz
