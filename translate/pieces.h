// Cutting a long text into pieces one request each can carry.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tolkoran {

// Consecutive pieces of at most `maxBytes` bytes whose concatenation is the
// text, so that the joined translations of the pieces are the translation
// of each piece in order. A cut goes behind the last paragraph end (an empty
// line) in reach, else behind the last line break, else behind the last
// sentence end (".", "!" or "?" and a space, or a CJK full stop), else
// behind the last space, else at a UTF-8 character boundary; never between
// CR and LF. `maxBytes` below 4 is taken as 4, the longest character.
std::vector<std::string_view> CutIntoPieces(std::string_view text, std::size_t maxBytes);

} // namespace tolkoran
