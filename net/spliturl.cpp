/*
 * Cuts the address into views on the caller's buffer, checks length, port and host in that order,
 * and copies the parts into `out` only once every check has passed.
 */
#include "net/spliturl.h"

#include "net/fail.h"
#include "protocol/port.h"

#include <optional>

namespace tolkoran {

bool SplitUrl(std::string_view url, UrlParts& out, std::string* error) {
    constexpr std::size_t schemeLength = 7; // "http://"
    if (url.size() <= schemeLength)
        return Fail(error, "the address \"" + std::string(url) + "\" holds no host name");

    std::string_view rest = url.substr(schemeLength);
    const std::size_t slash = rest.find('/');
    std::string_view host = rest.substr(0, slash);
    std::string_view uri = slash == std::string_view::npos ? "/" : rest.substr(slash);

    std::uint16_t port = 80;
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view digits = host.substr(colon + 1);
        host = host.substr(0, colon);
        const std::optional<std::uint16_t> parsed = ParsePort(digits);
        if (!parsed)
            return Fail(error, "the address \"" + std::string(url) + "\" has an invalid port \"" +
                                   std::string(digits) + "\"");
        port = *parsed;
    }
    if (host.empty())
        return Fail(error, "the address \"" + std::string(url) + "\" holds no host name");

    out.host = std::string(host);
    out.uri = std::string(uri);
    out.port = port;
    return true;
}

} // namespace tolkoran
