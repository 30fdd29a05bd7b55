#include "protocol/serviceconf.h"

#include <cstdlib>

namespace tolkoran {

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

} // namespace tolkoran
