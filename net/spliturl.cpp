#include "net/spliturl.h"

namespace tolkoran {

namespace {

bool fail(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
    return false;
}

} // namespace

bool SplitUrl(std::string_view url, UrlParts& out, std::string* error) {
    constexpr std::size_t schemeLength = 7; // "http://"
    if (url.size() <= schemeLength)
        return fail(error, "the address \"" + std::string(url) + "\" holds no host name");

    std::string_view rest = url.substr(schemeLength);
    const std::size_t slash = rest.find('/');
    std::string_view host = rest.substr(0, slash);
    std::string_view uri = slash == std::string_view::npos ? "/" : rest.substr(slash);

    std::uint16_t port = 80;
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
        std::string_view digits = host.substr(colon + 1);
        host = host.substr(0, colon);
        unsigned long value = 0;
        bool valid = !digits.empty() && digits.size() <= 5;
        for (char c : digits) {
            if (c < '0' || c > '9') {
                valid = false;
                break;
            }
            value = value * 10 + static_cast<unsigned long>(c - '0');
        }
        if (!valid || value == 0 || value > 65535)
            return fail(error, "the address \"" + std::string(url) + "\" has an invalid port \"" +
                                   std::string(digits) + "\"");
        port = static_cast<std::uint16_t>(value);
    }
    if (host.empty())
        return fail(error, "the address \"" + std::string(url) + "\" holds no host name");

    out.host = std::string(host);
    out.uri = std::string(uri);
    out.port = port;
    return true;
}

} // namespace tolkoran
