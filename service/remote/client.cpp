/*
 * Carries one HTTP or HTTPS request to a server and reads the answer, on a connection made for
 * that exchange. Exchange builds the request and picks the stream; Run then chains look-up,
 * connection, handshake, write and read as callbacks on a private io_context and blocks until none
 * is left. A step that fails puts its reason into the shared HttpResult and starts no further
 * step, which leaves the status at 0. ParseRemoteUrl splits an address into the host, port and
 * path prefix that these steps use.
 */
#include "service/remote/client.h"

#include "protocol/ascii.h"
#include "protocol/port.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <cctype>

namespace tolkoran::service {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = net::ip::tcp;

namespace {

std::string Milliseconds(std::chrono::milliseconds ms) {
    return std::to_string(ms.count()) + " ms";
}

// The certificate check's own words when a handshake failed on it.
std::string HandshakeFailure(SSL* handle, const beast::error_code& ec) {
    // Asked before ec, whose text would not say what was wrong with the certificate. The result is
    // also X509_V_OK when no certificate was received, so failures such as a protocol mismatch
    // fall through to ec's message.
    const long verify = SSL_get_verify_result(handle);
    if (verify != X509_V_OK)
        return "did not show a certificate that can be trusted (" +
               std::string(X509_verify_cert_error_string(verify)) + ")";
    return "failed the TLS handshake (" + ec.message() + ")";
}

// Runs one exchange over a plain or a TLS stream; `handshake` is called
// between the connection and the request (a no-op for plain HTTP).
template <class Stream, class Handshake>
HttpResult Run(net::io_context& io, Stream& stream, const RemoteOptions& options,
               http::request<http::string_body>& request, Handshake handshake) {
    // The callbacks below hold references to these locals, to the stream and to the request. All
    // of them have to outlive io.run(), which returns once no callback is pending.
    tcp::resolver resolver(io);
    net::steady_timer resolveTimer(io);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // Replaces Beast's own limit for a response body, which is below the 64 MiB that maxAnswer has
    // by default.
    parser.body_limit(options.maxAnswer);

    HttpResult result;
    // For a timeout, what already names the limit, so the code's text is added to other errors
    // only: "did not accept a connection within 5000 ms" against "cannot be reached (Connection
    // refused)".
    const auto fail = [&](beast::error_code ec, const std::string& what) {
        result.timedOut = ec == beast::error::timeout;
        result.error = what + (result.timedOut ? "" : " (" + ec.message() + ")");
    };
    const auto readFailed = [&](beast::error_code ec) {
        if (ec == http::error::body_limit) {
            // Whole MiB, rounded down: 67108864 bytes show as 64, and 1.5 MiB would show as 1.
            result.error = "sent an answer larger than " +
                           std::to_string(options.maxAnswer / 1024 / 1024) + " MiB";
            return;
        }
        fail(ec, ec == beast::error::timeout
                     ? "did not answer within " + Milliseconds(options.answerTimeout)
                     : "did not send a complete answer");
    };
    const auto read = [&] {
        // The header on its own first: Boost 1.74 loses the body limit's
        // error on a Content-Length over the limit when the header is
        // parsed together with the start of the body.
        http::async_read_header(stream, buffer, parser, [&](beast::error_code ec, std::size_t) {
            if (ec)
                return readFailed(ec);
            http::async_read(stream, buffer, parser, [&](beast::error_code ec, std::size_t) {
                if (ec)
                    return readFailed(ec);
                // The status is set here, once the whole body is in. An answer that breaks off
                // midway leaves it at 0 with an error, so a status other than 0 means a complete
                // body.
                result.status = static_cast<int>(parser.get().result_int());
                result.body = std::move(parser.get().body());
            });
        });
    };
    // The limit set here replaces the one for the connection. The reads do not renew it, so a
    // server that sends a few bytes at a time cannot stretch it.
    const auto write = [&] {
        // One limit for sending the request and reading the whole answer.
        beast::get_lowest_layer(stream).expires_after(options.answerTimeout);
        http::async_write(stream, request, [&](beast::error_code ec, std::size_t) {
            if (ec)
                return fail(ec, ec == beast::error::timeout
                                    ? "did not take the request within " +
                                          Milliseconds(options.answerTimeout)
                                    : "did not take the request");
            read();
        });
    };
    // The stream's own time limit does not cover the resolver, so the look-up has a separate
    // timer. The flag tells a look-up cancelled by that timer from one that failed by itself,
    // since the handler would otherwise see just an aborted operation.
    bool resolveExpired = false;
    resolveTimer.expires_after(options.connectTimeout);
    resolveTimer.async_wait([&](beast::error_code ec) {
        // An error here means that the look-up finished first and cancelled the timer.
        if (!ec) {
            resolveExpired = true;
            resolver.cancel();
        }
    });
    resolver.async_resolve(
        options.url.host, options.url.port,
        [&](beast::error_code ec, const tcp::resolver::results_type& endpoints) {
            // Without this, io.run() would keep waiting for the timer even after the exchange is
            // done.
            resolveTimer.cancel();
            if (ec) {
                if (resolveExpired) {
                    result.timedOut = true;
                    result.error = "cannot be found within " + Milliseconds(options.connectTimeout);
                } else {
                    fail(ec, "cannot be found");
                }
                return;
            }
            // A new connectTimeout begins after the look-up has had its own. It stays in force
            // through a TLS handshake, until write sets the next limit: with 5000 ms, up to 10
            // seconds can pass before the request is sent.
            beast::get_lowest_layer(stream).expires_after(options.connectTimeout);
            beast::get_lowest_layer(stream).async_connect(
                endpoints, [&](beast::error_code ec, const tcp::endpoint&) {
                    if (ec)
                        return fail(ec, ec == beast::error::timeout
                                            ? "did not accept a connection within " +
                                                  Milliseconds(options.connectTimeout)
                                            : "cannot be reached");
                    // The request goes out when the handshake calls write. If it does not, the
                    // chain ends here with the reason in result.
                    handshake(result, write);
                });
        });
    io.run();
    beast::error_code ignored;
    // The socket may not be connected after a failed step, so an error here says nothing about the
    // exchange and is dropped.
    beast::get_lowest_layer(stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
    return result;
}

} // namespace

std::optional<RemoteUrl> ParseRemoteUrl(std::string_view url, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = "the server address \"" + std::string(url) + "\" " + why;
        return std::nullopt;
    };
    const std::string lower = AsciiLower(url.substr(0, 8));
    RemoteUrl parsed;
    std::string_view rest;
    if (lower.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else if (lower.rfind("https://", 0) == 0) {
        parsed.tls = true;
        rest = url.substr(8);
    } else {
        return fail("does not start with http:// or https:// (for example "
                    "http://127.0.0.1:2737)");
    }
    // Searched in the whole address. If "@" were let through, "user:pw@host" would be cut at its
    // colon and "user" taken for the host.
    if (url.find_first_of("?#@ ") != std::string_view::npos)
        return fail("may hold no query, fragment, user name or space");
    const std::string_view authority = rest.substr(0, rest.find('/'));
    std::string_view path = rest.substr(authority.size());
    // Exchange puts paths such as "/translate" right behind this prefix, so a slash left here
    // would be doubled.
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);

