/*
 * Stores small named texts for the game, either as files of one folder on disk or as entries of a
 * map in memory, with the same name rules and the same kinds of failure in both. A caller's name
 * is checked before it becomes a path, and a failing operation hands its message to the caller's
 * error string or, without one, to the log. On disk a whole-file write goes to a temporary file
 * that is synced and then renamed over the target, while an appended line goes straight to the
 * file's end. Creating, replacing, renaming or deleting a file ends with a sync of the folder,
 * because the folder holds the names. The disk constructor must have succeeded first: it creates
 * the folder, proves it writable and clears leftovers of dead processes.
 */
#include "engine/core/DataDirectory.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

// Expects a name that IsValidName has already refused: whatever is not a reserved temporary name
// gets the second message, without a further test.
std::string InvalidNameMessage(std::string_view name) {
    if (DataDirectory::IsTemporaryName(name))
        return "invalid data file name " + QuotedText(name) +
               ": names of the form \".*.tmp-*\" are reserved for temporary files";
    return "invalid data file name " + QuotedText(name) +
           ": must be a single file name (not empty, \".\" or \"..\", without '/', '\\' or NUL)";
}

// Hands the message to the caller when it asked for it, else logs it.
void Fail(std::string* error, std::string message) {
    // The message goes to one place only, so a caller that passes a string must report it itself.
    if (error)
        *error = std::move(message);
    else
        Log::Error(message);
}

// The gate in front of the operations that report errors. Exists and NotAFile call IsValidName
// directly instead, since for them a bad name is just an absent file and no error.
bool CheckName(std::string_view name, std::string* error) {
    if (DataDirectory::IsValidName(name)) return true;
    Fail(error, InvalidNameMessage(name));
    return false;
}

// Takes the number as an argument, so callers can save errno before a close or unlink overwrites
// it.
std::string ErrnoText(int errorNumber) { return std::strerror(errorNumber); }

// Follows symbolic links, so a link to a folder counts as one. A failing stat, for a missing path
// or a forbidden one, gives false.
bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A unique suffix for temporary files: "<pid>-<counter>".
std::string UniqueSuffix() {
    // The pid keeps processes apart and the counter keeps calls within one process apart; relaxed
    // order is enough because only uniqueness matters. The pid must stay first, since
    // RemoveAbandonedTemporaries parses it from there.
    static std::atomic<unsigned long> counter{0};
    return std::to_string(static_cast<long>(::getpid())) + "-" +
           std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
}

// Loops because write may take only part of the data: if 4 of 10 bytes go out, the next call
// starts at byte 4 with 6 remaining. On false, errno holds the reason and part of the text may
// already be in the file. Empty text succeeds without a write.
bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t remaining = text.size();
    while (remaining > 0) {
        const ssize_t written = ::write(fd, data, remaining);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {  // Should not happen for regular files; avoid spinning forever.
            // A zero return sets no errno, and the callers build their message from it.
            errno = EIO;
            return false;
        }
        data += written;
        remaining -= static_cast<size_t>(written);
    }
    return true;
}

