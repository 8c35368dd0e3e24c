// The application's persistent data directory: whole text files by plain name.
// Writes are atomic (temporary file in the same directory, fsync, rename over, fsync the
// directory), so a crash leaves the old or the new file, never a torn one.
// Names are single file names: empty, ".", "..", or anything with a path separator or NUL
// is refused with an error and never reaches the file system. So are names of the pattern
// ".*.tmp-*", which are reserved for the directory's own temporary files (List skips them).
//
// Read takes only a regular file of at most MaxReadBytes: nothing the game keeps here comes
// near that (its saves are a few kilobytes), so a larger file is not one it wrote.
//
// Errors: every failing call returns false / nullopt. When the caller passes `error`, the
// message (naming the file by its full path) goes there and nothing is logged; when `error`
// is null the message is logged through Log::Error instead, so it is never lost.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataDirectory {
public:
    static constexpr size_t MaxReadBytes = 8u << 20;

    virtual ~DataDirectory() = default;

    // Each returns false (and sets `error`, when given, to a message naming the file) on failure.
    // Write replaces the whole file. Delete of a missing file fails.
    virtual bool Write(std::string_view name, std::string_view text, std::string* error = nullptr) = 0;
    virtual std::optional<std::string> Read(std::string_view name, std::string* error = nullptr) const = 0;
    // True for a regular file only.
    virtual bool Exists(std::string_view name) const = 0;
    // What stands under `name` when it is not a regular file ("a folder", "a FIFO (named
    // pipe)", "a character device"...); empty when it is one or nothing is there.
    virtual std::string NotAFile(std::string_view name) const;
    virtual bool Delete(std::string_view name, std::string* error = nullptr) = 0;
    // Renames a file inside the directory (used to move a damaged file aside). An existing
    // file named `to` is replaced.
    virtual bool Rename(std::string_view from, std::string_view to, std::string* error = nullptr) = 0;
    // Names of the (regular) files in the directory, sorted; subdirectories and temporary
    // files left by an interrupted write are skipped.
    virtual std::vector<std::string> List() const = 0;

    // Where the files live, for messages ("(memory)" for the in-memory variant).
    virtual std::string Describe() const = 0;

    // Adds `line` and a newline at the end of the file, creating it when missing: for logs
    // that only grow (analytics). The line is written in one piece and synced before this
    // returns; if a crash left the file's last line unfinished, the new line starts on a line
    // of its own, so only that torn line is lost. `line` must not hold a newline. This
    // version rewrites the whole file (atomically); the disk and memory directories append.
    virtual bool AppendLine(std::string_view name, std::string_view line, std::string* error = nullptr);

    static bool IsValidName(std::string_view name);
    // True for ".*.tmp-*": the names of temporary files written (and left by a crash) by Write.
    static bool IsTemporaryName(std::string_view name);
};

// Files on disk under one folder.
class DiskDataDirectory final : public DataDirectory {
public:
    // Creates the folder (and its parents) when missing, fsyncing the parent of each folder
    // it creates (a new folder's name is durable only then: a first run cut by a power loss
    // would otherwise lose every save), and checks that it can be written by creating (and
    // removing) a probe file. Check Ok() afterwards; OpenError() then says why, e.g.
    // "data directory /x/y is not writable: Permission denied".
    explicit DiskDataDirectory(std::string path);

    bool Ok() const { return ok; }
    const std::string& OpenError() const { return openError; }
    const std::string& Path() const { return path; }
    std::string PathOf(std::string_view name) const;

    // Write: temporary file ".<name>.tmp-<pid>-<n>" in the folder, all bytes written and
    // fsynced, renamed over the target, then the folder fsynced. On failure before the rename
    // the temporary file is removed and the old file is untouched. Write, Delete and Rename
    // also fail when the final folder fsync fails (the change is then made but may not
    // survive a crash); a file system that cannot sync folders (EINVAL) is accepted.
    bool Write(std::string_view name, std::string_view text, std::string* error = nullptr) override;
    std::optional<std::string> Read(std::string_view name, std::string* error = nullptr) const override;
    bool Exists(std::string_view name) const override;
    std::string NotAFile(std::string_view name) const override;
    bool Delete(std::string_view name, std::string* error = nullptr) override;
    bool Rename(std::string_view from, std::string_view to, std::string* error = nullptr) override;
    std::vector<std::string> List() const override;
    std::string Describe() const override { return path; }
    // Opened for appending, written in one write(), fsynced; a new file also syncs the folder.
    bool AppendLine(std::string_view name, std::string_view line, std::string* error = nullptr) override;

    // The platform's folder: $XDG_DATA_HOME/downrush, else $HOME/.local/share/downrush.
    // XDG_DATA_HOME is used only when set to an absolute path (the XDG base-directory rules say to ignore a
    // relative one). Empty when neither variable is usable.
    static std::string PlatformPath();

private:
    bool SyncDirectory(std::string_view what, std::string* error) const;
    void RemoveAbandonedTemporaries() const;

    std::string path;
    bool ok = false;
    std::string openError;
};

// Files in memory, for tests. Same semantics as the disk variant, names checked alike.
class MemoryDataDirectory final : public DataDirectory {
public:
    bool Write(std::string_view name, std::string_view text, std::string* error = nullptr) override;
    std::optional<std::string> Read(std::string_view name, std::string* error = nullptr) const override;
    bool Exists(std::string_view name) const override;
    bool Delete(std::string_view name, std::string* error = nullptr) override;
    bool Rename(std::string_view from, std::string_view to, std::string* error = nullptr) override;
    std::vector<std::string> List() const override;
    std::string Describe() const override { return "(memory)"; }
    bool AppendLine(std::string_view name, std::string_view line, std::string* error = nullptr) override;

    const std::map<std::string, std::string, std::less<>>& Files() const { return files; }

private:
    std::map<std::string, std::string, std::less<>> files;
};

namespace detail {
// fsync of one folder; false (with the errno) on failure. File systems that cannot sync a
// folder (EINVAL, ENOTSUP) count as success.
using FolderSync = bool (*)(const std::string& folder, int& errorNumber);
bool SyncFolder(const std::string& folder, int& errorNumber);
// Creates `path` and its missing parents, calling `sync` on the parent of each folder it
// creates. Returns an empty string, or what went wrong.
std::string CreateDirectories(const std::string& path, FolderSync sync);
}  // namespace detail

// The data directory the running game uses (set up by the app from --data-dir or the platform
// path). Null until set. The caller keeps ownership; set it back to null before destroying it,
// and keep it alive while anything made from it lives (the storage module: the game scene).
// Main thread only.
DataDirectory* CurrentDataDirectory();
void SetCurrentDataDirectory(DataDirectory* directory);

}  // namespace engine
