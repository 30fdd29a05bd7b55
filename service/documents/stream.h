// Apertium's stream format as the format handlers write it: text with
// backslash escapes, and format blanks ("[...]") that hold the document's
// markup and pass through the engine untouched. Here what the documents
// do with it around the engines: blocks the deformatters stored in files,
// the markup held back behind placeholders.
#pragma once

#include "service/local/stream.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service::documents {

// The engines' side of the stream (local/stream.h), as this folder's code
// and its tests name it.
using service::BlankEnd;
using service::MapText;
using service::ProtectMarks;
using service::SplitStream;
using service::StripMarks;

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
