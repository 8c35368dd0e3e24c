// The designers' docs stay true: every ```json example in docs/*.md is loaded with the game's
// own types next to the game's content, and the whole passes the check the game starts with
// (--check-content, the course rules included). An example whose first line names its file
// (`// content/chunks/hop.json`) is written there, so the examples that refer to each other
// resolve; the others get a file of their own. A field written alone (`"mesh": {...}`) only
// has to be valid JSON. (tests/engine/content/DocExampleTest.cpp runs two examples as well.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "engine/content/ContentLibrary.h"
#include "tests/support/TemporaryFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Example {
    std::string where;  // "docs/content.md:33"
    std::string id;     // where it is written in the content, without ".json"
    std::string text;   // a whole file
};

struct DocExamples {
    std::vector<Example> files;
    std::vector<std::string> problems;  // examples that are not JSON
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One piece of a block: the values it holds, each made a whole file — a template as it is, an
// asset as it is, a component or a placed template on a root of its own.
void AddPiece(const std::string& doc, int line, std::string id, const std::string& text, DocExamples& out) {
    const size_t first = text.find_first_not_of(" \n");
    if (first == std::string::npos) return;
    if (text[first] == '"') {
        if (!json::accept("{" + text + "}")) out.problems.push_back(doc + ":" + std::to_string(line) + ": not JSON");
        return;
    }
    std::istringstream in(text);
    for (int n = 0; in >> std::ws, in.peek() != EOF; ++n) {
        json value;
        try {
            in >> value;
        } catch (const json::exception& e) {
            out.problems.push_back(doc + ":" + std::to_string(line) + ": " + e.what());
            return;
        }
        const std::string where = doc + ":" + std::to_string(line);
        const std::string name = !id.empty() && n == 0 ? id : "doc_examples/" + fs::path(doc).stem().string() + "_" +
                                                                  std::to_string(line) + "_" + std::to_string(n);
        json file = value;
        if (value.contains("type")) file = {{"root", {{"name", "Example"}, {"components", json::array({value})}}}};
        if (value.contains("template")) file = {{"root", {{"name", "Example"}, {"children", json::array({value})}}}};
        out.files.push_back({where, name, file.dump(2)});
    }
}

// "chunks/hop" for a line "// content/chunks/hop.json..." that names an example's file.
std::optional<std::string> FileNamed(const std::string& line) {
    const std::string prefix = "// content/";
    const size_t end = line.find(".json");
    if (line.rfind(prefix, 0) != 0 || end == std::string::npos) return std::nullopt;
    const std::string id = line.substr(prefix.size(), end - prefix.size());
    if (id.empty() || id.find(' ') != std::string::npos) return std::nullopt;
    return id;
}

DocExamples ExamplesOf(const fs::path& path) {
    DocExamples out;
    const std::string doc = "docs/" + path.filename().string();
    std::istringstream lines(ReadFile(path));
    std::string line;
    bool inBlock = false;
    int number = 0, pieceLine = 0;
    std::string piece, id;
    const auto flush = [&] {
        AddPiece(doc, pieceLine, id, piece, out);
        piece.clear();
        id.clear();
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!inBlock) {
            inBlock = line == "```json";
            continue;
        }
        if (line.rfind("```", 0) == 0) {
            flush();
            inBlock = false;
            continue;
        }
        // A blank line or a comment after some JSON starts the next piece.
        if (line.empty() || (line.rfind("//", 0) == 0 && !piece.empty())) flush();
        if (piece.empty() && id.empty()) pieceLine = number;
        if (piece.empty()) id = FileNamed(line).value_or(id);
        if (line.rfind("//", 0) == 0) continue;
        piece += line + "\n";
    }
    return out;
}

TEST(DocExamples, EveryJsonExampleOfTheDocsLoadsWithTheGamesContentAndPassesItsCheck) {
    const fs::path docs = fs::path(DOWNRUSH_CONTENT_DIR) / ".." / "docs";
    testsupport::TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path content = fs::path(folder.Path()) / "content";
    fs::copy(DOWNRUSH_CONTENT_DIR, content, fs::copy_options::recursive);

    std::vector<Example> examples;
    std::vector<std::string> problems;
    for (const fs::directory_entry& entry : fs::directory_iterator(docs)) {
        if (entry.path().extension() != ".md") continue;
        DocExamples found = ExamplesOf(entry.path());
        examples.insert(examples.end(), found.files.begin(), found.files.end());
        problems.insert(problems.end(), found.problems.begin(), found.problems.end());
    }
    // The docs show templates, assets, components and fields: some of each kind, at least.
    ASSERT_GE(examples.size(), 15u);
    EXPECT_THAT(problems, ::testing::IsEmpty());
    for (const Example& example : examples) {
        const fs::path file = content / (example.id + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << example.text;
    }

    const engine::CheckedContent checked = LoadCheckedGameContent(content.string());
    // Each problem of an example's file named by the doc and line it comes from.
    std::vector<std::string> loadProblems;
    for (std::string problem : checked.problems) {
        for (const Example& example : examples) {
            const std::string file = (content / (example.id + ".json")).string();
            if (problem.rfind(file, 0) == 0) problem = example.where + problem.substr(file.size());
        }
        loadProblems.push_back(problem);
    }
    EXPECT_THAT(loadProblems, ::testing::IsEmpty());
    ASSERT_NE(checked.library, nullptr);
    for (const Example& example : examples)
        EXPECT_TRUE(checked.library->FindTemplate(example.id) || checked.library->FindAsset(example.id))
            << example.where << " (" << example.id << ") did not load";
}

}  // namespace
}  // namespace app
