// Reading a text file's bytes into Unicode (UTF-8) for the editor: the
// byte-order mark names UTF-8, UTF-16 or UTF-32; otherwise valid UTF-8 is
// UTF-8; otherwise uchardet guesses the encoding, and the locale's code page
// is the last resort. Binary files and files too large are refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolkoran {

// The largest text file the program opens.
constexpr std::size_t kMaxTextFile = 64 * 1024 * 1024;

struct DecodedText {
    bool ok = false;
    std::string text;     // UTF-8, without the byte-order mark
    std::string encoding; // as read: "UTF-8", "UTF-16LE", "WINDOWS-1252", ...
    std::string error;    // why the file cannot be opened, for the user
};

// `localeCodeset` is the fallback encoding; empty: the current locale's
// (nl_langinfo(CODESET)).
DecodedText DecodeTextFile(std::string_view bytes, std::string localeCodeset = {});

} // namespace tolkoran
