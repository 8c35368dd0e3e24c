#include "toolkit/SerializationWrapper.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Text.h"

namespace toolkit::serialization {
namespace {

// The parsed JSON value, or a discarded value when the text is not JSON.
nlohmann::json Parse(std::string_view text) { return nlohmann::json::parse(text, nullptr, false); }

std::string_view TrimJsonWhitespace(std::string_view text) {
    constexpr std::string_view whitespace = " \t\n\r";
    const size_t first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

}  // namespace

std::string WriteBool(bool value) { return value ? "true" : "false"; }

std::string WriteInteger(int64_t value) { return std::to_string(value); }

std::string WriteFloat(float value) {
    if (!std::isfinite(value)) return "null";
    return engine::ShortestFloatText(value);
}

std::string WriteString(std::string_view value) {
    // Invalid UTF-8 cannot be JSON; callers refuse it before it gets here, so replacing is
    // only a last guard against throwing.
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string WriteDateTime(const DateTime& value) {
    // Appending, not "\"" + text: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
    std::string text(1, '"');
    text += value.ToString();
    text += '"';
    return text;
}

std::optional<bool> ReadBool(std::string_view text) {
    const nlohmann::json json = Parse(text);
    if (!json.is_boolean()) return std::nullopt;
    return json.get<bool>();
}

std::optional<int64_t> ReadInteger(std::string_view text) {
    const nlohmann::json json = Parse(text);
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(value);
    }
    if (json.is_number_integer()) return json.get<int64_t>();
    return std::nullopt;
}

std::optional<float> ReadFloat(std::string_view text) {
    if (!Parse(text).is_number()) return std::nullopt;
    // Read the digits straight into a float: going through double could round twice.
    return engine::FloatFromText(TrimJsonWhitespace(text));
}

std::optional<std::string> ReadString(std::string_view text) {
    const nlohmann::json json = Parse(text);
    if (!json.is_string()) return std::nullopt;
    return json.get<std::string>();
}

std::optional<DateTime> ReadDateTime(std::string_view text) {
    const std::optional<std::string> iso = ReadString(text);
    if (!iso) return std::nullopt;
    return DateTime::Parse(*iso);
}

}  // namespace toolkit::serialization
