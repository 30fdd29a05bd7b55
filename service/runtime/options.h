// The service's command line: one table of options, read into the options
// of the server, the local engine and the remote engines.
#pragma once

#include "service/local/engine.h"
#include "service/http/server.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

// A remote engine as the command line or the configuration file names it.
struct RemoteSpec {
    std::string kind; // "apy" or "libretranslate"
    std::string url;
    std::string key;  // only from the configuration file
    std::string name; // the configuration file's section, or the option
};

inline constexpr std::string_view kDefaultDictionaries =
    "/usr/share/dictd:/usr/share/tolkoran/dictionaries";

struct ServiceOptions {
    ServerOptions server;
    EngineOptions engine;
    std::vector<RemoteSpec> remotes; // in the order given
    std::chrono::milliseconds remoteConnectTimeout{5000};
    std::chrono::milliseconds remoteTimeout{30000};
    std::string openccDir; // "" for OpenCC's own data folder
    // dictd-format dictionaries: folders separated by ':'. The service's own
    // (CC-CEDICT's) folder is share/tolkoran/dictionaries beside its bin/.
    std::string dictionariesDir = std::string(kDefaultDictionaries);
    std::string hunspellDir = "/usr/share/hunspell";  // Hunspell's, for base forms
    bool help = false;
    bool version = false;
};

// The options, or a message naming the option that is wrong.
struct CommandLine {
    std::optional<ServiceOptions> options;
    std::string error;
};
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The text --help shows.
std::string Usage();

// Whether a remote kind is one the service knows.
bool IsRemoteKind(std::string_view kind);

} // namespace tolkoran::service
