// Small text helpers for the toolkit's saves and log lines.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// Whether `text` is well-formed UTF-8 (JSON text must be).
bool IsValidUtf8(std::string_view text);

// `text` in double quotes, with quotes, backslashes and control bytes escaped, for messages.
std::string QuotedText(std::string_view text);

}  // namespace toolkit
