// ContextValue: a value of the game context — empty, or an Int (signed 32 bits), a Float, a
// String or a Bool. Reading one as another kind is an error (ContextTypeError), never a
// conversion. The text forms here are the same on every device: numbers are read and written
// with a point for decimals and commas for thousands whatever the phone's language.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace game_template {

using ContextValue = std::variant<std::monostate, int32_t, float, std::string, bool>;

// A typed read of a missing value or of a value of another kind.
class ContextTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "empty", "Int", "Float", "String", "Bool".
std::string_view KindName(const ContextValue& value);

// Decimal integer, optional sign, white space around; nothing when it does not parse (or
// does not fit in 32 bits).
std::optional<int32_t> ParseInt(std::string_view text);
// Decimal number: optional sign, digits with optional thousands commas (three digits after
// each: "1,000", never "0,5"), a fraction after a
// point, an exponent; also "NaN" and "Infinity". White space around. Nothing otherwise.
std::optional<float> ParseFloat(std::string_view text);
// "true" or "false" in any letter case, white space around.
std::optional<bool> ParseBool(std::string_view text);

// The standard text of a value: a decimal integer; a float in general form with up to 7
// significant digits ("0.5", "1e+08"); "True" or "False"; text unchanged; "" for empty.
std::string FormatValue(const ContextValue& value);

}  // namespace game_template
