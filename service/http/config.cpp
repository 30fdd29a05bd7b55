#include "service/http/config.h"

#include "protocol/serviceconf.h"
#include "service/remote/client.h"

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace tolkoran::service {

namespace pt = boost::property_tree;

std::string DefaultConfigPath() {
    return ServiceConfPath();
}

ConfigFile ReadConfigFile(const std::string& path) {
    ConfigFile config;
    std::ifstream file(path);
    if (!file) {
        if (errno != ENOENT)
            config.messages.push_back(path + " cannot be read: " + std::strerror(errno));
        return config;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRGRP | S_IROTH)) != 0)
        config.messages.push_back(path + " can be read by other users; as it may hold API keys, "
                                         "make it private: chmod 600 " +
                                  path);
    pt::ptree tree;
    try {
        pt::read_ini(file, tree);
    } catch (const pt::ini_parser_error& e) {
        config.messages.push_back(path + ":" + std::to_string(e.line()) + ": " + e.message() +
                                  "; the file is not used");
        return config;
    }
    constexpr std::string_view kPrefix = "engine ";
    for (const auto& [section, keys] : tree) {
        const std::string where = path + ": [" + section + "]";
        if (section.rfind(kPrefix, 0) != 0 || section.size() == kPrefix.size()) {
            config.messages.push_back(where + " is not [engine NAME]; it is left out");
            continue;
        }
        RemoteSpec remote;
        remote.name = section.substr(kPrefix.size());
        bool ok = true;
        for (const auto& [key, value] : keys) {
            const std::string& text = value.data();
            if (key == "kind")
                remote.kind = text;
            else if (key == "url")
                remote.url = text;
            else if (key == "key")
                remote.key = text;
            else
                config.messages.push_back(where + " has an unknown key \"" + key +
                                          "\"; it is left out");
        }
        std::string error;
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
        if (ok)
            config.remotes.push_back(std::move(remote));
    }
    return config;
}

} // namespace tolkoran::service
