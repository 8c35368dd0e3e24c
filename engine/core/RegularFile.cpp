/*
 * Reads a whole file into memory through one descriptor, refusing whatever is not a regular file
 * or exceeds the caller's limit. Type and size are checked on the open descriptor, not on the
 * path, so what was checked is what gets read even if the path is replaced meanwhile. The refusal
 * text shares its wording with the standalone path query.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::string DescribeNonRegularFile(const std::string& path) {
    struct stat info {};
    // Links are followed, so a link to a folder counts as a folder. A failed stat gives the same
    // empty answer as a regular file, so empty does not prove that the file exists.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
    return KindOf(info.st_mode);
}

std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& error) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        ::close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + ": is " + KindOf(info.st_mode) + ", not a file";
        ::close(fd);
        return std::nullopt;
    }
    // A size equal to the limit passes: with maxBytes 100, 100 bytes are read and 101 are refused.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = path + ": is " + std::to_string(info.st_size) + " bytes; at most " + std::to_string(maxBytes) +
                " are read";
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    // The size only saves reallocations; the loop below reads until end of file, whatever the
    // length turns out to be.
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            error = path + ": cannot be read (" + std::strerror(errno) + ")";
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        // A file still growing while it is read is held to the same limit.
        if (bytes.size() + static_cast<size_t>(count) > maxBytes) {
            error = path + ": is more than " + std::to_string(maxBytes) + " bytes; at most that many are read";
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return bytes;
}

}  // namespace engine
