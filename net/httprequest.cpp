#include "net/httprequest.h"

#include "net/fail.h"
#include "protocol/wire.h"

namespace tolkoran {

namespace {

bool HasFramingByte(std::string_view text, std::string_view forbidden) {
    return text.find_first_of(forbidden) != std::string_view::npos;
}

} // namespace

bool BuildRequest(RequestMethod method, std::string_view host, std::uint16_t port,
                  std::string_view uri, std::string& out, std::string* error) {
    using namespace std::string_view_literals;
    static constexpr std::string_view lineBreaking{" \r\n\0", 4};

    if (host.empty())
        return Fail(error, "no host name given for the request");
    if (HasFramingByte(host, lineBreaking) || host.find('/') != std::string_view::npos)
        return Fail(error, "the host name \"" + std::string(host) + "\" is not valid");

    std::string_view target = uri;
    std::string_view body;
    const bool post = method == RequestMethod::Post;
    if (post) {
        // The form data travels in the body.
        const TargetParts parts = SplitTarget(uri);
        target = parts.path;
        body = parts.query;
    }
    if (target.empty())
        return Fail(error, "the request address \"" + std::string(uri) + "\" has no path");
    if (HasFramingByte(target, lineBreaking))
        return Fail(error,
                    "the request path \"" + std::string(target) + "\" holds a space or line break");

    std::string request;
    request.reserve(target.size() + body.size() + host.size() + 128);
    switch (method) {
    case RequestMethod::Head:
        request += "HEAD "sv;
        break;
    case RequestMethod::Get:
        request += "GET "sv;
        break;
    case RequestMethod::Post:
        request += "POST "sv;
        break;
    }
    request += target;
    request += " HTTP/1.1\r\nHost: "sv;
    request += host;
    if (port != 80) {
        request += ':';
        request += std::to_string(port);
    }
    request += "\r\n"sv;
    if (post) {
        request += "Content-Length: "sv;
        request += std::to_string(body.size());
        request += "\r\nContent-Type: application/x-www-form-urlencoded\r\n"sv;
    }
    request += "\r\n"sv;
    request += body;
    out = std::move(request);
    return true;
}

} // namespace tolkoran