// Repeats an fsync that a signal interrupted; on false, errno still holds the cause for the
// caller.
bool SyncDescriptor(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace

// --- Creating the folder -------------------------------------------------------------------

bool detail::SyncFolder(const std::string& folder, int& errorNumber) {
    // O_DIRECTORY makes the open fail when the path is something other than a folder.
    int flags = O_RDONLY | O_CLOEXEC;
#ifdef O_DIRECTORY
    flags |= O_DIRECTORY;
#endif
    const int fd = ::open(folder.c_str(), flags);
    errorNumber = 0;
    if (fd < 0) {
        errorNumber = errno;
    } else {
        // Read before the close, which may change errno.
        if (!SyncDescriptor(fd)) errorNumber = errno;
        ::close(fd);
    }
    // Some file systems cannot sync a folder; there is nothing more to do there.
    return errorNumber == 0 || errorNumber == EINVAL || errorNumber == ENOTSUP || errorNumber == EOPNOTSUPP;
}

// Works like mkdir -p and returns an empty string on success, else the problem. For "/a/b" it
// handles "/a" with parent "/", then "/a/b" with parent "/a". Folders that already exist are
// neither changed nor synced. The sync step is passed in, so a caller can supply another one.
std::string detail::CreateDirectories(const std::string& path, FolderSync sync) {
    size_t position = 0;
    // The folder that holds the first component: the root for an absolute path, the working
    // directory for a relative one.
    std::string parent = path.starts_with('/') ? "/" : ".";
    while (position != std::string::npos) {
        // Searching from position + 1 steps over a leading slash in the first round. After the
        // last component find gives npos, so substr takes the whole path and the loop ends.
        position = path.find('/', position + 1);
        const std::string prefix = path.substr(0, position);
        // Skips the empty components of doubled or trailing slashes: "a//b" yields "a", "a/"
        // (skipped) and "a//b".
        if (prefix.empty() || prefix.back() == '/') continue;
        struct stat info {};
        if (::stat(prefix.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) return prefix + ": " + ErrnoText(ENOTDIR);
        } else if (::mkdir(prefix.c_str(), 0777) == 0) {
            // The new name lives in the parent folder: only its fsync makes it survive a power cut.
            int errorNumber = 0;
            if (!sync(parent, errorNumber))
                return prefix + " was created but its folder " + parent + " could not be synced: " +
                       ErrnoText(errorNumber);
        } else if (!(errno == EEXIST && IsDirectory(prefix))) {
            return prefix + ": " + ErrnoText(errno);
        }
        parent = prefix;
    }
    return {};
}

// --- DataDirectory -------------------------------------------------------------------------

std::string DataDirectory::NotAFile(std::string_view) const { return {}; }

// The second search starts at index 1, so the leading dot cannot also be the dot of ".tmp-":
// ".a.tmp-7-0" is temporary, while ".tmp-7" and "a.tmp-7" are not. The names Write and the
// constructor build must keep this form, or List would show them and the cleanup would miss them.
bool DataDirectory::IsTemporaryName(std::string_view name) {
    return name.size() > 1 && name[0] == '.' && name.find(".tmp-", 1) != std::string_view::npos;
}

bool DataDirectory::IsValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the view would
    // end before it. Without separators and "..", a name cannot lead out of the folder.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return !IsTemporaryName(name);
}

// --- DiskDataDirectory ---------------------------------------------------------------------

DiskDataDirectory::DiskDataDirectory(std::string folder) : path(std::move(folder)) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // PlatformPath returns an empty path when the environment gives no usable folder, and that
    // case ends here.
    if (path.empty()) {
        openError = "no data directory path given (neither XDG_DATA_HOME nor HOME is set?)";
        return;
    }
    if (const std::string problem = detail::CreateDirectories(path, detail::SyncFolder); !problem.empty()) {
        openError = "data directory " + path + " cannot be created: " + problem;
        return;
    }
    // access(W_OK) says yes to root on read-only permissions and can miss read-only mounts on
    // some systems; creating a file is the real test.
    const std::string probe = PathOf(".probe.tmp-" + UniqueSuffix());
    // O_EXCL makes sure a new file is really created. The probe's name has the temporary form, so
    // one left by a crash is removed at a later start.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // The folder is there, so "no such file" means its file system takes no new files
        // (/proc, /sys and the like).
        openError = "data directory " + path + " is not writable: " +
                    (errno == ENOENT ? "its file system does not allow creating files there"
                                     : ErrnoText(errno));
        return;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    // Set only once the probe has succeeded; on the earlier returns openError holds the reason
    // instead.
    ok = true;
    RemoveAbandonedTemporaries();
}

