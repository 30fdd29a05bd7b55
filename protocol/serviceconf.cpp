#include "protocol/serviceconf.h"

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <cstdlib>
#include <sstream>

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
    pt::ptree tree;
    for (const ConfSection& section : sections) {
        pt::ptree keys;
        for (const auto& [key, value] :
             {std::pair<const char*, const std::string&>{"kind", section.kind},
              {"url", section.url},
              {"key", section.key}})
            if (!value.empty())
                keys.push_back({key, pt::ptree(value)});
        for (const auto& [key, value] : section.others)
            keys.push_back({key, pt::ptree(value)});
        tree.push_back({section.section, keys});
    }
    std::ostringstream out;
    pt::write_ini(out, tree);
    return out.str();
}

} // namespace tolkoran
