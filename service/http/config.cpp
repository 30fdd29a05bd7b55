/*
 * Turns the configuration file into a list of remote engines, with messages about what was left
 * out. The checks narrow from the path to the file's syntax to each section: a failure in the
 * first two gives a config with `error` set and no remotes, while a bad section loses only itself.
 * A missing file is a valid, empty configuration.
 */
#include "service/http/config.h"

#include "protocol/serviceconf.h"
#include "service/remote/client.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace tolkoran::service {

std::string DefaultConfigPath() {
    return ServiceConfPath();
}

namespace {

ConfigFile Unusable(std::string message) {
    ConfigFile config;
    // Copied here and moved on the next line; the other order would leave `error` with a
    // moved-from string.
    config.error = message;
    config.messages.push_back(std::move(message));
    return config;
}

} // namespace

ConfigFile ReadConfigFile(const std::string& path) {
    ConfigFile config;
    // A FIFO would hold the start until someone writes to it, a device
    // could be read without end.
    struct stat kind {};
    if (::stat(path.c_str(), &kind) == 0 && !S_ISREG(kind.st_mode))
        return Unusable(path + " is not a regular file; it is not used");
    // `kind` stays zeroed when stat() fails, so neither check fires for a missing path and the
    // open below decides.
    if (S_ISREG(kind.st_mode) && kind.st_size > kMaxConfigFile)
        return Unusable(path + " is larger than " + std::to_string(kMaxConfigFile / 1024) +
                        " KiB; it is not used");
    std::ifstream file(path);
    if (!file) {
        if (errno != ENOENT)
            return Unusable(path + " cannot be read: " + std::strerror(errno));
        return config;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRGRP | S_IROTH)) != 0)
        config.messages.push_back(path + " can be read by other users; as it may hold API keys, "
                                         "make it private: chmod 600 " +
                                  path);
    std::vector<ConfSection> sections;
    std::string error;
    if (!ReadServiceConf(file, sections, error)) {
        ConfigFile unusable = Unusable(path + ":" + error + "; the file is not used");
        // Unusable starts a new config, so the permission warning gathered above is carried over,
        // ahead of the parse error.
        unusable.messages.insert(unusable.messages.begin(), config.messages.begin(),
                                 config.messages.end());
        return unusable;
    }
    constexpr std::string_view kPrefix = "engine ";
    for (const ConfSection& section : sections) {
        const std::string where = path + ": [" + section.section + "]";
        // rfind from position 0 tests only the start: "engine home" passes and names the engine
        // "home", while "engine " alone has no name and is left out.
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
        // Unknown keys only give a message; the engine itself can still be used.
        for (const auto& [key, value] : section.others)
            config.messages.push_back(where + " has an unknown key \"" + key +
                                      "\"; it is left out");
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
        // The engine factory in main.cpp dereferences ParseRemoteUrl's result for these urls
        // without a test, so only ones that parsed here may be added.
        if (ok)
            config.remotes.push_back(std::move(remote));
    }
    return config;
}

} // namespace tolkoran::service
