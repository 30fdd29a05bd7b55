// Where the program finds its translation service.
#pragma once

#include <optional>
#include <string>

namespace tolkoran {

// The setting TOLKORAN_SERVICE_HOST ("host" or "host:port", spaces around it
// ignored), or nothing when it is unset or blank: then the program relies on
// its own service at the default local address.
std::optional<std::string> ConfiguredServiceHost();

// The configured host, else the default local address with its port.
std::string ServiceHost();

} // namespace tolkoran
