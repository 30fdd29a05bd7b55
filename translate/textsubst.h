// Text substitution on the way out (query encoding) and on the way back
// (result decoding). Texts are 8-bit byte strings; matching is byte for
// byte and case-sensitive.
#pragma once

#include <string>
#include <string_view>

namespace tolkoran {

// Replaces every occurrence of `pattern`, leftmost first and without
// overlap; an inserted replacement is never searched again. An empty
// pattern, or a pattern equal to its replacement, leaves the text as it is.
// Linear in the length of the text.
std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement);

struct SubstRow {
    std::string_view from;
    std::string_view to;
};

// Query table: "%" first, so that the escapes added by later rows and any
// "%" of the user's own reach the service as typed; "+" so that it is not
// read as a space.
extern const SubstRow kEncodeRows[5];
// Result table: line-break tags first, "&amp;" last, so that every
// reference is decoded exactly once.
extern const SubstRow kDecodeRows[8];

std::string EncodeText(std::string_view text);
std::string DecodeText(std::string_view text);

} // namespace tolkoran
