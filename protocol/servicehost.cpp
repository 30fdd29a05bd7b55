/*
 * Decides which address the program contacts and whether its secret goes along. The environment
 * setting comes before the port stored by SetOwnService, and that before the default port.
 * AuthorizationFor follows the same order, so a configured host rules out the secret.
 */
#include "protocol/servicehost.h"

#include "protocol/ascii.h"
#include "protocol/pairs.h"

#include <cstdlib>
#include <string_view>

namespace tolkoran {

std::optional<std::string> ConfiguredServiceHost() {
    const char* value = std::getenv("TOLKORAN_SERVICE_HOST");
    if (!value)
        return std::nullopt;
    const std::string_view text = TrimAscii(value, " \t\r\n");
    if (text.empty())
        return std::nullopt;
    return std::string(text);
}

namespace {
// Set and read on the program's main thread only.
std::uint16_t g_ownPort = 0;
std::string g_ownSecret;
} // namespace

std::string ServiceHost() {
    if (auto configured = ConfiguredServiceHost())
        return *std::move(configured);
    return std::string(kDefaultServiceAddress) + ":" +
           std::to_string(g_ownPort ? g_ownPort : kDefaultServicePort);
}

void SetOwnService(std::uint16_t port, std::string secret) {
    g_ownPort = port;
    // Forgetting the port drops the secret with it.
    g_ownSecret = port ? std::move(secret) : std::string();
}

std::uint16_t OwnServicePort() {
    return g_ownPort;
}

std::optional<std::string> AuthorizationFor(std::string_view host, std::uint16_t port) {
    // The host is compared as text: "localhost" gets no secret, even with the right port.
    if (ConfiguredServiceHost() || g_ownPort == 0 || g_ownSecret.empty() ||
        host != kDefaultServiceAddress || port != g_ownPort)
        return std::nullopt;
    return "Bearer " + g_ownSecret;
}

} // namespace tolkoran
