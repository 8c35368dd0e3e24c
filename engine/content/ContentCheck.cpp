/*
 * Loads a content directory and gathers what is wrong with it as lines of text. LoadCheckedContent
 * finds the directory, loads it into a ContentLibrary and then looks up the required templates.
 * RunContentCheck prints the outcome and turns it into an exit code.
 */
#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/ContentDirectory.h"

namespace engine {

CheckedContent LoadCheckedContent(const std::string& directory, const std::vector<std::string>& required,
                                  const ComponentRegistry& components, const DataAssetRegistry& assets) {
    CheckedContent checked;
    const ContentDirectory found = FindContentDirectory(directory);
    if (!found) {
        checked.problems.push_back(found.error);
        return checked;
    }
    checked.directory = found.path;
    auto library = std::make_unique<ContentLibrary>(components, assets);
    // The returned bool is not needed, as the problems behind a false result are in Errors().
    library->LoadDirectory(checked.directory);
    for (const ContentError& error : library->Errors()) checked.problems.push_back(error.ToString());
    for (const std::string& id : required) {
        if (library->FindTemplate(id)) continue;
        // A template whose file is broken, or a directory that cannot be read, is reported above.
        const std::string file = (std::filesystem::path(checked.directory) / (id + ".json")).generic_string();
        // The match relies on ReadFolder in ContentLibrary.cpp naming files the same way: "scene"
        // under "content" is "content/scene.json" in both places. Change one and a broken template
        // is reported a second time as not there.
        const bool reported = std::any_of(library->Errors().begin(), library->Errors().end(), [&](const ContentError& e) {
            return e.file == file || e.file == checked.directory;
        });
        if (!reported)
            checked.problems.push_back(checked.directory + ": has no template \"" + id + "\" (" + id +
                                       ".json), which the game starts from");
    }
    // Otherwise the partly filled library is destroyed on return and the caller gets null.
    if (checked.problems.empty()) checked.library = std::move(library);
    return checked;
}

int RunContentCheck(const std::string& directory, std::ostream& out, const ComponentRegistry& components,
                    const DataAssetRegistry& assets, const std::vector<std::string>& required) {
    const CheckedContent checked = LoadCheckedContent(directory, required, components, assets);
    if (!checked.library) {
        for (const std::string& problem : checked.problems) out << problem << "\n";
        return 1;
    }
    out << checked.library->TemplateCount() << " templates, " << checked.library->AssetCount() << " assets\n";
    return 0;
}

}  // namespace engine
