#include "app/startup.h"

#include <cstring>

namespace tolkoran {

bool IsBackgroundStart(int argc, const char* const* argv) {
    return argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "--background") == 0;
}

std::string InfoText(int argc, const char* const* argv) {
    if (argc < 2 || argv[1] == nullptr)
        return {};
    if (std::strcmp(argv[1], "--version") == 0)
        return "tolkoran " TOLKORAN_VERSION "\n";
    if (std::strcmp(argv[1], "--help") == 0)
        return "Usage: tolkoran [--background]\n"
               "       tolkoran --help | --version\n"
               "\n"
               "A translator that lives in the notification area.\n"
               "\n"
               "  --background  start with only the tray icon shown\n"
               "  --help        show this help\n"
               "  --version     show the version\n"
               "\n"
               "TOLKORAN_SERVICE_HOST (host or host:port) names the translation service;\n"
               "unset, the program uses or starts tolkoran-service on 127.0.0.1:47080.\n";
    return {};
}

} // namespace tolkoran