    std::string_view port;
    bool hasPort = false;
    // Brackets are handled first because an IPv6 address holds colons itself: "[::1]:5000" gives
    // the host "::1" and the port "5000".
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos)
            return fail("has a \"[\" without \"]\"");
        parsed.host = std::string(authority.substr(1, close - 1));
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':')
            return fail("has characters behind \"]\" that are no port");
        hasPort = !after.empty();
        port = hasPort ? after.substr(1) : after;
    } else {
        // Cuts at the first colon, so an IPv6 address has to come in brackets: a bare "::1" leaves
        // an empty host and is refused below.
        const auto colon = authority.find(':');
        parsed.host = std::string(authority.substr(0, colon));
        hasPort = colon != std::string_view::npos;
        port = hasPort ? authority.substr(colon + 1) : std::string_view();
    }
    if (parsed.host.empty())
        return fail("names no host");
    if (hasPort && port.empty())
        return fail("has an empty port");
    if (hasPort && !ParsePort(port))
        return fail("has a port that is no number from 1 to 65535");
    // The default is filled in here so that later code, SameServer included, finds a port in every
    // parsed address.
    parsed.port = hasPort ? std::string(port) : parsed.tls ? "443" : "80";
    // Keeps the brackets of an IPv6 address, which the Host field needs and parsed.host no longer
    // has.
    parsed.hostHeader = std::string(authority);
    parsed.basePath = std::string(path);
    parsed.text = std::string(url);
    return parsed;
}

