// HTTP and HTTPS exchanges with a remote translation server. HTTPS checks
// the server's certificate against the system's store (OpenSSL's default
// paths, so SSL_CERT_FILE and SSL_CERT_DIR apply) and its host name, and
// sends the name with SNI; a failed check is an error, never a reason to
// fall back to plain HTTP.
#pragma once

#include <boost/asio/ssl/context.hpp>
#include <boost/beast/http/verb.hpp>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolkoran::service {

// An "http://HOST[:PORT][/PATH]" or "https://..." address; HOST may be a
// bracketed IPv6 address, PATH a prefix in front of the server's own paths.
struct RemoteUrl {
    bool tls = false;
    std::string host;       // without brackets
    std::string port;       // "80" or "443" when the URL has none
    std::string hostHeader; // as the URL writes it, for the Host field
    std::string basePath;   // "" or "/path", without a trailing slash
    std::string text;       // the URL itself, for messages
};
std::optional<RemoteUrl> ParseRemoteUrl(std::string_view url, std::string& error);

struct RemoteOptions {
    RemoteUrl url;
    std::chrono::milliseconds connectTimeout{5000}; // name look-up, connection and TLS handshake
    std::chrono::milliseconds answerTimeout{30000}; // sending the request and the whole answer
    std::size_t maxAnswer = 64 * 1024 * 1024;
};

// One HTTP exchange. `status` is 0 when no answer arrived; `error` then says
// why and `timedOut` tells whether a time limit ran out.
struct HttpResult {
    int status = 0;
    std::string body;
    std::string error;
    bool timedOut = false;
};

// What a request carries besides its path.
struct HttpRequestBody {
    std::string contentType; // empty for a request without body
    std::string data;
};

// A client for one server; one connection per exchange. Safe to use from
// several threads at once.
class RemoteHttp {
public:
    explicit RemoteHttp(RemoteOptions options);

    HttpResult Exchange(boost::beast::http::verb method, std::string_view path,
                        const HttpRequestBody& body) const;

    const RemoteOptions& Options() const { return m_options; }

private:
    RemoteOptions m_options;
    std::shared_ptr<boost::asio::ssl::context> m_tls; // null for plain HTTP
};

} // namespace tolkoran::service
