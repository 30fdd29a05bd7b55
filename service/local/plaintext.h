// Plain text to and from Apertium's stream format, done in the service
// itself instead of a deformatter process per request.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

// Escapes the characters Apertium's stream format reserves with a backslash
// ("*", "@" and "#", which the engine also uses as unknown-word marks, and
// "~", its post-generation join mark, go into a format blank of their own
// instead, which every stage passes as it is) and turns every
// whitespace run that holds a line break into a format blank, so the engine
// keeps it in place. Line breaks inside blanks are written as LF. As the
// Apertium text deformatter does, a ".[]" sentence end is placed before a
// blank holding an empty line and at the end of the text; it is removed
// again on the way out.
std::string FormatForApertium(std::string_view text);

// Undoes FormatForApertium on engine output: removes the ".[]" sentence ends
// and the unknown-word marks ("*", "@", "#", which are never escaped),
// restores the blanks' contents and unescapes the rest. Analysis tags never
// reach the user: unescaped "<...>" (the text's own are escaped) and the tag
// the generator writes behind "#" for a word without a lemma are dropped.
std::string UnformatFromApertium(std::string_view stream);

// Cuts a text into consecutive pieces of at most `limit` bytes (a piece is
// longer only when no cut is possible) whose concatenation is the text.
// Cuts go behind the last line break in reach, else behind the last sentence
// end (".", "!" or "?" and a space), else behind the last space, else at a
// UTF-8 character boundary; never inside a CR LF.
std::vector<std::string_view> SplitForTranslation(std::string_view text, std::size_t limit);

} // namespace tolkoran::service