RemoteHttp::RemoteHttp(RemoteOptions options) : m_options(std::move(options)) {
    if (m_options.url.tls) {
        m_tls = std::make_shared<ssl::context>(ssl::context::tls_client);
        m_tls->set_default_verify_paths();
        // OpenSSL clients do not insist on a valid certificate by default; without this line the
        // handshake would succeed with any.
        m_tls->set_verify_mode(ssl::verify_peer);
    }
}

HttpResult RemoteHttp::Exchange(http::verb method, std::string_view path,
                                const HttpRequestBody& body) const {
    // The number 11 is Beast's notation for HTTP/1.1.
    http::request<http::string_body> request{method, m_options.url.basePath + std::string(path),
                                             11};
    request.set(http::field::host, m_options.url.hostHeader);
    request.set(http::field::user_agent, "tolkoran-service");
    request.set(http::field::accept, "application/json");
    // The content type decides: without one, the request goes out with no body, even if data is
    // set.
    if (!body.contentType.empty()) {
        request.set(http::field::content_type, body.contentType);
        request.body() = body.data;
    }
    request.keep_alive(false);
    // Has to follow the body, because it sets Content-Length from it.
    request.prepare_payload();

    // Each call has its own io_context and stream, so exchanges on several threads share no more
    // than the options and the TLS context.
    net::io_context io;
    if (!m_tls) {
        beast::tcp_stream stream(io);
        return Run(io, stream, m_options, request, [](HttpResult&, const auto& write) { write(); });
    }
    beast::ssl_stream<beast::tcp_stream> stream(io, *m_tls);
    const std::string& host = m_options.url.host;
    beast::error_code ipError;
    const bool isAddress = (net::ip::make_address(host, ipError), !ipError);
    // OpenSSL checks the name (or address) in the certificate itself, so that
    // a mismatch is reported as such; SNI carries names only.
    X509_VERIFY_PARAM* param = SSL_get0_param(stream.native_handle());
    const bool named = isAddress ? X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1
                                 : X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0) == 1 &&
                                       SSL_set_tlsext_host_name(stream.native_handle(),
                                                                host.c_str()) == 1;
    // Without a name set, OpenSSL would check the certificate's chain but not whom it was issued
    // to, so no connection is made at all.
    if (!named)
        return {0, {}, "cannot be checked for TLS (" + host + ")", false};
    return Run(io, stream, m_options, request, [&](HttpResult& result, const auto& write) {
        // This handler runs after the enclosing lambda has returned, so write is copied into it.
        // The references inside that copy lead to Run's locals, which last until io.run() is done.
        stream.async_handshake(ssl::stream_base::client, [&, write](beast::error_code ec) {
            if (ec) {
                result.timedOut = ec == beast::error::timeout;
                result.error = result.timedOut ? "did not finish the TLS handshake within " +
                                                     Milliseconds(m_options.connectTimeout)
                                               : HandshakeFailure(stream.native_handle(), ec);
                return;
            }
            write();
        });
    });
}

} // namespace tolkoran::service
