// Small text helpers shared by the saves, the preferences, the content and their messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whether `text` is well-formed UTF-8 (JSON text must be).
bool IsValidUtf8(std::string_view text);

// `text` in double quotes, with quotes, backslashes and control bytes (NUL included) escaped,
// for messages: "nul\x00byte".
std::string QuotedText(std::string_view text);

// The shortest decimal that reads back as exactly `value` ("0.1" for 0.1f, not
// "0.100000001"; "-0" keeps the sign; "1e+20" for large values). Finite values only: for
// infinities and NaN it gives "inf", "-inf" or "nan", which no JSON reader takes.
std::string ShortestFloatText(float value);

// A decimal number (digits, sign, point, exponent: what JSON and ShortestFloatText write)
// read straight into the nearest float, rounding once. Null when `text` is anything else, or
// beyond the float range.
std::optional<float> FloatFromText(std::string_view text);

}  // namespace engine
