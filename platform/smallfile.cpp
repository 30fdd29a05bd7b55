/*
 * Reads a whole regular file into a string under a byte limit and reports the outcome as one
 * SmallFile value. The Windows build checks the path and then opens it; the other build opens
 * first and examines the descriptor, so its checks concern the very file that is read. In both,
 * `text` is meaningful only when the result is Read.
 */
#include "platform/smallfile.h"

#ifdef _WIN32
#include <filesystem>
#include <fstream>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tolkoran {

#ifdef _WIN32
SmallFile ReadSmallFile(const std::string& path, std::string* text, std::size_t maxBytes) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return SmallFile::Missing;
    if (error)
        return SmallFile::Unreadable;
    if (status.type() != std::filesystem::file_type::regular)
        return SmallFile::NotRegular;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return SmallFile::Unreadable;
    // Room for one byte beyond the limit lets an oversized file show itself: with a limit of
    // 65536, a count of 65537 is TooLarge and 65536 still fits.
    text->assign(maxBytes + 1, '\0');
    in.read(text->data(), std::streamsize(text->size()));
    text->resize(std::size_t(in.gcount()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case, so only
    // badbit counts as a failed read.
    if (in.bad())
        return SmallFile::Unreadable;
    return text->size() > maxBytes ? SmallFile::TooLarge : SmallFile::Read;
}
#else
SmallFile ReadSmallFile(const std::string& path, std::string* text, std::size_t maxBytes) {
    text->clear();
    // Not blocking: opening a FIFO with no writer must not wait for one.
    const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? SmallFile::Missing : SmallFile::Unreadable;
    struct stat st;
    SmallFile result = SmallFile::Read;
    if (fstat(fd, &st) != 0)
        result = SmallFile::Unreadable;
    else if (!S_ISREG(st.st_mode))
        result = SmallFile::NotRegular;
    else if (st.st_size < 0 || std::size_t(st.st_size) > maxBytes)
        result = SmallFile::TooLarge;
    // A file that grows while it is read is cut off one byte past the limit.
    for (char buffer[4096]; result == SmallFile::Read;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result = SmallFile::Unreadable;
        // Zero is the end of the file and leaves the result at Read.
        if (n <= 0)
            break;
        text->append(buffer, std::size_t(n));
        if (text->size() > maxBytes)
            result = SmallFile::TooLarge;
    }
    close(fd);
    if (result != SmallFile::Read)
        text->clear();
    return result;
}
#endif

} // namespace tolkoran
