// Where the program finds its translation service.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolkoran {

// The setting TOLKORAN_SERVICE_HOST ("host" or "host:port", spaces around it
// ignored), or nothing when it is unset or blank: then the program relies on
// its own service at the default local address.
std::optional<std::string> ConfiguredServiceHost();

// The configured host, else the program's own service (SetOwnService),
// else the default local address with its port.
std::string ServiceHost();

// The program's own service: the loopback port it listens on and the
// secret it requires. A port of 0 forgets it.
void SetOwnService(std::uint16_t port, std::string secret);
std::uint16_t OwnServicePort();

// The Authorization field's value for a request to host:port: "Bearer"
// and the secret for the program's own service, nothing for any other
// (a host the user named in TOLKORAN_SERVICE_HOST never gets it).
std::optional<std::string> AuthorizationFor(std::string_view host, std::uint16_t port);

} // namespace tolkoran
