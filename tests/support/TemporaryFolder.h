// A fresh folder under $TMPDIR (or /tmp) for one test, removed with everything in it at the end.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// Owns the folder: an empty path means none was created, and copying is deleted because two owners
// would each remove the same folder.
class TemporaryFolder {
public:
    TemporaryFolder() {
        const char* base = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X characters in
        // place, so it needs a writable string.
        std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/downrush-test-XXXXXX";
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TemporaryFolder() {
        if (path.empty()) return;
        // The error_code overloads report failures here instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        // Undo any chmod a test did so the folder can be removed.
        for (auto it = std::filesystem::recursive_directory_iterator(path, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        // The iterator visits the contents but not the folder itself, so its own permissions are
        // changed separately.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }
    // Returns an empty string when the file can't be opened, the same as for an empty file.
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces existing content; a subfolder in the name must already exist, as ofstream creates
    // none.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
    }

private:
    std::string path;
};

}  // namespace testsupport
