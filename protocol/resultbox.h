// The result box: the part of an answer page that carries the translation,
// and the escaping the service applies to the text it puts there.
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
