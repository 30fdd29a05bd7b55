// The result box: the part of an answer page that carries the translation;
// the error box: the part of an error page that says why there is none; and
// the escaping the service applies to the text it puts into either.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolkoran {

constexpr std::string_view kResultBoxStart = "<div id=result_box dir=ltr>";
constexpr std::string_view kResultBoxEnd = "</div>";

// The text between the first start marker and the first end marker behind
// it, byte for byte and case-sensitive; nothing when either is missing.
std::optional<std::string_view> CutResultBox(std::string_view page);
// The cut would point into a string that is gone at the end of the statement.
std::optional<std::string_view> CutResultBox(std::string&& page) = delete;

constexpr std::string_view kErrorBoxStart = "<div id=error_box>";
constexpr std::string_view kErrorBoxEnd = "</div>";

// The error box's text, cut by the same rules as the result box.
std::optional<std::string_view> CutErrorBox(std::string_view page);
std::optional<std::string_view> CutErrorBox(std::string&& page) = delete;

// The whole error box element holding `reason`, escaped like a result box's
// text, so that the program reads it back with the same decoding.
std::string ErrorBox(std::string_view reason);

// The character reference written for `c` and decoded by the program
// ("&amp;", "&lt;", "&gt;", "&quot;", "&#39;"), or empty for other bytes.
std::string_view HtmlReference(char c);

// `text` with those five characters replaced by their references: for an
// element's text or a quoted attribute value.
std::string EscapeHtml(std::string_view text);

// Escapes a plain text (lines ending in LF or CR LF) for the result box so
// that the program's decoding gives back exactly the text with CR LF line
// breaks: "&", "<", ">", '"' and "'" become references, a line break
// becomes "<br>". A break that touches a space is written as a raw CR LF,
// because the decoding takes a space next to "<br>" as part of the break.
std::string EscapeForResultBox(std::string_view text);

} // namespace tolkoran
