// Port numbers as written in addresses and on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolkoran {

// The port a text of decimal digits names: 1..65535, or 0..65535 when
// `allowZero` (a listening port where 0 asks for any free one), in at most
// five digits. Nothing for an empty or longer text, a sign, blanks or any
// other character, or a number out of range.
std::optional<std::uint16_t> ParsePort(std::string_view text, bool allowZero = false);

} // namespace tolkoran
