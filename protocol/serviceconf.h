// The service's settings file, for the service that reads it and the
// program whose Translation Servers dialog reads and writes it. An INI file
// with one section per remote server, in the order they are asked:
//
//   [engine libre]
//   kind = libretranslate
//   url = https://translate.example.org
//   key = ...
#pragma once

#include <istream>
#include <string>
#include <utility>
#include <vector>

namespace tolkoran {

// $XDG_CONFIG_HOME/tolkoran/service.conf, or ~/.config/tolkoran/service.conf
// when that variable is unset or not an absolute path.
std::string ServiceConfPath();

// One section of the file as written; whether its values are usable is
// for the reader to judge.
struct ConfSection {
    std::string section; // "engine libre"
    std::string kind;
    std::string url;
    std::string key;
    // Keys the service does not know, with their values, kept as written.
    std::vector<std::pair<std::string, std::string>> others;
};

// The file's sections with keys, in its order; false with `error` ("3: ...",
// the line first) for a file that is not INI.
bool ReadServiceConf(std::istream& in, std::vector<ConfSection>& sections, std::string& error);

// The file's text for `sections`, in their order; empty values, and sections
// left without keys, left out.
std::string WriteServiceConf(const std::vector<ConfSection>& sections);

} // namespace tolkoran
