// The application id: the one reverse-DNS name a desktop knows the program
// by. The desktop entry and the AppStream file are named after it, the
// running program owns it on the session bus, and its windows carry it as
// Wayland app id and X11 class. Set once, in the top-level CMakeLists.txt.
#pragma once

#include <string>

namespace tolkoran {

constexpr const char* kApplicationId = TOLKORAN_APP_ID;

// The D-Bus object path made from the id: dots become slashes, and any
// character a path may not hold becomes an underscore.
inline std::string ApplicationObjectPath() {
    std::string path = "/";
    for (const char* c = kApplicationId; *c; ++c) {
        const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                           (*c >= '0' && *c <= '9') || *c == '_';
        path += *c == '.' ? '/' : plain ? *c : '_';
    }
    return path;
}

} // namespace tolkoran
