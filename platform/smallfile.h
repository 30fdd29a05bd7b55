// Reading a small file of the user's (the settings, an autostart entry)
// without trusting it: only a regular file is read, and only up to a limit,
// so that a link to /dev/zero or a FIFO in its place can neither fill the
// memory nor make the start hang. Plain C++.
#pragma once

#include <cstddef>
#include <string>

namespace tolkoran {

// What the program's own small files may hold at most.
constexpr std::size_t kMaxSmallFile = 64 * 1024;

enum class SmallFile {
    Read,       // `text` holds the whole file
    Missing,    // nothing under that name
    NotRegular, // a device, a FIFO, a socket or a folder: not read
    TooLarge,   // more than the limit: not read
    Unreadable, // there, but not for this user (or a read failed)
};

SmallFile ReadSmallFile(const std::string& path, std::string* text,
                        std::size_t maxBytes = kMaxSmallFile);

} // namespace tolkoran
