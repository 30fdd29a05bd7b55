// Apertium's stream format as a document's text comes to the engines: text
// with backslash escapes, and format blanks ("[...]") that hold the
// document's markup and pass through the engines untouched. What the local
// engines do with such a stream: keep its marks from the pipelines, cut it
// into pieces, convert its runs of text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

// The end of the blank that starts at `open` (one past its "]"), or the
// stream's end for a blank left open.
std::size_t BlankEnd(std::string_view stream, std::size_t open);

// Moves the text's "*", "@" and "#" (escaped or not) into format blanks of
// their own ("[*]"), where the engine cannot mistake them for its unknown-word marks.
std::string ProtectMarks(std::string_view stream);

// Removes the engine's unknown-word marks ("*", "@", "#" outside blanks and
// escapes) from its output; the rest stays a stream for the next hop.
std::string StripMarks(std::string_view stream);

// Cuts a stream into consecutive pieces of about `limit` bytes whose
// concatenation is the stream: behind a sentence end if one is in reach,
// else behind a format blank, else behind a space; never inside a blank,
// an escape or a word. A piece is longer only where no cut is possible.
std::vector<std::string_view> SplitStream(std::string_view stream, std::size_t limit);

// Rewrites each run of text outside the blanks with `convert`, which gets
// and gives plain (unescaped) text; the blanks stay as they are. False, with
// `result` unspecified, when `convert` fails.
bool MapText(std::string_view stream,
             const std::function<bool(const std::string& text, std::string& out)>& convert,
             std::string& result);

} // namespace tolkoran::service
