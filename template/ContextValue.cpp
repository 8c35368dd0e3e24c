/*
 * Converts between authored text and typed context values. The parsers trim white space, require
 * the whole remaining text to fit the form and return nullopt otherwise, so the caller chooses the
 * fallback. FormatValue goes the other way, and it and KindName both depend on the order of the
 * variant's alternatives.
 */
#include "template/ContextValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace game_template {
namespace {

// Returns a view into the caller's text, so it must not outlive that text. The casts are needed
// because isspace is undefined for negative values, which a plain char may hold.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view KindName(const ContextValue& value) {
    // Indexed by the variant's position: a kind added or moved in ContextValue needs the same
    // change here and in FormatValue's cases.
    static constexpr std::string_view names[] = {"empty", "Int", "Float", "String", "Bool"};
    return names[value.index()];
}

std::optional<int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a leading minus but not a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12x" gives 12 without an error but stops at the x, while
    // "2147483648" is read to its end but does not fit.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    // Collects the number without its thousands commas for the stream below, while i marks how far
    // text has been read.
    std::string clean;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
    const std::string_view rest = text.substr(i);
    if (EqualsIgnoringCase(rest, "nan")) return std::numeric_limits<float>::quiet_NaN();
    if (EqualsIgnoringCase(rest, "infinity") || EqualsIgnoringCase(rest, "inf"))
        return clean == "-" ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    // Set by a digit on either side of the point, so "5." and ".5" pass while "." and "-" do not.
    bool digits = false;
    // Whole part: digits, with commas only between digits.
    while (i < text.size()) {
        // In "1,234,567" each comma has exactly three digits after it and is skipped, giving
        // 1234567. In "0,5" the loop stops at the comma, and the final length check then refuses
        // the text.
        if (IsDigit(text[i])) {
            clean += text[i++];
            digits = true;
        } else if (text[i] == ',' && digits && i + 3 < text.size() && IsDigit(text[i + 1]) && IsDigit(text[i + 2]) &&
                   IsDigit(text[i + 3]) && (i + 4 >= text.size() || !IsDigit(text[i + 4]))) {
            ++i;  // a thousands comma: exactly three digits follow it
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        clean += text[i++];
        while (i < text.size() && IsDigit(text[i])) {
            clean += text[i++];
            digits = true;
        }
    }
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        bool exponent = false;
        while (i < text.size() && IsDigit(text[i])) {
            clean += text[i++];
            exponent = true;
        }
        // "1e" and "1e+" must be refused here: the stream would fail on them too, and that failure
        // is read below as out of range, giving infinity. "1e999" is well formed and does get
        // there.
        if (!exponent) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // The classic locale: a point for decimals on every device.
    std::istringstream in(clean);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    if (in.fail()) {
        // Out of range: the sign of infinity, as a float reader gives.
        return clean.front() == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

std::string FormatValue(const ContextValue& value) {
    switch (value.index()) {
        case 1: return std::to_string(std::get<int32_t>(value));
        case 2: {
            const float f = std::get<float>(value);
            // NaN and the infinities get fixed words, which ParseFloat reads back, instead of the
            // stream's own spelling.
            if (std::isnan(f)) return "NaN";
            if (std::isinf(f)) return f < 0.0f ? "-Infinity" : "Infinity";
            std::ostringstream out;
            out.imbue(std::locale::classic());
            // Seven digits hide the binary tail, so 0.1f gives "0.1". Floats that differ only
            // beyond them share one text: 16777216 becomes "1.677722e+07".
            out << std::setprecision(7) << f;
            return out.str();
        }
        case 3: return std::get<std::string>(value);
        case 4: return std::get<bool>(value) ? "True" : "False";
        // An empty value gives the same text as an empty String, so a comparison by text cannot
        // tell them apart.
        default: return {};
    }
}

}  // namespace game_template
