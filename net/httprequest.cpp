/*
 * Builds a complete HTTP/1.1 request, head and body, as one string. Both BuildRequest overloads
 * pass their strings through the checks first, because Head copies its arguments into the header
 * lines unescaped. Head then writes everything up to the blank line, and the body is appended
 * last. `out` is assigned only on success, so a refused request leaves it unchanged.
 */
#include "net/httprequest.h"

#include "net/fail.h"
#include "protocol/wire.h"

namespace tolkoran {

namespace {

bool HasFramingByte(std::string_view text, std::string_view forbidden) {
    return text.find_first_of(forbidden) != std::string_view::npos;
}

// The explicit length keeps the NUL in the set; without it the view would end before that byte.
constexpr std::string_view kLineBreaking{" \r\n\0", 4};

// `target` is what gets checked and sent; `uri` serves only the message about a missing path.
bool CheckTarget(std::string_view host, std::string_view uri, std::string_view target,
                 std::string* error) {
    if (host.empty())
        return Fail(error, "no host name given for the request");
    if (HasFramingByte(host, kLineBreaking) || host.find('/') != std::string_view::npos)
        return Fail(error, "the host name \"" + std::string(host) + "\" is not valid");
    if (target.empty())
        return Fail(error, "the request address \"" + std::string(uri) + "\" has no path");
    if (HasFramingByte(target, kLineBreaking))
        return Fail(error,
                    "the request path \"" + std::string(target) + "\" holds a space or line break");
    return true;
}

// The request line, the Host line and, for a body, its length and type.
std::string Head(std::string_view method, std::string_view host, std::uint16_t port,
                 std::string_view target, const std::string_view* contentType,
                 std::size_t bodySize, std::string_view authorization) {
    using namespace std::string_view_literals;
    std::string request;
    // Counts the body too, so that the caller's append seldom has to reallocate.
    request.reserve(target.size() + bodySize + host.size() + 128);
    request += method;
    request += ' ';
    request += target;
    request += " HTTP/1.1\r\nHost: "sv;
    request += host;
    // 80 is the default port of HTTP and is left out; port 8080 gives "Host: name:8080".
    if (port != 80) {
        request += ':';
        request += std::to_string(port);
    }
    request += "\r\n"sv;
    if (!authorization.empty()) {
        request += "Authorization: "sv;
        request += authorization;
        request += "\r\n"sv;
    }
    // A null pointer means a request without a body. An empty POST body still gets
    // "Content-Length: 0".
    if (contentType) {
        request += "Content-Length: "sv;
        request += std::to_string(bodySize);
        request += "\r\nContent-Type: "sv;
        request += *contentType;
        request += "\r\n"sv;
    }
    request += "\r\n"sv;
    return request;
}

// Spaces are allowed here, since a scheme and its credentials are separated by one. An empty value
// passes, and Head then leaves the line out.
bool CheckAuthorization(std::string_view authorization, std::string* error) {
    if (HasFramingByte(authorization, std::string_view("\r\n\0", 3)))
        return Fail(error, "the request's credentials hold a line break");
    return true;
}

} // namespace

bool BuildRequest(RequestMethod method, std::string_view host, std::uint16_t port,
                  std::string_view uri, std::string& out, std::string* error,
                  std::string_view authorization) {
    std::string_view target = uri;
    std::string_view body;
    const bool post = method == RequestMethod::Post;
    // For "/t?a=1" the request line carries "/t" and the body "a=1"; GET and HEAD keep the whole
    // address in the request line.
    if (post) {
        // The form data travels in the body.
        const TargetParts parts = SplitTarget(uri);
        target = parts.path;
        body = parts.query;
    }
    if (!CheckTarget(host, uri, target, error) || !CheckAuthorization(authorization, error))
        return false;
    static constexpr std::string_view kForm = "application/x-www-form-urlencoded";
    const std::string_view name = method == RequestMethod::Head  ? "HEAD"
                                  : method == RequestMethod::Get ? "GET"
                                                                 : "POST";
    std::string request = Head(name, host, port, target, post ? &kForm : nullptr, body.size(),
                                   authorization);
    request += body;
    out = std::move(request);
    return true;
}

// Always a POST. The address is sent whole, query included, because the body comes from the
// caller. The body may hold any bytes, as Content-Length marks its end.
bool BuildRequest(std::string_view host, std::uint16_t port, std::string_view uri,
                  std::string_view contentType, std::string_view body, std::string& out,
                  std::string* error, std::string_view authorization) {
    if (!CheckTarget(host, uri, uri, error) || !CheckAuthorization(authorization, error))
        return false;
    // Spaces may occur, as in "text/plain; charset=utf-8", but a line break would start another
    // header line.
    if (contentType.empty() || HasFramingByte(contentType, std::string_view("\r\n\0", 3)))
        return Fail(error, "the content type \"" + std::string(contentType) + "\" is not valid");
    std::string request = Head("POST", host, port, uri, &contentType, body.size(), authorization);
    request += body;
    out = std::move(request);
    return true;
}

} // namespace tolkoran
