#include "engine/content/ContentCheck.h"

#include "engine/content/ContentDirectory.h"
#include "engine/content/ContentLibrary.h"

namespace engine {

int RunContentCheck(const std::string& directory, std::ostream& out, const ComponentRegistry& components,
                    const DataAssetRegistry& assets) {
    std::string path = directory;
    if (path.empty()) {
        const ContentDirectory found = FindContentDirectory();
        if (!found) {
            out << found.error << "\n";
            return 1;
        }
        path = found.path;
    }
    ContentLibrary library(components, assets);
    if (!library.LoadDirectory(path)) {
        for (const ContentError& error : library.Errors()) out << error.ToString() << "\n";
        return 1;
    }
    out << library.TemplateCount() << " templates, " << library.AssetCount() << " assets\n";
    return 0;
}

}  // namespace engine