// A write killed before its rename leaves ".<name>.tmp-<pid>-<n>" behind; the real file is
// untouched, so the leftover holds nothing the player needs. Only leftovers of processes that
// are gone are removed, so a second running game never loses a write in flight.
void DiskDataDirectory::RemoveAbandonedTemporaries() const {
    DIR* folder = ::opendir(path.c_str());
    if (!folder) return;
    // Names are collected first and unlinked after the folder is closed, so that the listing does
    // not change while readdir walks it.
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (!IsTemporaryName(name)) continue;
        // The last marker counts, because a file's own name may contain ".tmp-": in
        // ".a.tmp-b.tmp-12-0" the pid is 12. The 5 added below is the marker's length, and strtol
        // stops at the dash after the pid.
        const size_t marker = name.rfind(".tmp-");
        const long pid = std::strtol(std::string(name.substr(marker + 5)).c_str(), nullptr, 10);
        // Signal 0 delivers nothing and only tests whether the process exists. ESRCH alone means
        // it is gone; EPERM means it runs under another user, so its file stays. Text without a
        // number parses as 0 and counts as abandoned, and the test for it comes first because kill
        // with 0 or a negative pid addresses process groups.
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
            abandoned.emplace_back(name);
    }
    ::closedir(folder);
    for (const std::string& name : abandoned) ::unlink(PathOf(name).c_str());
}

std::string DiskDataDirectory::PathOf(std::string_view name) const {
    std::string full = path;
    // The constructor strips trailing slashes except for the root itself, so "/" gives "/name" and
    // "/data" gives "/data/name".
    if (full.empty() || full.back() != '/') full += '/';
    full += name;
    return full;
}

// A relative XDG_DATA_HOME is ignored in favour of HOME. An empty result means neither could be
// used.
std::string DiskDataDirectory::PlatformPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/downrush";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') {
        std::string base = home;
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        // With HOME at the root, the base becomes empty so that the result starts with one slash,
        // not two.
        if (base == "/") base.clear();
        return base + "/.local/share/downrush";
    }
    return {};
}

// Called after the change has been made. False therefore does not mean that nothing happened: the
// new state is visible, but a power cut may still undo it. `what` begins the message and says
// which change that was.
bool DiskDataDirectory::SyncDirectory(std::string_view what, std::string* error) const {
    int failure = 0;
    if (detail::SyncFolder(path, failure)) return true;
    Fail(error, std::string(what) + " but the data directory " + path +
                    " could not be synced, so the change may not survive a crash: " +
                    ErrnoText(failure));
    return false;
}

// Replaces the whole file. Until the rename the old content stays under its name, so a failure up
// to there leaves it intact; a failure in the last step, the folder's sync, comes when the new
// content is already in place.
bool DiskDataDirectory::Write(std::string_view name, std::string_view text, std::string* error) {
    if (!CheckName(name, error)) return false;
    const std::string target = PathOf(name);

    // Keep the temporary name within NAME_MAX for long names; the pattern stays ".*.tmp-*".
    const std::string_view stem = name.substr(0, 200);
    std::string temporary;
    int fd = -1;
    // Only a name that is already taken leads to another try, each with a new counter value; such
    // a file can remain from an earlier process that had the same pid. Other errors would repeat,
    // so they end the loop at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Built with append: g++ 12 misreports `"." + std::string(...)` under -O2 (-Wrestrict).
        std::string temporaryName = ".";
        temporaryName.append(stem).append(".tmp-").append(UniqueSuffix());
        temporary = PathOf(temporaryName);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Fail(error, "cannot write " + target + ": cannot create temporary file " + temporary +
                        ": " + ErrnoText(errno));
        return false;
    }

    // Removes the temporary file and reports the step that failed. The error number arrives as an
    // argument, evaluated before close and unlink can change errno.
    auto abandon = [&](const char* step, int errorNumber) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        Fail(error, "cannot write " + target + ": " + step + " " + temporary + ": " +
                        ErrnoText(errorNumber));
        return false;
    };
    if (!WriteAll(fd, text)) return abandon("writing", errno);
    // The data must reach the disk before the rename. In the other order, a power cut could leave
    // the target's name on an empty or partial file.
    if (!SyncDescriptor(fd)) return abandon("syncing", errno);
    const int closed = ::close(fd);
    // Keeps abandon from closing the descriptor a second time, when its number may already belong
    // to another file.
    fd = -1;
    // An interrupted close is accepted, since the data was synced before it.
    if (closed != 0 && errno != EINTR) return abandon("closing", errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon("renaming", errno);

    return SyncDirectory(target + " was written", error);
}

