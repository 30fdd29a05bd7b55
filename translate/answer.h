// What a complete answer page means for the program: the translation in its
// result box, or the reason why it brings none, in one plain sentence.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolkoran {

// The result box of a page answered with a success status (2xx), or with an
// unknown one (0); nothing for any other page, which is no translation even
// when it holds a box.
std::optional<std::string_view> TranslationBox(std::string_view page, int status);
std::optional<std::string_view> TranslationBox(std::string&& page, int status) = delete;

// Why a page brings no translation: the service's own reason from its error
// box, decoded; else the status ("The service answered 502 Bad Gateway.");
// else that the answer holds no translation. A reason longer than
// kMaxReasonBytes is cut at a character boundary and ends in "...".
std::string NoTranslationReason(std::string_view page, int status, std::string_view statusPhrase);

constexpr std::size_t kMaxReasonBytes = 1000;

// The decoded translation as the window shows it: with the page's
// dictionary box, the entry follows after a blank line, under a line with
// the dictionary's name, so that Save keeps both. Line breaks are CR LF,
// as DecodeText gives them.
std::string WithDictionaryEntry(std::string translation, std::string_view page);

} // namespace tolkoran
