/*
 * Passes a running service's address and secret to another process of the same user through one
 * small private file. Writing and reading both start with RuntimeFolder, which checks the folder
 * before anything in it is opened. ServiceFileText and ParseServiceFile are the two sides of the
 * format and must change together. RemoveServiceFile needs the path WriteServiceFile returned and
 * the same text that was written.
 */
#include "protocol/servicefile.h"

#include "protocol/port.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolkoran {

namespace {

constexpr std::string_view kFileName = "service";
// The read buffers hold one byte more than this, so a count of 4097 reveals a file over the limit.
constexpr std::size_t kMaxFile = 4096;

// Returns false so that a check can give its reason and fail in one statement. A null `why` just
// drops the reason.
bool Fail(std::string* why, std::string text) {
    if (why)
        *why = std::move(text);
    return false;
}

// A folder or file of this user's alone: owned by the user, nothing for
// group or others.
bool OwnAndPrivate(const struct stat& st, const std::string& path, std::string* why) {
    if (st.st_uid != ::geteuid())
        return Fail(why, path + " belongs to another user");
    // Mode 0700 passes; 0750 leaves 050 under the mask and is refused.
    if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return Fail(why, path + " is open to other users (mode " + mode + ")");
    }
    return true;
}

} // namespace

bool IsUsableSecret(std::string_view secret) {
    // Hexadecimal digits need no escaping, so the secret can stand as it is in the URL's query and
    // in a header field.
    if (secret.size() < 32 || secret.size() > 256)
        return false;
    for (const char c : secret)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

std::optional<std::string> RuntimeFolder(bool create, std::string* why) {
    const char* base = std::getenv("XDG_RUNTIME_DIR");
    if (!base || !*base) {
        Fail(why, "XDG_RUNTIME_DIR is unset");
        return std::nullopt;
    }
    if (base[0] != '/') {
        Fail(why, std::string("XDG_RUNTIME_DIR (") + base + ") is not an absolute path");
        return std::nullopt;
    }
    std::string folder = std::string(base) + "/tolkoran";
    // A folder that already exists is no error here; it goes through the same checks below as a
    // new one.
    if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Fail(why, "cannot make " + folder + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    // lstat looks at the name itself, so a symbolic link to a folder is refused as not being a
    // folder.
    if (::lstat(folder.c_str(), &st) != 0) {
        Fail(why, folder + ": " + std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISDIR(st.st_mode)) {
        Fail(why, folder + " is not a folder");
        return std::nullopt;
    }
    if (!OwnAndPrivate(st, folder, why))
        return std::nullopt;
    return folder;
}

std::string ServiceFileText(const std::string& host, std::uint16_t port,
                            const std::string& secret) {
    const std::string address = host + ":" + std::to_string(port);
    // The address is written twice on purpose of the format: ParseServiceFile rebuilds the URL's
    // beginning from the first line and compares.
    return "address=" + address + "\nurl=http://" + address + "/?key=" + secret + "\n";
}

std::optional<std::string> WriteServiceFile(const std::string& text, std::string* why) {
    const auto folder = RuntimeFolder(true, why);
    if (!folder)
        return std::nullopt;
    const std::string path = *folder + "/" + std::string(kFileName);
    // Written under a name of its own, then renamed over the old file: a
    // reader sees the old file or the new one whole.
    const std::string temporary = path + "." + std::to_string(::getpid());
    // The mode given here counts only for a file that is newly made, and the umask can reduce it.
    // The fchmod below sets exactly 0600, also on a file left over under the same name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        Fail(why, "cannot write " + temporary + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // A short write counts as a failure, so a cut-off text is never renamed into place.
    const bool written = ::fchmod(fd, 0600) == 0 &&
                         ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Kept because close may change errno before the message is made. When the write succeeded,
    // the failure came from close or rename and the current errno is the right one.
    const int error = errno;
    // close stands first so that the descriptor is closed in every case; rename runs only after
    // both the write and the close succeeded.
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        Fail(why, "cannot write " + path + ": " + std::strerror(written ? errno : error));
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    return path;
}

void RemoveServiceFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    char buffer[kMaxFile + 1];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    // The whole content is compared, so a file that merely begins with `text` stays.
    if (n >= 0 && std::string_view(buffer, static_cast<std::size_t>(n)) == text)
        ::unlink(path.c_str());
}

std::optional<ServiceFile> ParseServiceFile(std::string_view text) {
    ServiceFile file;
    std::string address;
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt; // every line ends
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // Lines with other keys are skipped, and of a repeated key the last one counts.
        if (line.rfind("address=", 0) == 0)
            address = std::string(line.substr(8));
        else if (line.rfind("url=", 0) == 0)
            file.url = std::string(line.substr(4));
    }
    const auto colon = address.rfind(':');
    if (colon == std::string::npos)
        return std::nullopt;
    file.host = address.substr(0, colon);
    const auto port = ParsePort(std::string_view(address).substr(colon + 1));
    // Only a loopback service is the user's own.
    if (file.host != "127.0.0.1" || !port)
        return std::nullopt;
    file.port = *port;
    // The URL must repeat the address line exactly, so the two cannot name different services.
    // What follows the prefix is the secret, and a missing url line fails here as well.
    const std::string prefix = "http://" + address + "/?key=";
    if (file.url.rfind(prefix, 0) != 0)
        return std::nullopt;
    file.secret = file.url.substr(prefix.size());
    if (!IsUsableSecret(file.secret))
        return std::nullopt;
    return file;
}

std::optional<ServiceFile> ReadServiceFile(std::string* why) {
    const auto folder = RuntimeFolder(false, why);
    if (!folder)
        return std::nullopt;
    const std::string path = *folder + "/" + std::string(kFileName);
    // O_NONBLOCK keeps a FIFO under this name from holding up the open until a writer comes, and
    // O_NOFOLLOW refuses a symbolic link. The type is checked afterwards on the descriptor, so it
    // belongs to the file that is read even if the name is replaced meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(why, path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    std::string text;
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok)
        Fail(why, path + ": " + std::strerror(errno));
    else if (!S_ISREG(st.st_mode))
        ok = Fail(why, path + " is not a regular file");
    else
        ok = OwnAndPrivate(st, path, why);
    if (ok) {
        char buffer[kMaxFile + 1];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 || static_cast<std::size_t>(n) > kMaxFile)
            ok = Fail(why, path + " cannot be read");
        else
            text.assign(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    auto file = ParseServiceFile(text);
    if (!file)
        Fail(why, path + " is not a service's address file");
    return file;
}

} // namespace tolkoran
