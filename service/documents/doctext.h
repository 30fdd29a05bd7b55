// A document's plain text, for a reader to see what a document says
// (POST /documentText): the same format handlers that translation uses take
// the text out, so what is shown is what gets translated.
#pragma once

#include <string>
#include <string_view>

namespace tolkoran::service::documents {

// The text an Apertium stream holds, as a reader sees it: escapes undone,
// the block ends the deformatter marks (".[]") as line breaks, format
// blanks dropped except the text between their tags (a handler puts some
// there, such as " &amp; ") without line breaks. With `markup` (XML and
// HTML documents) character references are decoded and the content of
// script and style elements is left out; without it the blanks are RTF,
// whose paragraph ends become line breaks. Leading and trailing blank lines
// go, and no more than one empty line stands between paragraphs.
std::string StreamText(std::string_view stream, bool markup);

} // namespace tolkoran::service::documents
