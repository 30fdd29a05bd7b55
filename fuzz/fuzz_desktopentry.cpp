// The Exec line of the autostart entry: any path, with any arguments behind
// it, comes back from the written file as it went in.
//
// Input: NUL-separated arguments; the first is the program path.
#include "fuzz/check.h"
#include "platform/desktopentry.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace tolkoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = bytes.find('\0', pos);
        args.push_back(bytes.substr(pos, end == std::string::npos ? end : end - pos));
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }

    // One path alone, as the autostart entry holds it.
    const std::string line = QuoteExecArgument(args[0]);
    const auto single = SplitExecLine(line);
    Check(single && single->size() == 1 && (*single)[0] == args[0], "path does not round-trip");

    const std::string exec = BuildExecLine(args);
    const auto split = SplitExecLine(exec);
    Check(split && *split == args, "arguments do not round-trip");

    // Through the file: string escaping and the group parser.
    Check(UnescapeDesktopValue(EscapeDesktopValue(bytes)) == bytes, "value escaping loses bytes");
    const std::string file = FormatDesktopEntry({{"Type", "Application"}, {"Exec", exec}});
    const auto keys = ParseDesktopEntry(file);
    Check(keys && keys->count("Exec") == 1, "written entry has no Exec key");
    const auto reread = SplitExecLine(keys->at("Exec"));
    Check(reread && *reread == args, "arguments do not come back from the file");

    // Any line, well-formed or not, is split without harm.
    (void)SplitExecLine(bytes);
    (void)ParseDesktopEntry(bytes);
    return 0;
}
