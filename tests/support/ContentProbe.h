// Reading a loaded content library in tests: its problems as "<file>: <path>: <message>"
// lines, and the authored copy of a template's component (its prototype, attached to nothing).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/TemplateData.h"

namespace testsupport {

inline std::vector<std::string> ErrorLines(const engine::ContentLibrary& library) {
    std::vector<std::string> lines;
    for (const engine::ContentError& error : library.Errors()) lines.push_back(error.ToString());
    return lines;
}

// Component `index` of the template's root, as authored; the template must exist.
template <class T>
const T& AuthoredComponent(const engine::ContentLibrary& library, std::string_view id, size_t index = 0) {
    return dynamic_cast<const T&>(*library.FindTemplate(id)->Data().nodes[0].components[index].prototype);
}

}  // namespace testsupport
