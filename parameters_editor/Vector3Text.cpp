/*
 * Turns floats into text and back, with the reader checking the writer: DecimalText tries longer
 * and longer forms until ReadDecimal returns the same float. The vector functions join three such
 * numbers with bars and split them again.
 */
#include "parameters_editor/Vector3Text.h"

#include <cfloat>
#include <cmath>
#include <ios>
#include <locale>
#include <sstream>
#include <vector>

namespace parameters_editor {
namespace {

// Streams in the classic locale: a decimal point whatever the process's locale says.
std::string Written(float value, bool fixed, int digits) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if (fixed) out << std::fixed;
    out.precision(digits);
    out << value;
    return out.str();
}

}  // namespace

std::optional<float> ReadDecimal(std::string_view text) {
    // Refuses spaces, which the stream would skip, and words such as "inf" or "nan".
    if (text.empty() || text.find_first_not_of("0123456789+-.,eE") != std::string_view::npos) return std::nullopt;
    std::string copy(text);
    for (char& c : copy)
        if (c == ',') c = '.';
    std::istringstream in(copy);
    in.imbue(std::locale::classic());
    // Read as a double so that 1e39 arrives as a finite number and is refused by the range check
    // below.
    double value = 0.0;
    in >> value;
    // The whole text must be used up: "1.2.3" is refused.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    if (!std::isfinite(value) || std::abs(value) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(value);
}

std::string DecimalText(float value) {
    // ReadDecimal refuses non-finite values, so no form of them could pass the check in the loops.
    if (!std::isfinite(value)) return Written(value, false, 9);
    const float size = std::abs(value);
    // For 0.1 the first try, "0", reads back as 0 and fails; the second, "0.1", matches.
    if (size == 0.0f || (size >= 1e-4f && size < 1e9f))
        for (int decimals = 0; decimals <= 12; ++decimals) {
            std::string text = Written(value, true, decimals);
            if (ReadDecimal(text) == value) return text;
        }
    // Nine significant digits are enough to tell any two floats apart.
    for (int digits = 1; digits <= 9; ++digits) {
        std::string text = Written(value, false, digits);
        if (ReadDecimal(text) == value) return text;
    }
    return Written(value, false, 9);
}

std::string SerializeVector3(const glm::vec3& value) {
    return DecimalText(value.x) + "|" + DecimalText(value.y) + "|" + DecimalText(value.z);
}

std::optional<glm::vec3> DeserializeVector3(std::string_view serialized, std::string* error) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        const size_t bar = serialized.find('|', begin);
        // Empty parts are kept: "1||2" has three parts and fails on the empty one, while "1|2|3|"
        // has four and fails the count.
        parts.push_back(serialized.substr(begin, bar == std::string_view::npos ? std::string_view::npos : bar - begin));
        if (bar == std::string_view::npos) break;
        begin = bar + 1;
    }
    if (parts.size() != 3) {
        if (error)
            *error = "Vector3 parse error. Input string \"" + std::string(serialized) + "\" does not contain 3 elements.";
        return std::nullopt;
    }
    glm::vec3 value{0.0f};
    for (int i = 0; i < 3; ++i) {
        const std::optional<float> part = ReadDecimal(parts[static_cast<size_t>(i)]);
        if (!part) {
            if (error)
                *error = "Float parse error while trying to parse Vector3 element \"" +
                         std::string(parts[static_cast<size_t>(i)]) + "\".";
            return std::nullopt;
        }
        value[i] = *part;
    }
    return value;
}

}  // namespace parameters_editor
