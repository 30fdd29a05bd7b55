/*
 * Turns decimal digits into a port number and refuses everything else.
 */
#include "protocol/port.h"

namespace tolkoran {

std::optional<std::uint16_t> ParsePort(std::string_view text, bool allowZero) {
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    unsigned long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned long>(c - '0');
        // Checked before the narrowing cast, which would wrap 65536 to 0. Leading zeros are
        // accepted: "00080" is 80.
        if (value > 65535)
            return std::nullopt;
    }
    if (value == 0 && !allowZero)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace tolkoran
