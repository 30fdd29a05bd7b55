// Reading and writing freedesktop.org desktop entries: the string escaping of
// the file format and the quoting rules of the Exec key. Pure functions, no I/O.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolkoran {

// Quotes one argument for an Exec line: `%` becomes `%%`; an argument with a
// reserved character (or an empty one) goes in double quotes, where `"`, `` ` ``,
// `$` and `\` are escaped with a backslash.
std::string QuoteExecArgument(const std::string& arg);

// The quoted arguments joined by single spaces. This is the Exec value before
// the file's own string escaping (see EscapeDesktopValue).
std::string BuildExecLine(const std::vector<std::string>& args);

// The inverse of BuildExecLine: splits at unquoted spaces and tabs, removes
// quotes and their escapes and turns `%%` into `%`. Other field codes (`%U`)
// are kept as they are. Empty when the line has an unterminated quote or ends
// in a lone backslash.
std::optional<std::vector<std::string>> SplitExecLine(const std::string& exec);

// String escaping of a value in the file: `\` becomes `\\`; newline, tab and
// carriage return become `\n`, `\t`, `\r`; spaces at either end become `\s`
// so that readers that trim them keep them.
std::string EscapeDesktopValue(const std::string& value);
// The inverse; unknown escapes are kept as they are.
std::string UnescapeDesktopValue(const std::string& value);

using DesktopEntryKeys = std::map<std::string, std::string>;

// The keys of the [Desktop Entry] group with unescaped values, or nothing when
// the text has no such group. Comments, blank lines and other groups are skipped;
// a key given twice keeps its last value.
std::optional<DesktopEntryKeys> ParseDesktopEntry(const std::string& text);

// A file holding a single [Desktop Entry] group with the keys in the given order.
std::string FormatDesktopEntry(const std::vector<std::pair<std::string, std::string>>& keys);

} // namespace tolkoran
