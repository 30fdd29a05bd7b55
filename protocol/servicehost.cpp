#include "protocol/servicehost.h"

#include "protocol/pairs.h"

#include <cstdlib>
#include <string_view>

namespace tolkoran {

std::optional<std::string> ConfiguredServiceHost() {
    const char* value = std::getenv("TOLKORAN_SERVICE_HOST");
    if (!value)
        return std::nullopt;
    std::string_view text(value);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    return std::string(text);
}

std::string ServiceHost() {
    if (auto configured = ConfiguredServiceHost())
        return *std::move(configured);
    return std::string(kDefaultServiceAddress) + ":" + std::to_string(kDefaultServicePort);
}

} // namespace tolkoran
