// Executable paths that break naive quoting of a command line.
#pragma once

#include <string>
#include <vector>

// Collects paths that mix spaces, quotes, backslashes, dollar signs, percent signs, control
// characters and non-ASCII bytes, plus some that look like an option or are a lone special
// character. The list is built once on the first call and handed out by const reference, so
// callers share it.
inline const std::vector<std::string>& HostilePaths() {
    static const std::vector<std::string> paths = {
        "/usr/bin/tolkoran",
        "/opt/my apps/tolkoran",
        "/opt/say \"hi\"/tolkoran",
        "/opt/$HOME/tolkoran",
        "/opt/${PATH}x/tolkoran",
        "/opt/back\\slash/tolkoran",
        "/opt/trailing\\",
        "/opt/a\\\\b/\\s\\n/tolkoran",
        "/opt/`id`/tolkoran",
        "/opt/50%/tolkoran",
        "/opt/%%U/%f %u/tolkoran",
        "/opt/it's/tolkoran",
        "/opt/\xc3\xbc\xc3\xb1\xc3\xaf\xe2\x82\xac\xe6\xbc\xa2/tolkoran",
        "-background",
        "--background",
        "/opt/new\nline/tab\there/cr\r/tolkoran",
        " /opt/spaces at both ends ",
        "/opt/;&|<>~*?#()!=[]{}/tolkoran",
        "/opt/\\\"\\$\\`/tolkoran",
        "\"",
        "%",
    };
    return paths;
}
