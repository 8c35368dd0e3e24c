// Reading a whole file the game was pointed at (a script, a picture, a font), safely: only a
// regular file is read, and only up to a size the caller names. A FIFO would block the open,
// /dev/zero would read for ever and a folder cannot be read at all; each is refused with a
// message that names the file and says what is there instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// The bytes of the regular file `path`, or null with `error` naming the file and the cause
// ("x.png: is a folder, not a file", "x.png: is 9000000 bytes; at most 4194304 are read").
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& error);

// "a folder", "a FIFO", "a character device"...: what the file system holds at `path` when
// it is not a regular file; empty when it is one or nothing is there.
std::string DescribeNonRegularFile(const std::string& path);

}  // namespace engine
