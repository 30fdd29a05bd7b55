/*
 * Reads the service's configuration into a list of remote engines plus messages about what was
 * wrong. ReadConfigFile goes from checking the opened file, through a bounded read and
 * ReadServiceConf, to judging each section. A problem with the file as a whole goes through
 * Unusable, which sets error and returns no remotes. A problem within one section only adds a
 * message and at most costs that engine, so error stays empty.
 */
#include "service/runtime/config.h"

#include "protocol/serviceconf.h"
#include "service/remote/client.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace tolkoran::service {

std::string DefaultConfigPath() {
    return ServiceConfPath();
}

namespace {

ConfigFile Unusable(std::string message) {
    ConfigFile config;
    // Copied before the move in the next line, because the text is needed in both places.
    config.error = message;
    config.messages.push_back(std::move(message));
    return config;
}

} // namespace

ConfigFile ReadConfigFile(const std::string& path) {
    ConfigFile config;
    // Opened first and judged by what was opened, so that a file swapped in
    // after the check is not read: without blocking (a FIFO would hold the
    // reader until someone writes to it), regular files only (a device could
    // be read without end), and never more than the limit.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Only a missing file counts as having no configuration; other failures, such as a lack of
        // permission, are reported.
        if (errno != ENOENT)
            return Unusable(path + " cannot be read: " + std::strerror(errno));
        return config;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer is about the very file read
    // below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Unusable(path + " is not a regular file; it is not used");
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Saved first, because close may overwrite errno before the message is built.
            const int error = errno;
            ::close(fd);
            return Unusable(path + " cannot be read: " + std::strerror(error));
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        // Counts the bytes actually read, so a file that grows meanwhile is still bounded. Exactly
        // 65536 bytes pass and one more is refused; the text never exceeds the limit by more than
        // one buffer.
        if (text.size() > static_cast<std::size_t>(kMaxConfigFile)) {
            ::close(fd);
            return Unusable(path + " is larger than " + std::to_string(kMaxConfigFile / 1024) +
                            " KiB; it is not used");
        }
    }
    ::close(fd);
    // Only a warning: a file with mode 0640 or 0644 is still used, and 0600 gives no message.
    if ((info.st_mode & (S_IRGRP | S_IROTH)) != 0)
        config.messages.push_back(path + " can be read by other users; as it may hold API keys, "
                                         "make it private: chmod 600 " +
                                  path);
    std::istringstream file(text);
    std::vector<ConfSection> sections;
    std::string error;
    if (!ReadServiceConf(file, sections, error)) {
        // Unusable starts a fresh result, so the permission warning collected above is copied in,
        // ahead of the parse error.
        ConfigFile unusable = Unusable(path + ":" + error + "; the file is not used");
        unusable.messages.insert(unusable.messages.begin(), config.messages.begin(),
                                 config.messages.end());
        return unusable;
    }
    constexpr std::string_view kPrefix = "engine ";
    for (const ConfSection& section : sections) {
        const std::string where = path + ": [" + section.section + "]";
        // The prefix must stand at position 0 and be followed by a name: "engine libre" gives
        // "libre", while "engines" and a bare "engine " are left out.
        if (section.section.rfind(kPrefix, 0) != 0 || section.section.size() == kPrefix.size()) {
            config.messages.push_back(where + " is not [engine NAME]; it is left out");
            continue;
        }
        RemoteSpec remote;
        remote.name = section.section.substr(kPrefix.size());
        remote.kind = section.kind;
        remote.url = section.url;
        remote.key = section.key;
        bool ok = true;
        // The message names the key but not its value, and the engine itself is kept.
        for (const auto& [key, value] : section.others)
            config.messages.push_back(where + " has an unknown key \"" + key +
                                      "\"; it is left out");
        // The checks form one chain, so a section reports only its first problem: kind, then a
        // missing url, then a url that does not parse.
        if (!IsRemoteKind(remote.kind)) {
            config.messages.push_back(where + " needs kind = apy or kind = libretranslate" +
                                      (remote.kind.empty() ? "" : ", not \"" + remote.kind + "\"") +
                                      "; the engine is left out");
            ok = false;
        } else if (remote.url.empty()) {
            config.messages.push_back(where + " needs a url; the engine is left out");
            ok = false;
        } else if (!ParseRemoteUrl(remote.url, error)) {
            config.messages.push_back(where + ": " + error + "; the engine is left out");
            ok = false;
        }
        // Engines are appended in the order of their sections, and a rejected one leaves no gap.
        if (ok)
            config.remotes.push_back(std::move(remote));
    }
    return config;
}

} // namespace tolkoran::service
