/*
 * Checks and converts text at the byte level: UTF-8 validation, quoting for messages, and a
 * float-to-text pair in which a finite value written by one function is read back unchanged by the
 * other. The functions share no state.
 */
#include "engine/core/Text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace engine {

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        size_t length = 0;
        uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // Tested before the continuation bytes are read, so a sequence cut off at the end fails
        // instead of running past the view.
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then
            // 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 AF decodes to 0x2F, below the 0x80 minimum for two bytes, so it is refused. Lengths
        // here are 2 to 4; the first two table entries are padding.
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string QuotedText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes;
        // unsigned, they are copied unchanged.
        const auto byte = static_cast<uint8_t>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

// Portable on purpose: the web's C++ library has no float std::from_chars, and printf with
// %g rounds to nearest, so the first precision that reads back is the shortest text.
std::string ShortestFloatText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {  // 9 significant digits always read back
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // One third fails to read back with up to seven digits and stops at eight, as 0.33333334.
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

std::optional<float> FloatFromText(std::string_view text) {
    // The filter keeps out what strtof would otherwise accept: leading spaces, hexadecimal, "inf"
    // and "nan".
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos)
        return std::nullopt;
    const std::string copy(text);  // strtof needs the terminating NUL
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // Requires the whole text to be consumed, so "1e" or "1-2", which pass the filter, give null.
    if (end != copy.c_str() + copy.size() || std::isinf(value)) return std::nullopt;
    return value;
}

}  // namespace engine
