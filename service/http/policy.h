// Who may use the service, checked on every request before its endpoint:
// the Host it is addressed to, the secret, and whether a web page of
// another site sent it; and how a request's target and framing are read.
#pragma once

#include "service/http/reply.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolkoran::service {

// Whether `text` is `secret`, in a time that does not depend on where they
// differ.
bool SecretMatches(std::string_view text, std::string_view secret);

// The cookie that authorises the browser form of the service on `port`.
std::string FormCookieName(unsigned short port);

// Why a request does not carry `secret`, or nothing when it does: in its
// Authorization field ("Bearer SECRET") or its cookie FormCookieName(port).
std::optional<std::string> UnauthorisedReason(std::optional<std::string_view> authorization,
                                              std::optional<std::string_view> cookies,
                                              std::string_view secret, unsigned short port);

// The proof of the secret for a challenge: hex HMAC-SHA256 of the challenge
// keyed with the secret.
std::string SecretProof(std::string_view secret, std::string_view challenge);

// Whether a request's Host header names this service: its own address or a
// loopback name ("localhost", "127.0.0.1", "[::1]"), with its port (which
// may be left out only when it is 80). Anything else may be a web page that
// reached the service under its own name (DNS rebinding) and must not use
// the service and its API keys.
bool IsOwnHost(std::string_view host, std::string_view ownAddress, unsigned short port);

// Why a request to an endpoint that translates may come from a web page of
// another site, or nothing when it may not: an Origin field (nullopt when
// absent) other than "http://" and a name IsOwnHost accepts, a
// Sec-Fetch-Site of "cross-site" or "same-site", or a POST whose body is not
// form data (a page may post text/plain, or no type, without asking). The
// program's own request has no Origin and posts form data.
std::optional<std::string> CrossSiteReason(std::optional<std::string_view> origin,
                                           std::optional<std::string_view> fetchSite,
                                           std::optional<std::string_view> postContentType,
                                           std::string_view ownAddress, unsigned short port);

// Where a connection is: the address the service listens on (which may be
// all of them), the one this connection came to (known once it is
// accepted) and the port.
struct Place {
    std::string ownAddress;
    std::string localAddress;
    unsigned short port = 0;
};

// Where a connection accepted on `ownAddress` is. Listening on all
// addresses, the one this connection came to names the service as well;
// elsewhere it is the service's own.
Place PlaceOf(const std::string& ownAddress, unsigned short port,
              const boost::asio::ip::tcp::socket& socket);

// A request's target in absolute form ("http://host:port/path?query") as
// its authority and the path with the query; in origin form, as it is.
struct Target {
    std::optional<std::string_view> authority;
    std::string_view pathAndQuery;
};
Target SplitAbsolute(std::string_view target);

// The path of a request's target, in origin or absolute form.
std::string_view PathOf(boost::beast::string_view target);

// Beast's request parser with a limit on each field and an error, not an
// exception, for a field over it: Boost 1.74's header container throws
// std::length_error for a field of 64 KiB or more, out of the read and of
// the session.
class RequestParser : public boost::beast::http::request_parser<boost::beast::http::string_body> {
public:
    explicit RequestParser(std::size_t maxField) : m_maxField(maxField) {}

private:
    void on_field_impl(boost::beast::http::field name, boost::beast::string_view nameString,
                       boost::beast::string_view value, boost::beast::error_code& ec) override {
        if (nameString.size() > m_maxField || value.size() > m_maxField) {
            ec = boost::beast::http::error::header_limit;
            return;
        }
        get().insert(name, nameString, value);
    }

    std::size_t m_maxField;
};

// The status and reason for a request that cannot be read (`ec`, from
// reading it to `path` with these limits), or nothing for a time-out or a
// connection closed or reset by the client.
std::optional<std::pair<int, std::string>> ReadFault(const boost::beast::error_code& ec,
                                                     std::size_t maxHeader, std::size_t maxField,
                                                     std::size_t maxBody, std::string_view path);

// Why a request's Transfer-Encoding cannot be read, with the status, or
// nothing.
std::optional<std::pair<int, std::string>> TransferEncodingFault(std::string_view value);

// The refusal of a request whose Host header (or the authority of an
// absolute target, which takes its place) is not the service's own name.
std::optional<Reply> CheckHost(const HttpRequest& request, std::optional<std::string_view> authority,
                               const Place& place, bool keepAlive);

// With a secret, the answer to a request that does not carry it (403), or
// to the form's address "/?key=SECRET", which sets the cookie that carries
// it and sends the browser on to "/", so that the key does not stay in the
// address bar. Nothing for a request that carries it; the proof of the
// secret it asks for is added to `fields`.
std::optional<Reply> CheckSecret(const HttpRequest& request, std::string_view path,
                                 std::string_view query, std::string_view secret,
                                 unsigned short port, bool keepAlive,
                                 std::vector<std::pair<std::string, std::string>>& fields);

// Why the request may come from a page of another site, if it may.
std::optional<std::string> CrossSite(const HttpRequest& request, const Place& place);

} // namespace tolkoran::service
