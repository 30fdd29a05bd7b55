// ASCII text helpers for what both the program and the service read from
// outside: header values, URL schemes, tags, language codes. Only the ASCII
// letters change case, whatever the C locale (std::tolower follows it), and
// only the given blanks are trimmed.
#pragma once

#include <string>
#include <string_view>

namespace tolkoran {

// A–Z as a–z; every other byte unchanged.
constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

// The text without the `blanks` at its two ends; empty when it holds
// nothing else.
constexpr std::string_view TrimAscii(std::string_view text, std::string_view blanks = " \t") {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

} // namespace tolkoran
