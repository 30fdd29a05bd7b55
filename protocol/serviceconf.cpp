#include "protocol/serviceconf.h"

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <cstdlib>

namespace tolkoran {

namespace pt = boost::property_tree;

std::string ServiceConfPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string dir;
    if (config && *config == '/') { // a relative value is to be ignored
        dir = config;
    } else {
        const char* home = std::getenv("HOME");
        dir = std::string(home ? home : "") + "/.config";
    }
    return dir + "/tolkoran/service.conf";
}

bool ReadServiceConf(std::istream& in, std::vector<ConfSection>& sections, std::string& error) {
    pt::ptree tree;
    try {
        pt::read_ini(in, tree);
    } catch (const pt::ini_parser_error& e) {
        error = std::to_string(e.line()) + ": " + e.message();
        return false;
    }
    sections.clear();
    for (const auto& [name, keys] : tree) {
        // A section without keys says nothing (read_ini drops some of them
        // itself), nor does a key above the first section.
        if (keys.empty())
            continue;
        ConfSection section;
        section.section = name;
        for (const auto& [key, value] : keys) {
            if (key == "kind")
                section.kind = value.data();
            else if (key == "url")
                section.url = value.data();
            else if (key == "key")
                section.key = value.data();
            else
                section.others.emplace_back(key, value.data());
        }
        sections.push_back(std::move(section));
    }
    return true;
}

std::string WriteServiceConf(const std::vector<ConfSection>& sections) {
    // Written here rather than by write_ini, which puts a section without
    // keys at the top of the file as a key of its own. The names and
    // values come from read_ini or the dialog: single lines, trimmed.
    std::string text;
    for (const ConfSection& section : sections) {
        std::string keys;
        for (const auto& [key, value] :
             {std::pair<const char*, const std::string&>{"kind", section.kind},
              {"url", section.url},
              {"key", section.key}})
            if (!value.empty())
                keys += std::string(key) + " = " + value + "\n";
        for (const auto& [key, value] : section.others)
            keys += key + " = " + value + "\n";
        if (keys.empty())
            continue; // it would be read as nothing
        text += (text.empty() ? "[" : "\n[") + section.section + "]\n" + keys;
    }
    return text;
}

} // namespace tolkoran
