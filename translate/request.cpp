#include "translate/request.h"

#include "protocol/ascii.h"
#include "protocol/wire.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tolkoran {

std::string BuildRequestAddress(std::string_view host, std::string_view pairCode,
                                std::string_view encodedText) {
    return "http://" + std::string(host) + TranslateTarget(pairCode, encodedText);
}

int TimeLimitMs(std::string_view setting, int defaultMs) {
    setting = TrimAscii(setting);
    if (setting.empty())
        return defaultMs;
    // from_chars, unlike strtod, reads "2.5" the same in every locale.
    double seconds = 0;
    const auto [end, error] =
        std::from_chars(setting.data(), setting.data() + setting.size(), seconds);
    if (error != std::errc() || end != setting.data() + setting.size())
        return defaultMs;
    // At most a day: a larger value is surely a slip, and it must fit an int.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > 86400)
        return defaultMs;
    return std::max(1, static_cast<int>(std::lround(seconds * 1000)));
}

} // namespace tolkoran
