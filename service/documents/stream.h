// Apertium's stream format as the format handlers write it: text with
// backslash escapes, and format blanks ("[...]") that hold the document's
// markup and pass through the engine untouched.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service::documents {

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

// Text with the stream's escapes undone: a backslash and a character are
// the character.
std::string Unescaped(std::string_view text);

// A deformatter writes each long format block to a file of its own,
// "[@/tmp/fileXXXXXX]" in the stream (named by glibc's tmpnam: always the
// system's temporary folder, whatever TMPDIR says), for its reformatter to
// read and remove. Reads the block named by `reference` (the blank's content
// without escapes) and removes its file; nothing when the reference names
// no regular file of that folder with such a name (a link is not followed).
// `folder` is where that folder's files are for the service: the
// deformatter's private /tmp, or the system's.
std::optional<std::string> TakeStoredBlock(std::string_view reference,
                                           std::string_view folder = P_tmpdir);

// Puts each stored block of a deformatter's stream back into the stream, as
// an ordinary blank escaped the way the reformatters read one, and removes
// its file. False when a reference names no such file; every file the
// stream names is removed all the same.
bool InlineStoredBlocks(std::string& stream, std::string_view folder = P_tmpdir);

// Replaces each format blank but the empty ones by a short numbered
// placeholder ("[0]", "[1]", ...) and keeps the blank (brackets included) in
// `held`, so that the engine's stages never lex the document's markup.
std::string HoldBlanks(std::string_view stream, std::vector<std::string>& held);

// Gives the placeholders of a translated stream their blanks back, in place,
// whatever order the engine left them in. A placeholder the engine dropped
// gets its blank before the next placeholder of a later one (or at the end),
// so that the markup stays whole and in order; one it repeated gets it only
// once. Other blanks stay as they are.
std::string RestoreBlanks(std::string_view stream, const std::vector<std::string>& held);

} // namespace tolkoran::service::documents
