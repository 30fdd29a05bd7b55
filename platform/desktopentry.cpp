/*
 * Converts between argument lists, Exec values and the text of desktop entries. Two layers of
 * escaping are involved and their order matters: BuildExecLine quotes the arguments first, then
 * FormatDesktopEntry escapes the finished value for the file. Reading goes the other way, with
 * ParseDesktopEntry undoing the file's escapes before SplitExecLine undoes the quoting. An
 * argument a\b thus becomes "a\\b" as an Exec value and "a\\\\b" in the file.
 */
#include "platform/desktopentry.h"

#include <cstring>

namespace tolkoran {

namespace {

const char kGroupName[] = "Desktop Entry";

// Characters that make an Exec argument need double quotes. Control bytes are
// quoted as well so that tabs and newlines stay inside their argument.
bool IsReserved(char c) {
    // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative
    // and count as control bytes. A zero byte also returns here, before strchr, which would match
    // it as the end of its string.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
        return true;
    }
    return std::strchr(" \"'\\><~|&;$*?#()`", c) != nullptr;
}

bool NeedsBackslashInQuotes(char c) {
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Turns `%%` back into `%` in one unquoted argument.
std::string UnescapePercent(const std::string& arg) {
    std::string out;
    out.reserve(arg.size());
    for (size_t i = 0; i < arg.size(); ++i) {
        out += arg[i];
        // Skips the second sign of a pair, so "100%%" gives "100%" while "%U" passes unchanged.
        if (arg[i] == '%' && i + 1 < arg.size() && arg[i + 1] == '%') {
            ++i;
        }
    }
    return out;
}

} // namespace

std::string QuoteExecArgument(const std::string& arg) {
    std::string text;
    text.reserve(arg.size());
    // An empty argument must be written as "" or it would vanish from the line.
    bool quote = arg.empty();
    for (char c : arg) {
        text += c;
        // Doubling does not itself call for quotes: 50% becomes 50%%, but 5% $x becomes "5%% \$x".
        if (c == '%') {
            text += '%';
        }
        quote = quote || IsReserved(c);
    }
    if (!quote) {
        return text;
    }
    std::string out = "\"";
    for (char c : text) {
        if (NeedsBackslashInQuotes(c)) {
            out += '\\';
        }
        out += c;
    }
    out += '"';
    return out;
}

std::string BuildExecLine(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& arg : args) {
        // An empty first argument has already added its two quotes, so the separator after it is
        // not lost.
        if (!line.empty()) {
            line += ' ';
        }
        line += QuoteExecArgument(arg);
    }
    return line;
}

std::optional<std::vector<std::string>> SplitExecLine(const std::string& exec) {
    std::vector<std::string> args;
    std::string current;
    // Kept apart from current.empty(), so that "" still yields an empty argument.
    bool inArgument = false;
    bool inQuotes = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (inQuotes) {
            if (c == '"') {
                // A closing quote does not end the argument: a"b c"d is the single argument ab cd.
                inQuotes = false;
            } else if (c == '\\' && i + 1 < exec.size() && NeedsBackslashInQuotes(exec[i + 1])) {
                current += exec[++i];
            } else {
                current += c;
            }
            continue;
        }
        if (IsBlank(c) || c == '\n') {
            if (inArgument) {
                args.push_back(UnescapePercent(current));
                current.clear();
                inArgument = false;
            }
            continue;
        }
        inArgument = true;
        if (c == '"') {
            inQuotes = true;
        } else if (c == '\\') {
            // Outside quotes a backslash takes whatever follows literally, blanks included, so
            // there must be a next character.
            if (i + 1 == exec.size()) {
                return std::nullopt;
            }
            current += exec[++i];
        } else {
            current += c;
        }
    }
    if (inQuotes) {
        return std::nullopt;
    }
    // The last argument has no blank after it to push it.
    if (inArgument) {
        args.push_back(UnescapePercent(current));
    }
    return args;
}

std::string EscapeDesktopValue(const std::string& value) {
    // Only spaces outside first..last are escaped: " a b" becomes "\sa b". In a value of spaces
    // alone both are npos and every space is escaped.
    const size_t first = value.find_first_not_of(' ');
    const size_t last = value.find_last_not_of(' ');
    std::string out;
    out.reserve(value.size() + 8);
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case ' ':
            out += (first == std::string::npos || i < first || i > last) ? "\\s" : " ";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string UnescapeDesktopValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[i + 1]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            out += value[i];
            out += value[i + 1];
        }
        // Steps over the escaped character as well, so an escaped backslash followed by n gives a
        // backslash and an n, not a newline.
        ++i;
    }
    return out;
}

std::optional<DesktopEntryKeys> ParseDesktopEntry(const std::string& text) {
    std::optional<DesktopEntryKeys> keys;
    bool inEntryGroup = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        // Accepts files with CRLF line ends.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        size_t start = 0;
        while (start < line.size() && IsBlank(line[start])) {
            ++start;
        }
        line.erase(0, start);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '[') {
            const size_t close = line.find(']');
            inEntryGroup =
                close != std::string::npos && line.compare(1, close - 1, kGroupName) == 0;
            // A second group of the same name adds to the keys already read instead of replacing
            // them. Since keys is set whenever inEntryGroup is true, the dereference further down
            // always has a map.
            if (inEntryGroup && !keys) {
                keys.emplace();
            }
            continue;
        }
        const size_t eq = line.find('=');
        if (!inEntryGroup || eq == std::string::npos) {
            continue;
        }
        // Blanks around the equals sign are dropped, but those at the end of the value stay.
        // Trimming comes before unescaping, so a leading \s survives as a space.
        size_t keyEnd = eq;
        while (keyEnd > 0 && IsBlank(line[keyEnd - 1])) {
            --keyEnd;
        }
        size_t valueStart = eq + 1;
        while (valueStart < line.size() && IsBlank(line[valueStart])) {
            ++valueStart;
        }
        (*keys)[line.substr(0, keyEnd)] = UnescapeDesktopValue(line.substr(valueStart));
    }
    return keys;
}

std::string FormatDesktopEntry(const std::vector<std::pair<std::string, std::string>>& keys) {
    std::string text = "[";
    text += kGroupName;
    text += "]\n";
    for (const auto& [key, value] : keys) {
        // Only values are escaped; a key is written as given, so it must hold no equals sign or
        // newline.
        text += key + "=" + EscapeDesktopValue(value) + "\n";
    }
    return text;
}

} // namespace tolkoran