// An empty file gives an empty string; nullopt means failure, a missing file included.
std::optional<std::string> DiskDataDirectory::Read(std::string_view name, std::string* error) const {
    if (!CheckName(name, error)) return std::nullopt;
    const std::string full = PathOf(name);
    auto fail = [&](int errorNumber) -> std::optional<std::string> {
        Fail(error, "cannot read " + full + ": " + ErrnoText(errorNumber));
        return std::nullopt;
    };

    // O_NONBLOCK so a FIFO in the folder cannot hang the open; it is refused just below.
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(errno);
    // Checks the opened descriptor, not the path, so the answer holds for the very file that is
    // read below.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int errorNumber = errno;
        ::close(fd);
        return fail(errorNumber);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        Fail(error, "cannot read " + full + ": " + DescribeNonRegularFile(full) + " is there, not a file");
        return std::nullopt;
    }
    // Comes before the reserve, so an oversized file costs no memory. A file of exactly
    // MaxReadBytes is accepted.
    if (static_cast<unsigned long long>(info.st_size) > MaxReadBytes) {
        ::close(fd);
        Fail(error, "cannot read " + full + ": it is " + std::to_string(info.st_size) + " bytes, more than the " +
                        std::to_string(MaxReadBytes) + " a file of the game's may have");
        return std::nullopt;
    }

    std::string text;
    if (info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    // Reads to the real end and not to st_size, because the file can change length after the
    // check.
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            const int errorNumber = errno;
            ::close(fd);
            return fail(errorNumber);
        }
        if (count == 0) break;
        if (text.size() + static_cast<size_t>(count) > MaxReadBytes) {  // it grew while being read
            ::close(fd);
            Fail(error, "cannot read " + full + ": it is more than the " + std::to_string(MaxReadBytes) +
                            " bytes a file of the game's may have");
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return text;
}

// False for an invalid name and for anything but a regular file, so a folder of that name does not
// exist as far as callers can tell.
bool DiskDataDirectory::Exists(std::string_view name) const {
    return IsValidName(name) && IsRegularFile(PathOf(name));
}

std::string DiskDataDirectory::NotAFile(std::string_view name) const {
    return IsValidName(name) ? DescribeNonRegularFile(PathOf(name)) : std::string();
}

bool DiskDataDirectory::Delete(std::string_view name, std::string* error) {
    if (!CheckName(name, error)) return false;
    const std::string full = PathOf(name);
    // Tested beforehand because systems differ in the error unlink gives for a folder; this way
    // the message is the same everywhere.
    if (IsDirectory(full)) {
        Fail(error, "cannot delete " + full + ": " + ErrnoText(EISDIR));
        return false;
    }
    if (::unlink(full.c_str()) != 0) {
        Fail(error, "cannot delete " + full + ": " + ErrnoText(errno));
        return false;
    }
    return SyncDirectory(full + " was deleted", error);
}

