// Repair of decoded text before it reaches an engine.
#pragma once

#include <string>
#include <string_view>

namespace tolkoran::service {

// Returns `text` as valid UTF-8: every byte that does not start a valid,
// shortest-form sequence becomes U+FFFD, and so do NUL, which the engine
// uses as its flush mark, and the 66 noncharacters (U+FDD0..U+FDEF and the
// last two of every plane), which fail its stages. Nothing else is changed.
std::string SanitizeText(std::string_view text);

// Whether `text` is valid, shortest-form UTF-8 (noncharacters included).
bool IsUtf8(std::string_view text);

// U+FDD0..U+FDEF, U+FFFE, U+FFFF, U+1FFFE, ... U+10FFFF.
bool IsNoncharacter(char32_t cp);

// Removes NUL and the noncharacters from a deformatted document, in
// place; other bytes, broken sequences included, stay.
void DropReserved(std::string& text);

} // namespace tolkoran::service
