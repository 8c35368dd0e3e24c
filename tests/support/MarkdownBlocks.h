// The fenced code blocks of one section of a Markdown document, so tests can load the
// examples the docs show and keep them true.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// The ```json blocks between the line starting with `heading` and the next heading of the
// same level ("## "), in order. Empty when the file or the heading is missing.
inline std::vector<std::string> JsonBlocksOfSection(const std::string& file, const std::string& heading) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const size_t start = doc.find(heading);
    if (start == std::string::npos) return {};
    const size_t end = doc.find("\n## ", start + 1);
    std::vector<std::string> blocks;
    for (size_t at = doc.find("```json\n", start); at < end; at = doc.find("```json\n", at)) {
        at += 8;
        const size_t close = doc.find("```", at);
        blocks.push_back(doc.substr(at, close - at));
        at = close + 3;
    }
    return blocks;
}

}  // namespace testsupport
