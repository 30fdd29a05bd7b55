// The service's configuration file, an INI file with one section per remote
// engine, taken in the file's order:
//
//   [engine libre]
//   kind = libretranslate
//   url = https://translate.example.org
//   key = ...
//
// An API key is given only here, never on the command line, which every
// user of the machine can see.
#pragma once

#include "service/runtime/options.h"

#include <string>
#include <vector>

namespace tolkoran::service {

struct ConfigFile {
    std::vector<RemoteSpec> remotes;
    // What is wrong with the file, or risky about it, one line each; the
    // rest of the file still counts.
    std::vector<std::string> messages;
    // Why the file cannot be used at all (not a regular file, too large,
    // unreadable, not INI), also among the messages; empty when it can.
    std::string error;
};

// The most a configuration file may hold: a few servers take a few hundred
// bytes.
constexpr long long kMaxConfigFile = 64 * 1024;

// $XDG_CONFIG_HOME/tolkoran/service.conf, or ~/.config/... when unset.
std::string DefaultConfigPath();

// Reads the file; a missing file is an empty configuration, no message.
ConfigFile ReadConfigFile(const std::string& path);

} // namespace tolkoran::service
