/*
 * Compares the first command-line argument with fixed option names and keeps no state, so its
 * functions can be called in any order. An unknown, missing or null argument gives false or an
 * empty string.
 */
#include "app/startup.h"

#include <cstring>

namespace tolkoran {

bool IsBackgroundStart(int argc, const char* const* argv) {
    return argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "--background") == 0;
}

std::string StartAction(int argc, const char* const* argv) {
    if (argc < 2 || argv[1] == nullptr)
        return {};
    // The dash tests run left to right, so an empty argument or a lone "-" fails before argv[1] +
    // 2 could point past its end. For "--translate-clipboard" the 2 skips the dashes and the
    // second name matches.
    for (const char* action : {"translate-selection", "translate-clipboard",
                               "translate-screen-area"})
        if (argv[1][0] == '-' && argv[1][1] == '-' && std::strcmp(argv[1] + 2, action) == 0)
            return action;
    return {};
}

std::string InfoText(int argc, const char* const* argv) {
    if (argc < 2 || argv[1] == nullptr)
        return {};
    // TOLKORAN_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time.
    if (std::strcmp(argv[1], "--version") == 0)
        return "tolkoran " TOLKORAN_VERSION "\n";
    // These option names are spelt separately from the comparisons above, so renaming one means
    // changing both.
    if (std::strcmp(argv[1], "--help") == 0)
        return "Usage: tolkoran [--background | --translate-selection | --translate-clipboard |\n"
               "                --translate-screen-area]\n"
               "       tolkoran --help | --version\n"
               "\n"
               "A translator that lives in the notification area.\n"
               "\n"
               "  --background           start with only the tray icon shown\n"
               "  --translate-selection  translate the selected text (else the clipboard's)\n"
               "                         in the running program, or in a new one\n"
               "  --translate-clipboard  translate the clipboard's text the same way\n"
               "  --translate-screen-area\n"
               "                         freeze the screen, drag an area, translate its text\n"
               "  --help                 show this help\n"
               "  --version              show the version\n"
               "\n"
               "TOLKORAN_SERVICE_HOST (host or host:port) names the translation service;\n"
               "unset, the program uses or starts tolkoran-service on 127.0.0.1:47080.\n";
    return {};
}

} // namespace tolkoran
