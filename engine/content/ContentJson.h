// ContentJson: reads the JSON of one content file (internal to engine/content).
//
// Comments are allowed. A key written twice in one object is reported (the last value
// counts, as the format says). Arrays and objects nest at most MaxNesting levels: content
// never comes near it, and a deeper file (a runaway generator, a file of "[[[[...") is an
// error instead of exhausting memory or the stack of what reads the document afterwards.
// Time and memory grow linearly with the file's size, however it is shaped.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::detail {

struct ParsedContentJson {
    nlohmann::json document;
    bool ok = false;
    std::string error;  // when !ok: what is wrong and where ("parse error at line 3, column 7: ...")
    // Keys written twice: the JSON pointer of their object and the key, in file order.
    std::vector<std::pair<std::string, std::string>> duplicates;
};

inline constexpr size_t MaxNesting = 1024;

ParsedContentJson ParseContentJson(std::string_view text);

}  // namespace engine::detail
