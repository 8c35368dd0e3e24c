// Small text helpers shared by the saves, the preferences and their messages.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whether `text` is well-formed UTF-8 (JSON text must be).
bool IsValidUtf8(std::string_view text);

// `text` in double quotes, with quotes, backslashes and control bytes (NUL included) escaped,
// for messages: "nul\x00byte".
std::string QuotedText(std::string_view text);

}  // namespace engine