// An existing file under the new name is replaced without a warning, here and in memory. A caller
// that wants to keep it must check Exists first.
bool DiskDataDirectory::Rename(std::string_view from, std::string_view to, std::string* error) {
    if (!CheckName(from, error) || !CheckName(to, error)) return false;
    const std::string source = PathOf(from);
    const std::string target = PathOf(to);
    const std::string what = "cannot rename " + source + " to " + target + ": ";
    struct stat info {};
    if (::stat(source.c_str(), &info) != 0) {
        Fail(error, what + ErrnoText(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        Fail(error, what + "not a regular file");
        return false;
    }
    if (::rename(source.c_str(), target.c_str()) != 0) {
        Fail(error, what + ErrnoText(errno));
        return false;
    }
    return SyncDirectory(source + " was renamed to " + target, error);
}

std::vector<std::string> DiskDataDirectory::List() const {
    std::vector<std::string> names;
    DIR* folder = ::opendir(path.c_str());
    if (!folder) {
        Log::Error("cannot list data directory " + path + ": " + ErrnoText(errno));
        return names;
    }
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared again after each entry, because the stat in IsRegularFile may have set it.
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (IsValidName(name) && IsRegularFile(PathOf(name))) names.emplace_back(name);
        errno = 0;
    }
    if (errno != 0) Log::Error("cannot list data directory " + path + ": " + ErrnoText(errno));
    ::closedir(folder);
    // The order readdir gives is arbitrary; sorting makes it repeatable and equal to that of the
    // memory version.
    std::sort(names.begin(), names.end());
    return names;
}

// --- MemoryDataDirectory -------------------------------------------------------------------

namespace {
std::string MemoryPath(std::string_view name) { return "(memory)/" + std::string(name); }
}  // namespace

bool MemoryDataDirectory::Write(std::string_view name, std::string_view text, std::string* error) {
    if (!CheckName(name, error)) return false;
    files.insert_or_assign(std::string(name), std::string(text));
    return true;
}

std::optional<std::string> MemoryDataDirectory::Read(std::string_view name, std::string* error) const {
    if (!CheckName(name, error)) return std::nullopt;
    const auto found = files.find(name);
    if (found == files.end()) {
        Fail(error, "cannot read " + MemoryPath(name) + ": " + ErrnoText(ENOENT));
        return std::nullopt;
    }
    // The disk version's read limit applies here too, so a text too large for one is refused by
    // the other as well.
    if (found->second.size() > MaxReadBytes) {
        Fail(error, "cannot read " + MemoryPath(name) + ": it is " + std::to_string(found->second.size()) +
                        " bytes, more than the " + std::to_string(MaxReadBytes) + " a file of the game's may have");
        return std::nullopt;
    }
    return found->second;
}

bool MemoryDataDirectory::Exists(std::string_view name) const {
    return IsValidName(name) && files.find(name) != files.end();
}

bool MemoryDataDirectory::Delete(std::string_view name, std::string* error) {
    if (!CheckName(name, error)) return false;
    const auto found = files.find(name);
    if (found == files.end()) {
        Fail(error, "cannot delete " + MemoryPath(name) + ": " + ErrnoText(ENOENT));
        return false;
    }
    files.erase(found);
    return true;
}

bool MemoryDataDirectory::Rename(std::string_view from, std::string_view to, std::string* error) {
    if (!CheckName(from, error) || !CheckName(to, error)) return false;
    const auto found = files.find(from);
    if (found == files.end()) {
        // A missing source fails with ENOENT even when both names are equal, as on disk.
        Fail(error, "cannot rename " + MemoryPath(from) + " to " + MemoryPath(to) + ": " +
                        ErrnoText(ENOENT));
        return false;
    }
    if (from == to) return true;
    // The text is moved out before erase destroys the entry that holds it.
    std::string text = std::move(found->second);
    files.erase(found);
    files.insert_or_assign(std::string(to), std::move(text));
    return true;
}

std::vector<std::string> MemoryDataDirectory::List() const {
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const auto& entry : files) names.push_back(entry.first);
    return names;  // Already sorted by the map.
}

// --- Appending lines -----------------------------------------------------------------------

