/*
 * Turns a pattern into a few counts and flags, and numbers into text by them. Parse fills those
 * fields in one pass over the characters; Format only reads them, so one parsed format can serve
 * many numbers. The whole-number overload goes through the double one unless the pattern was
 * empty. For a real pattern the double one rounds, prints with the most decimals allowed, then
 * trims, pads, groups and signs the text in that order.
 */
#include "toolkit/NumberFormat.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Text.h"

namespace toolkit {
namespace {

// before + "pattern" + after, built by appending (g++ 12 at -O3 warns wrongly about
// operator+ on a temporary here).
std::string Quoted(std::string_view before, std::string_view pattern, std::string_view after) {
    std::string text(before);
    text += '"';
    text += pattern;
    text += '"';
    text += after;
    return text;
}

}  // namespace

std::optional<NumberFormat> NumberFormat::Parse(std::string_view pattern, std::string* error) {
    NumberFormat format;
    if (pattern.empty()) return format;
    format.plain = false;
    format.minIntegerDigits = 0;
    bool afterPoint = false;
    for (char c : pattern) {
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == '0' || c == '#') {
            if (!afterPoint) {
                if (c == '0') ++format.minIntegerDigits;
            } else {
                if (c == '0') {
                    // More allowed than required decimals means a '#' came earlier: "0.0#" ends
                    // with 1 required and 2 allowed, while "0.#0" stops here.
                    if (format.maxDecimals > format.minDecimals) {
                        if (error) *error = Quoted("a '0' after a '#' in the decimals of ", pattern, "");
                        return std::nullopt;
                    }
                    ++format.minDecimals;
                }
                ++format.maxDecimals;
            }
        } else if (c == ',' && !afterPoint) {
            format.grouped = true;
        } else {
            if (error)
                *error = Quoted("", pattern, " is not a number pattern: '") + c +
                         "' is not one of 0 # , . (one point at most, no comma after it)";
            return std::nullopt;
        }
    }
    return format;
}

namespace {

std::string Group(const std::string& digits) {
    std::string grouped;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in where the count of digits left is a multiple of three: for 12345, n - i
        // is 3 at i = 2, giving 12,345. The i > 0 test keeps 123 from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace

std::string NumberFormat::Format(long long value) const {
    if (plain) return std::to_string(value);
    return Format(static_cast<double>(value));
}

std::string NumberFormat::Format(double value) const {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    if (plain) {
        // The 1e15 bound keeps the cast within long long; larger or fractional values take the
        // float path.
        if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
        return engine::ShortestFloatText(static_cast<float>(value));
    }
    char buffer[400];
    // %f rounds half to even on exact binary halves; nudging by the scale makes it half away
    // from zero, as players expect of money and scores.
    const double scale = std::pow(10.0, maxDecimals);
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    std::snprintf(buffer, sizeof buffer, "%.*f", maxDecimals, rounded);
    std::string text = buffer;
    std::string integer = text.substr(0, text.find('.'));
    std::string decimals = maxDecimals > 0 ? text.substr(text.find('.') + 1) : std::string();
    while (static_cast<int>(decimals.size()) > minDecimals && decimals.back() == '0') decimals.pop_back();
    if (integer == "0" && minIntegerDigits == 0 && !decimals.empty()) integer.clear();
    while (static_cast<int>(integer.size()) < minIntegerDigits) integer.insert(integer.begin(), '0');
    // Grouping follows padding so that added zeros are grouped too: 7 under "0,000" becomes 0007,
    // then 0,007.
    if (grouped) integer = Group(integer);
    // The sign depends on the rounded value too, so -0.004 under "0.00" gives 0.00 without a
    // minus.
    std::string result = (value < 0 && rounded != 0.0) ? "-" : "";
    result += integer.empty() && decimals.empty() ? "0" : integer;
    if (!decimals.empty()) result += "." + decimals;
    return result;
}

}  // namespace toolkit