namespace {

// One call adds exactly one line, so text that would split into several is refused before anything
// is written.
bool CheckLine(std::string_view name, std::string_view line, std::string* error) {
    if (line.find('\n') == std::string_view::npos) return true;
    Fail(error, "cannot append to " + std::string(name) + ": the line holds a line break");
    return false;
}

// What goes at the end of `existing`: the line, after a newline if the last one is unfinished.
std::string LineToAppend(std::string_view existing, std::string_view line) {
    std::string text;
    // Room for the line and at most two newlines.
    text.reserve(line.size() + 2);
    // With "a" stored, adding "b" appends "\nb\n" and gives two lines; with "a\n" stored it
    // appends just "b\n". An empty store gets no leading newline.
    if (!existing.empty() && existing.back() != '\n') text += '\n';
    text.append(line);
    text += '\n';
    return text;
}

}  // namespace

// The general way, built on Exists, Read and Write: the whole text is rewritten with the line
// added, so MaxReadBytes limits what can be extended.
bool DataDirectory::AppendLine(std::string_view name, std::string_view line, std::string* error) {
    if (!CheckName(name, error) || !CheckLine(name, line, error)) return false;
    std::string text;
    if (Exists(name)) {
        std::optional<std::string> existing = Read(name, error);
        // Going on here would replace a file that exists but cannot be read with the new line
        // alone.
        if (!existing) return false;
        text = std::move(*existing);
    }
    text += LineToAppend(text, line);
    return Write(name, text, error);
}

// Adds to the file in place, so the cost does not grow with its size and the read limit does not
// apply. A crash may leave an unfinished last line; the next append then starts on a fresh one.
bool DiskDataDirectory::AppendLine(std::string_view name, std::string_view line, std::string* error) {
    if (!CheckName(name, error) || !CheckLine(name, line, error)) return false;
    const std::string full = PathOf(name);
    // Asked before the open, since O_CREAT makes the file exist. Only a newly created name needs
    // the folder synced at the end.
    const bool existed = IsRegularFile(full);
    // Opened for reading as well, because pread fetches the last byte; O_APPEND sends each write
    // to the current end.
    const int fd = ::open(full.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    auto fail = [&](const char* step, int errorNumber) {
        if (fd >= 0) ::close(fd);
        Fail(error, "cannot append to " + full + ": " + step + ": " + ErrnoText(errorNumber));
        return false;
    };
    if (fd < 0) return fail("opening", errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail("checking", errno);
    if (!S_ISREG(info.st_mode)) return fail("checking", EINVAL);
    char last = '\n';
    if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) != 1) return fail("reading its end", errno);
    // LineToAppend looks only at the last character, so one byte stands in for the whole content;
    // an empty file passes an empty view.
    const std::string text = LineToAppend(std::string_view(&last, info.st_size > 0 ? 1 : 0), line);
    if (!WriteAll(fd, text)) return fail("writing", errno);
    if (!SyncDescriptor(fd)) return fail("syncing", errno);
    if (::close(fd) != 0 && errno != EINTR) {
        // Reported without the fail helper, which would close the descriptor again.
        Fail(error, "cannot append to " + full + ": closing: " + ErrnoText(errno));
        return false;
    }
    return existed || SyncDirectory(full + " was created", error);
}

bool MemoryDataDirectory::AppendLine(std::string_view name, std::string_view line, std::string* error) {
    if (!CheckName(name, error) || !CheckLine(name, line, error)) return false;
    // Creates an empty entry when the name is new. The checks come first, so a refused line leaves
    // no entry behind.
    std::string& text = files[std::string(name)];
    text += LineToAppend(text, line);
    return true;
}

// --- The current directory -----------------------------------------------------------------

namespace {
// Null until SetCurrentDataDirectory is called. The pointer is held without ownership, so the
// directory must outlive its time as the current one, or be replaced by null before it is
// destroyed.
DataDirectory*& Current() {
    static DataDirectory* current = nullptr;
    return current;
}
}  // namespace

DataDirectory* CurrentDataDirectory() { return Current(); }

void SetCurrentDataDirectory(DataDirectory* directory) { Current() = directory; }

}  // namespace engine
