#include "service/http/server.h"

#include "protocol/servicefile.h"
#include "protocol/wire.h"
#include "service/http/page.h"
#include "service/utf8.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <utility>

namespace tolkoran::service {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

std::string FieldText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string field;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e || byte == '%') {
            field += '%';
            field += kHex[byte >> 4];
            field += kHex[byte & 15];
        } else {
            field += c;
        }
    }
    return field;
}

TranslateRequest ReadTranslateRequest(std::string_view formData) {
    TranslateRequest request;
    const Form form = ParseForm(formData);
    if (!form.Ok()) {
        request.status = 400;
        request.error = "The request is malformed: " + form.error + ".";
        return request;
    }
    const auto langPair = form.Get(kKeyLangPair);
    const auto text = form.Get(kKeyText);
    if (!langPair || !text) {
        request.status = 400;
        request.error = "The request lacks the \"" +
                        std::string(!langPair ? kKeyLangPair : kKeyText) +
                        "\" key; it needs both \"langpair\" and \"text\".";
        return request;
    }
    request.langPair = *langPair;
    request.text = SanitizeText(*text);
    return request;
}

bool IsOwnHost(std::string_view host, std::string_view ownAddress, unsigned short port) {
    std::string lower(host);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string suffix = ":" + std::to_string(port);
    std::string_view name = lower;
    if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
        name.remove_suffix(suffix.size());
    else if (port != 80)
        return false;
    if (name == "localhost" || name == "127.0.0.1" || name == "[::1]")
        return true;
    if (ownAddress.find(':') != std::string_view::npos) // IPv6, written in brackets
        return name.size() == ownAddress.size() + 2 && name.front() == '[' &&
               name.back() == ']' && name.substr(1, ownAddress.size()) == ownAddress;
    return !ownAddress.empty() && name == ownAddress;
}

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

} // namespace

std::optional<std::string> CrossSiteReason(std::optional<std::string_view> origin,
                                           std::optional<std::string_view> fetchSite,
                                           std::optional<std::string_view> postContentType,
                                           std::string_view ownAddress, unsigned short port) {
    if (origin) {
        const std::string value = Lower(Trim(*origin));
        constexpr std::string_view scheme = "http://";
        if (value.compare(0, scheme.size(), scheme) != 0 ||
            !IsOwnHost(std::string_view(value).substr(scheme.size()), ownAddress, port))
            return "This service translates only for the Tolkoran program and its own form; "
                   "a page from \"" +
                   std::string(Trim(*origin)) + "\" may not use it.";
    }
    if (fetchSite) {
        const std::string value = Lower(Trim(*fetchSite));
        if (value == "cross-site" || value == "same-site")
            return "This service translates only for the Tolkoran program and its own form, "
                   "not for a page of another site (Sec-Fetch-Site: " +
                   value + ").";
    }
    if (postContentType) {
        const std::string type = Lower(Trim(postContentType->substr(0, postContentType->find(';'))));
        if (type != "application/x-www-form-urlencoded" && type != "multipart/form-data")
            return "A translation is posted as form data (Content-Type "
                   "application/x-www-form-urlencoded), not as \"" +
                   std::string(Trim(*postContentType)) + "\".";
    }
    return std::nullopt;
}

bool SecretMatches(std::string_view text, std::string_view secret) {
    // The length of a secret is no secret; its digits are compared by
    // OpenSSL's constant-time comparison.
    return !secret.empty() && text.size() == secret.size() &&
           CRYPTO_memcmp(text.data(), secret.data(), secret.size()) == 0;
}

std::string FormCookieName(unsigned short port) {
    // A browser sends a cookie of 127.0.0.1 to every port there: the port
    // in the name keeps two services of the user apart.
    return "tolkoran-" + std::to_string(port);
}

std::optional<std::string> UnauthorisedReason(std::optional<std::string_view> authorization,
                                              std::optional<std::string_view> cookies,
                                              std::string_view secret, unsigned short port) {
    const std::string refusal =
        "This service answers only the Tolkoran program that started it and the browser form "
        "opened through the address in its user's runtime folder; ";
    bool offered = false;
    if (authorization) {
        const std::string_view value = Trim(*authorization);
        constexpr std::string_view bearer = "bearer ";
        if (value.size() > bearer.size() && Lower(value.substr(0, bearer.size())) == bearer) {
            offered = true;
            if (SecretMatches(Trim(value.substr(bearer.size())), secret))
                return std::nullopt;
        }
    }
    if (cookies) {
        const std::string name = FormCookieName(port) + "=";
        std::string_view rest = *cookies;
        while (!rest.empty()) {
            const auto end = std::min(rest.find(';'), rest.size());
            const std::string_view cookie = Trim(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (cookie.substr(0, std::min(cookie.size(), name.size())) != name)
                continue;
            offered = true;
            if (SecretMatches(cookie.substr(name.size()), secret))
                return std::nullopt;
        }
    }
    return refusal + (offered ? "the request's key is not this service's." : "the request carries no key.");
}

std::string SecretProof(std::string_view secret, std::string_view challenge) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
              reinterpret_cast<const unsigned char*>(challenge.data()), challenge.size(), digest,
              &size))
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

namespace {

// Beast's request parser with a limit on each field and an error, not an
// exception, for a field over it: Boost 1.74's header container throws
// std::length_error for a field of 64 KiB or more, out of the read and of
// the session.
class RequestParser : public http::request_parser<http::string_body> {
public:
    explicit RequestParser(std::size_t maxField) : m_maxField(maxField) {}

private:
    void on_field_impl(http::field name, beast::string_view nameString, beast::string_view value,
                       beast::error_code& ec) override {
        if (nameString.size() > m_maxField || value.size() > m_maxField) {
            ec = http::error::header_limit;
            return;
        }
        get().insert(name, nameString, value);
    }

    std::size_t m_maxField;
};

// What a connection is doing, for eviction and for the service's end.
enum class Phase { Waiting, Reading, Translating, Writing, Lingering, Closed };

// Bytes of pipelined requests read while a request is translated, at most.
constexpr std::size_t kWatchLimit = 64 * 1024;

// A request's target in absolute form ("http://host:port/path?query") as
// its authority and the path with the query; in origin form, as it is.
struct Target {
    std::optional<std::string_view> authority;
    std::string_view pathAndQuery;
};
Target SplitAbsolute(std::string_view target) {
    constexpr std::string_view scheme = "http://";
    if (target.size() < scheme.size() || Lower(target.substr(0, scheme.size())) != scheme)
        return {std::nullopt, target};
    target.remove_prefix(scheme.size());
    const std::size_t end = target.find_first_of("/?");
    if (end == std::string_view::npos)
        return {target, "/"};
    return {target.substr(0, end), target.substr(end)};
}

// Why a request's Transfer-Encoding cannot be read, or nothing: a body is
// framed by "chunked" alone, which must be the last coding (anything after
// it would leave the body's end to the connection's, RFC 9112 6.3).
std::optional<std::pair<int, std::string>> TransferEncodingFault(std::string_view value) {
    std::vector<std::string> codings;
    std::size_t start = 0;
    while (start <= value.size()) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const std::string coding = Lower(Trim(value.substr(start, comma - start)));
        if (!coding.empty())
            codings.push_back(coding);
        start = comma + 1;
    }
    if (codings.empty() || codings.back() != "chunked")
        return std::make_pair(400, "The request's Transfer-Encoding \"" + std::string(value) +
                                       "\" does not end in \"chunked\", so its body has no end.");
    if (codings.size() > 1)
        return std::make_pair(501, "The service reads bodies sent with Transfer-Encoding "
                                   "\"chunked\" only, not \"" +
                                       std::string(value) + "\".");
    return std::nullopt;
}

} // namespace

class Server::Session : public std::enable_shared_from_this<Server::Session> {
public:
    Session(Server& server, tcp::socket socket)
        : m_server(server), m_stream(std::move(socket)),
          // What waits unparsed: a header, pipelined requests, a chunk's
          // size line or the trailer; never a body, which goes straight on.
          m_buffer(server.m_options.maxHeader + kWatchLimit + 8192) {
        ++m_server.m_connections;
    }
    ~Session() {
        {
            std::lock_guard<std::mutex> lock(m_server.m_registryMutex);
            UnlistLocked();
            if (m_registered)
                m_server.m_sessions.erase(m_self);
        }
        --m_server.m_connections;
    }

    void Start() {
        {
            std::lock_guard<std::mutex> lock(m_server.m_registryMutex);
            m_self = m_server.m_sessions.insert(m_server.m_sessions.end(), weak_from_this());
            m_registered = true;
        }
        net::dispatch(m_stream.get_executor(), [self = shared_from_this()] {
            self->List(&Server::m_waiting);
            self->ReadHeader();
        });
    }

    // Closes the connection if it still waits for or sends a request (it
    // was chosen to make room for a new one).
    void Evict() {
        net::dispatch(m_stream.get_executor(), [self = shared_from_this()] {
            if (self->m_phase == Phase::Waiting || self->m_phase == Phase::Reading ||
                self->m_phase == Phase::Lingering)
                self->Close();
        });
    }

    // The service ends: a connection waiting or sending a request is
    // closed; a translation under way is cancelled and answered 503 at
    // once, not after a format handler's or stage's run.
    void Stop() {
        net::dispatch(m_stream.get_executor(), [self = shared_from_this()] {
            if (self->m_cancel)
                self->m_cancel->Cancel();
            if (self->m_phase == Phase::Waiting || self->m_phase == Phase::Reading ||
                self->m_phase == Phase::Lingering)
                self->Close();
            if (self->m_phase == Phase::Translating && !self->m_gone) {
                self->m_cancel.reset();
                self->SendPage(503, "The translation service is stopping.", false);
            }
        });
    }

private:
    using Response = http::response<http::string_body>;

    // Puts the session at the end of one of the server's eviction lists.
    void List(SessionList Server::*list) {
        std::lock_guard<std::mutex> lock(m_server.m_registryMutex);
        UnlistLocked();
        m_list = list;
        m_listed = (m_server.*list).insert((m_server.*list).end(), weak_from_this());
    }
    void Unlist() {
        std::lock_guard<std::mutex> lock(m_server.m_registryMutex);
        UnlistLocked();
    }

public:
    // Needs the registry's lock.
    void UnlistLocked() {
        if (m_list) {
            (m_server.*m_list).erase(m_listed);
            m_list = nullptr;
        }
    }

private:
    // The next request on a kept-alive connection: its first byte may take
    // the idle time, the rest of its header the header time.
    void ReadNext() {
        if (m_server.m_stopping.load())
            return Close();
        if (m_buffer.size() > 0) {
            List(&Server::m_waiting);
            return ReadHeader();
        }
        List(&Server::m_idle);
        m_phase = Phase::Waiting;
        m_stream.expires_after(m_server.m_options.idleTimeout);
        m_stream.async_read_some(
            m_buffer.prepare(2048),
            [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                if (ec)
                    return self->Close();
                self->m_buffer.commit(n);
                self->List(&Server::m_waiting);
                self->ReadHeader();
            });
    }

    void ReadHeader() {
        m_phase = Phase::Waiting;
        m_parser.emplace(m_server.m_options.maxField);
        m_parser->header_limit(static_cast<std::uint32_t>(m_server.m_options.maxHeader));
        // The route is known only with the header, and Beast compares a
        // Content-Length with the limit as the header ends: the larger
        // limit here, the route's own in OnHeader.
        m_parser->body_limit(std::max(m_server.m_options.maxBody, kMaxDocumentRequest));
        m_stream.expires_after(m_server.m_options.headerTimeout);
        http::async_read_header(
            m_stream, m_buffer, *m_parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec) {
        Unlist();
        if (ec)
            return OnReadError(ec);
        m_phase = Phase::Reading;
        m_version = m_parser->get().version();
        const auto& req = m_parser->get();
        if (req.count(http::field::host) > 1)
            return SendPage(400, "The request has more than one Host header.", false);
        if (const auto te = req.find(http::field::transfer_encoding); te != req.end())
            if (const auto fault = TransferEncodingFault(
                    std::string_view(te->value().data(), te->value().size())))
                return SendPage(fault->first, fault->second, false);
        if (!IsDocumentRequest()) {
            if (m_parser->content_length().value_or(0) > m_server.m_options.maxBody)
                return OnReadError(http::error::body_limit);
            m_parser->body_limit(m_server.m_options.maxBody);
        } else {
            m_parser->body_limit(kMaxDocumentRequest);
        }
        const auto expect = req.find(http::field::expect);
        if (expect != req.end() && !m_parser->is_done() && m_version >= 11 &&
            Lower(Trim(std::string_view(expect->value().data(), expect->value().size()))) ==
                "100-continue") {
            // The client waits for this before it sends the body.
            auto interim = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
            m_stream.expires_after(m_server.m_options.writeTimeout);
            return http::async_write(m_stream, *interim,
                                     [self = shared_from_this(), interim](beast::error_code ec, std::size_t) {
                                         if (ec)
                                             return self->Close();
                                         self->ReadBody();
                                     });
        }
        ReadBody();
    }

    // The body, read piece by piece: one that sends nothing for the idle
    // time is closed, and so is one that takes longer than the body time
    // in all. Meanwhile the connection may be closed to make room for a new
    // one, like one still sending its header.
    void ReadBody() {
        m_bodyDeadline = std::chrono::steady_clock::now() + m_server.m_options.bodyTimeout;
        List(&Server::m_waiting);
        ReadBodyPiece();
    }

    void ReadBodyPiece() {
        if (m_parser->is_done()) { // no body, or all of it came with the header
            Unlist();
            return OnRead({});
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            m_bodyDeadline - std::chrono::steady_clock::now());
        m_stream.expires_after(std::max(std::chrono::milliseconds(1),
                                        std::min(left, m_server.m_options.bodyIdleTimeout)));
        http::async_read_some(m_stream, m_buffer, *m_parser,
                              [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                  if (!ec && !self->m_parser->is_done())
                                      return self->ReadBodyPiece();
                                  self->Unlist();
                                  self->OnRead(ec);
                              });
    }

    void OnReadError(beast::error_code ec) {
        if (m_phase == Phase::Closed)
            return;
        m_version = 11;
        if (ec == http::error::header_limit)
            return SendPage(431,
                            "The request's header is too large: at most " +
                                std::to_string(m_server.m_options.maxHeader / 1024) +
                                " KiB in all and " +
                                std::to_string(m_server.m_options.maxField / 1024) +
                                " KiB a field.",
                            false);
        if (ec == http::error::body_limit && IsDocumentRequest())
            return SendPage(413, DocumentTooLargeMessage(), false);
        if (ec == http::error::body_limit)
            return SendPage(413, TooLargeMessage(m_server.m_options.maxBody), false);
        if (ec == http::error::buffer_overflow)
            return SendPage(400, "The request's chunk extensions or trailer fields are too long.",
                            false);
        if (ec.category() == beast::error_code(http::error::bad_target).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message)
            return SendPage(400, "The HTTP request cannot be read: " + ec.message() + ".", false);
        // Time-outs, and connections closed or reset by the client.
        Close();
    }

    // Whatever serving a request throws is answered, and the connection
    // closed: nothing is left half done and unanswered.
    void OnRead(beast::error_code ec) {
        try {
            Serve(ec);
        } catch (const std::exception& e) {
            Failed(e);
        }
    }

    void Failed(const std::exception& e) {
        if (m_phase == Phase::Writing || m_phase == Phase::Closed)
            return Close();
        m_cancel.reset();
        try {
            SendPage(500, std::string("The request could not be served: ") + e.what() + ".", false);
        } catch (const std::exception&) {
            Close();
        }
    }

    void Serve(beast::error_code ec) {
        if (ec)
            return OnReadError(ec);
        const auto& req = m_parser->get();
        m_keepAlive = req.keep_alive();
        m_version = req.version();
        const Target target = SplitAbsolute(std::string_view(req.target().data(), req.target().size()));
        const auto [path, query] = SplitTarget(target.pathAndQuery);
        if (!HostAllowed(req, target.authority))
            return;
        if (!m_server.m_options.secret.empty() && !Authorised(req, path, query))
            return;
        m_routes = m_server.m_translator.Routes();
        if (path == "/") {
            if (req.method() != http::verb::get)
                return SendPage(405, "The form is fetched with GET.", m_keepAlive);
            return Send(200, RenderFormPage({{}, {}, m_routes.get()}), m_keepAlive);
        }
        if (path == "/pairs") {
            if (req.method() != http::verb::get)
                return SendPage(405, "The pair list is fetched with GET.", m_keepAlive);
            // Why the configuration file could not be used goes in a field
            // of its own: the body stays the array clients read.
            return Send(200, m_server.m_translator.RoutesJson(), m_keepAlive,
                        "application/json; charset=utf-8", {},
                        m_server.m_translator.Engines()->ConfigError());
        }
        if (path == kDocumentPath)
            return TranslateDocument();
        if (path == kDocumentTextPath)
            return TranslateDocument(true);
        if (path != kTranslatePath)
            return SendPage(404,
                            "There is nothing at \"" + std::string(path) +
                                "\"; translations are requested at " + std::string(kTranslatePath) +
                                ".",
                            m_keepAlive);
        if (req.method() != http::verb::get && req.method() != http::verb::post)
            return SendPage(405, "Translations are requested with POST.", m_keepAlive);
        if (const auto reason = CrossSite(req))
            return SendPage(403, *reason, false);
        if (req.method() == http::verb::get) {
            // A link (or an <img>) must not translate, nor spend a remote
            // server's key: a GET shows the form, with the pair and text it
            // names filled in, for the user to send.
            const Form fields = ParseForm(query);
            if (!fields.Ok())
                return SendPage(400, "The request is malformed: " + fields.error + ".",
                                m_keepAlive);
            const std::string text = SanitizeText(fields.Get(kKeyText).value_or(std::string()));
            return Send(200,
                        RenderFormPage({text, fields.Get(kKeyLangPair).value_or(std::string()),
                                        m_routes.get()}),
                        m_keepAlive);
        }
        const auto type = req.find(http::field::content_type);
        const std::string_view typeValue =
            type == req.end() ? std::string_view()
                              : std::string_view(type->value().data(), type->value().size());
        if (Lower(Trim(typeValue.substr(0, typeValue.find(';')))) == "multipart/form-data")
            return SendPage(415,
                            "The translate request's form is read as "
                            "application/x-www-form-urlencoded, not as multipart/form-data.",
                            m_keepAlive);
        TranslateRequest request = ReadTranslateRequest(req.body());
        if (request.status != 200)
            return SendPage(request.status, request.error, m_keepAlive);
        m_request = std::move(request);
        StartTranslation();
    }

    // With a secret, whether the request carries it; one that does not is
    // answered 403 here. The form's address "/?key=SECRET" sets the cookie
    // that carries it and sends the browser on to "/", so that the key does
    // not stay in the address bar.
    bool Authorised(const http::request<http::string_body>& req, std::string_view path,
                    std::string_view query) {
        const std::string& secret = m_server.m_options.secret;
        if (path == "/" && req.method() == http::verb::get && !query.empty()) {
            const Form fields = ParseForm(query);
            if (const auto key = fields.Ok() ? fields.Get("key") : std::nullopt) {
                if (!SecretMatches(*key, secret)) {
                    SendPage(403, "The address's key is not this service's; the service's "
                                  "address file in the runtime folder has the right one.",
                             false);
                    return false;
                }
                m_extraFields = {
                    {http::field::location, "/"},
                    {http::field::set_cookie, FormCookieName(m_server.Port()) + "=" + secret +
                                                  "; Path=/; HttpOnly; SameSite=Strict"},
                    {http::field::cache_control, "no-store"},
                    {http::field::unknown, "Referrer-Policy:no-referrer"}};
                Send(303, RenderErrorPage(303, "The form is at /."), m_keepAlive);
                return false;
            }
        }
        const auto field = [&req](http::field name) -> std::optional<std::string_view> {
            const auto it = req.find(name);
            if (it == req.end())
                return std::nullopt;
            return std::string_view(it->value().data(), it->value().size());
        };
        if (const auto reason = UnauthorisedReason(field(http::field::authorization),
                                                   field(http::field::cookie), secret,
                                                   m_server.Port())) {
            SendPage(403, *reason, false);
            return false;
        }
        // The program asks the service it finds to prove that it knows the
        // secret, before it sends it anything to translate.
        const auto challenge = req.find(std::string(kChallengeField));
        if (challenge != req.end() && challenge->value().size() <= 256)
            m_extraFields.emplace_back(
                http::field::unknown,
                std::string(kProofField) + ":" +
                    SecretProof(secret, std::string_view(challenge->value().data(),
                                                         challenge->value().size())));
        return true;
    }

    // Why the request may come from a page of another site, if it may.
    std::optional<std::string> CrossSite(const http::request<http::string_body>& req) {
        const auto field = [&req](http::field name) -> std::optional<std::string_view> {
            const auto it = req.find(name);
            if (it == req.end())
                return std::nullopt;
            return std::string_view(it->value().data(), it->value().size());
        };
        std::optional<std::string_view> postType;
        if (req.method() == http::verb::post)
            postType = field(http::field::content_type).value_or(std::string_view());
        const auto fetchSite = req.find("Sec-Fetch-Site");
        const std::optional<std::string_view> site =
            fetchSite == req.end()
                ? std::nullopt
                : std::optional<std::string_view>(
                      std::string_view(fetchSite->value().data(), fetchSite->value().size()));
        auto reason = CrossSiteReason(field(http::field::origin), site, postType,
                                      m_server.m_options.address, m_server.Port());
        if (reason && field(http::field::origin)) {
            // Listening on all addresses: the one this connection came to.
            beast::error_code ec;
            const auto local = m_stream.socket().local_endpoint(ec);
            if (!ec && !CrossSiteReason(field(http::field::origin), site, postType,
                                        local.address().to_string(), m_server.Port()))
                reason.reset();
        }
        return reason;
    }

    void StartTranslation() {
        // Warm Apertium pipelines are driven from this connection's strand,
        // so that a request needs no hand-over between threads; what blocks
        // (a remote server) runs on a worker. Either way the answer comes
        // back on the strand. Meanwhile the connection is watched: a client
        // that goes away cancels the work not yet started for it.
        m_phase = Phase::Translating;
        m_cancel = std::make_shared<Cancellation>();
        Watch();
        m_server.m_translator.Translate(
            m_request.langPair, m_request.text, m_stream.get_executor(),
            [self = shared_from_this()](Outcome outcome) {
                net::dispatch(self->m_stream.get_executor(), [self, outcome = std::move(outcome)] {
                    try {
                        self->Answer(outcome);
                    } catch (const std::exception& e) {
                        self->Failed(e);
                    }
                });
            },
            m_cancel);
    }

    bool IsDocumentRequest() const {
        const std::string_view target(m_parser->get().target().data(),
                                      m_parser->get().target().size());
        const std::string_view path = SplitTarget(SplitAbsolute(target).pathAndQuery).path;
        return path == kDocumentPath || path == kDocumentTextPath;
    }

    // A document goes to the document handler, which answers on this
    // connection's strand; like a text, its work is cancelled when the
    // client goes away.
    // With `textOnly`, the document's plain text is answered instead.
    void TranslateDocument(bool textOnly = false) {
        auto& req = m_parser->get();
        if (req.method() != http::verb::post)
            return SendPage(405, "Documents are sent with POST.", m_keepAlive);
        if (const auto reason = CrossSite(req))
            return SendPage(403, *reason, false);
        if (!m_server.m_documents)
            return SendPage(404, "This service translates no documents.", m_keepAlive);
        m_phase = Phase::Translating;
        m_cancel = std::make_shared<Cancellation>();
        Watch();
        const auto type = req.find(http::field::content_type);
        std::string contentType = type == req.end() ? std::string() : std::string(type->value());
        auto done = [self = shared_from_this()](DocumentAnswer answer) {
            net::dispatch(self->m_stream.get_executor(),
                          [self, answer = std::move(answer)]() mutable { self->AnswerDocument(answer); });
        };
        if (textOnly)
            return m_server.m_documents->ReadText(std::move(contentType), std::move(req.body()),
                                                  m_stream.get_executor(), m_cancel, std::move(done));
        m_server.m_documents->Translate(std::move(contentType), std::move(req.body()),
                                        m_stream.get_executor(), m_cancel, std::move(done));
    }

    void AnswerDocument(DocumentAnswer& answer) {
        try {
            SendDocument(answer);
        } catch (const std::exception& e) {
            Failed(e);
        }
    }

    void SendDocument(DocumentAnswer& answer) {
        if (m_phase != Phase::Translating && m_phase != Phase::Closed)
            return; // answered already, as the service stopped
        m_cancel.reset();
        if (m_gone || m_phase == Phase::Closed)
            return Close();
        if (m_server.m_stopping.load())
            return SendPage(503, "The translation service is stopping.", false);
        if (answer.status != 200)
            return SendPage(answer.status, answer.error, m_keepAlive);
        Send(200, std::move(answer.body), m_keepAlive, answer.contentType.c_str(),
             answer.disposition);
    }

    // Reads on while the request is translated: a client that closes or
    // resets the connection has given up. What it sends meanwhile (the next
    // pipelined requests) is kept for later, up to a limit.
    void Watch() {
        if (m_buffer.size() >= kWatchLimit)
            return;
        m_watching = true;
        m_stream.expires_never();
        m_stream.async_read_some(
            m_buffer.prepare(4096), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                self->m_watching = false;
                if (!ec)
                    self->m_buffer.commit(n);
                if (ec == net::error::eof)
                    return self->HalfClosed();
                if ((!ec || ec == net::error::operation_aborted) && self->m_afterWatch) {
                    const auto next = std::exchange(self->m_afterWatch, nullptr);
                    return (self.get()->*next)();
                }
                if (!ec) {
                    if (self->m_phase == Phase::Translating || self->m_phase == Phase::Writing)
                        self->Watch();
                    return;
                }
                if (ec == net::error::operation_aborted)
                    return;
                // Closed or reset: nothing more is done for this request.
                self->m_gone = true;
                if (self->m_cancel)
                    self->m_cancel->Cancel();
                if (self->m_phase == Phase::Translating)
                    self->Close();
            });
    }

    // The client shut its sending side after its request. A half-close
    // (RFC 9112 9.6) still wants the answer: the work goes on, the answer is
    // written and the connection then closed. A client that closed the
    // connection entirely looks the same from here; it resets the
    // connection when anything reaches it, so an HTTP/1.1 client is sent an
    // interim 100 (which a client must accept before any answer) and the
    // work stops if the connection is reset shortly after.
    void HalfClosed() {
        m_halfClosed = true;
        m_keepAlive = false;
        if (m_afterWatch) {
            // The answer is out. A client that sends no more has no next
            // request but those it sent before the end, already read.
            const auto next = std::exchange(m_afterWatch, nullptr);
            if (next == &Session::ReadNext && m_buffer.size() == 0)
                return Close();
            return (this->*next)();
        }
        if (m_phase != Phase::Translating || m_version < 11)
            return;
        static constexpr std::string_view kInterim = "HTTP/1.1 100 Continue\r\n\r\n";
        // Short enough for an empty sending buffer: written at once, and no
        // answer is being written meanwhile (the phase is Translating).
        const auto sent = ::send(m_stream.socket().native_handle(), kInterim.data(), kInterim.size(),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent != static_cast<ssize_t>(kInterim.size()))
            return GoneNow();
        m_probe = std::make_unique<net::steady_timer>(m_stream.get_executor());
        m_probe->expires_after(kResetWait);
        m_probe->async_wait([self = shared_from_this()](beast::error_code ec) {
            if (ec || self->m_phase != Phase::Translating)
                return;
            tcp_info info{};
            socklen_t size = sizeof info;
            if (::getsockopt(self->m_stream.socket().native_handle(), IPPROTO_TCP, TCP_INFO, &info,
                             &size) == 0 &&
                info.tcpi_state == TCP_CLOSE)
                self->GoneNow();
        });
    }

    // Closed or reset: nothing more is done for this request.
    void GoneNow() {
        m_gone = true;
        if (m_cancel)
            m_cancel->Cancel();
        if (m_phase == Phase::Translating)
            Close();
    }

    // Refuses a request whose Host header (or the authority of an
    // absolute target, which takes its place) is not the service's own name.
    bool HostAllowed(const http::request<http::string_body>& req,
                     std::optional<std::string_view> authority) {
        const auto field = req.find(http::field::host);
        if (field == req.end()) {
            SendPage(400, "The request has no Host header.", m_keepAlive);
            return false;
        }
        const std::string_view host =
            authority ? *authority : std::string_view(field->value().data(), field->value().size());
        const unsigned short port = m_server.Port();
        if (IsOwnHost(host, m_server.m_options.address, port))
            return true;
        // Listening on all addresses: the one this connection came to.
        beast::error_code ec;
        const auto local = m_stream.socket().local_endpoint(ec);
        if (!ec && IsOwnHost(host, local.address().to_string(), port))
            return true;
        SendPage(421, "This service answers only requests addressed to it as localhost:" +
                     std::to_string(port) + ", 127.0.0.1:" + std::to_string(port) +
                     " or its own address, not as \"" + std::string(host) + "\".",
                 false);
        return false;
    }

    void Answer(const Outcome& outcome) {
        if (m_phase != Phase::Translating && m_phase != Phase::Closed)
            return; // answered already, as the service stopped
        m_cancel.reset();
        if (m_gone || m_phase == Phase::Closed)
            return Close();
        if (m_server.m_stopping.load())
            return SendPage(503, "The translation service is stopping.", false);
        const FormState form{m_request.text, m_request.langPair, m_routes.get()};
        switch (outcome.kind) {
        case Outcome::Kind::Ok:
            return Send(200, RenderResultPage(outcome.text, form, outcome.entry, outcome.dictionary),
                        m_keepAlive);
        case Outcome::Kind::Refused:
            return Send(kNotInstalledStatus,
                        RenderErrorPage(kNotInstalledStatus, outcome.text, &form), m_keepAlive);
        case Outcome::Kind::NotInstalled:
            // No translation, so no result box: the reason goes in the error box.
            return Send(
                kNotInstalledStatus,
                RenderErrorPage(kNotInstalledStatus,
                                NotInstalledMessage(m_request.langPair,
                                                    m_server.m_translator.InstalledProgramPairs()),
                                &form),
                m_keepAlive);
        case Outcome::Kind::Failed:
            return Send(500, RenderErrorPage(500, outcome.text, &form), m_keepAlive);
        case Outcome::Kind::Unavailable:
            return Send(502, RenderErrorPage(502, outcome.text, &form), m_keepAlive);
        }
    }

    void SendPage(int status, const std::string& reason, bool keepAlive) {
        Send(status, RenderErrorPage(status, reason), keepAlive);
    }

    void Send(int status, std::string page, bool keepAlive,
              const char* contentType = "text/html; charset=utf-8",
              const std::string& disposition = {}, const std::string& configError = {}) {
        m_phase = Phase::Writing;
        auto res = std::make_shared<Response>(static_cast<http::status>(status),
                                              m_version ? m_version : 11);
        res->set(http::field::server, "tolkoran-service");
        res->set(http::field::content_type, contentType);
        if (!disposition.empty())
            res->set(http::field::content_disposition, disposition);
        for (auto& [name, value] : std::exchange(m_extraFields, {})) {
            if (name != http::field::unknown) {
                res->set(name, value);
                continue;
            }
            const auto colon = value.find(':'); // a field Beast has no name for
            res->set(value.substr(0, colon), value.substr(colon + 1));
        }
        if (!configError.empty())
            res->set(kConfigErrorField, FieldText(configError));
        res->keep_alive(keepAlive && !m_halfClosed && !m_server.m_stopping.load());
        res->body() = std::move(page);
        res->prepare_payload();
        m_stream.expires_after(m_server.m_options.writeTimeout);
        http::async_write(m_stream, *res,
                          [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
                              if (ec || self->m_gone)
                                  return self->Close();
                              if (self->m_server.m_stopping.load())
                                  return self->Close(); // no time to linger
                              // A client that sent no more after its request
                              // has no next one beyond what was read already.
                              if (self->m_halfClosed && self->m_buffer.size() == 0)
                                  return self->Close();
                              const auto next =
                                  res->keep_alive() ? &Session::ReadNext : &Session::Linger;
                              if (!self->m_watching)
                                  return (self.get()->*next)();
                              // The watch ends first; what it read stays.
                              self->m_afterWatch = next;
                              beast::error_code ignored;
                              self->m_stream.socket().cancel(ignored);
                          });
    }

    void Close() {
        m_phase = Phase::Closed;
        if (m_cancel)
            m_cancel->Cancel();
        Unlist();
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        m_stream.close();
    }

    // Closing a socket with unread bytes makes the system reset the
    // connection, and the reset can destroy the answer just sent before the
    // client has read it (a 413 comes while the client still sends its large
    // body). So the sending side is shut first and what the client still
    // sends is read and dropped until it closes too, for a short time at most.
    void Linger() {
        m_phase = Phase::Lingering;
        List(&Server::m_idle); // first to go when connections run short
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        m_stream.expires_after(kLingerTime);
        m_drain = std::make_unique<std::array<char, 4096>>();
        Drain();
    }

    void Drain() {
        m_stream.async_read_some(net::buffer(*m_drain),
                                 [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                     if (ec)
                                         return self->Close();
                                     self->Drain();
                                 });
    }

    static constexpr std::chrono::seconds kLingerTime{5};
    // How long a client that closed entirely may take to reset the connection.
    static constexpr std::chrono::milliseconds kResetWait{200};

    Server& m_server;
    beast::tcp_stream m_stream;
    beast::flat_buffer m_buffer;
    std::unique_ptr<std::array<char, 4096>> m_drain; // made when lingering
    std::optional<RequestParser> m_parser;
    TranslateRequest m_request;                             // the one being translated
    std::shared_ptr<const std::vector<PairRoute>> m_routes; // for the form's list
    CancelPtr m_cancel;                                     // of the translation under way
    bool m_keepAlive = true;
    unsigned m_version = 11;
    // Fields the next answer carries besides the usual ones.
    std::vector<std::pair<http::field, std::string>> m_extraFields;
    std::chrono::steady_clock::time_point m_bodyDeadline; // of the body being read
    Phase m_phase = Phase::Waiting;
    bool m_watching = false;         // a watch read is pending
    void (Session::*m_afterWatch)() = nullptr; // the answer is out: what comes once the watch ends
    bool m_gone = false;             // the client closed or reset the connection
    bool m_halfClosed = false;       // the client sends no more: answered, then closed
    std::unique_ptr<net::steady_timer> m_probe; // waits for a reset after a half-close
    // Its entries in the server's lists, under the registry's lock.
    SessionList::iterator m_self;
    bool m_registered = false;
    SessionList Server::*m_list = nullptr;
    SessionList::iterator m_listed;
};

Server::Server(net::io_context& io, Dispatcher& translator, ServerOptions options)
    : m_io(io), m_translator(translator), m_options(std::move(options)), m_acceptor(io),
      m_acceptRetry(io) {}

Server::~Server() {
    Stop();
}

void Server::Start() {
    const tcp::endpoint endpoint(net::ip::make_address(m_options.address), m_options.port);
    m_acceptor.open(endpoint.protocol());
    m_acceptor.set_option(net::socket_base::reuse_address(true));
    m_acceptor.bind(endpoint);
    m_acceptor.listen(net::socket_base::max_listen_connections);
    // Port 0 asks for a free one; every request's Host check needs it.
    m_port = m_acceptor.local_endpoint().port();
    // Each connection is a file; the pipelines, remote servers and
    // dictionaries need some of the rest.
    m_cap = std::max(m_options.maxConnections, 1);
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
        constexpr rlim_t kReserve = 256;
        const rlim_t usable = files.rlim_cur > 2 * kReserve ? files.rlim_cur - kReserve
                                                            : files.rlim_cur / 2;
        m_cap = static_cast<int>(std::min<rlim_t>(static_cast<rlim_t>(m_cap), usable));
    }
    Accept();
}

void Server::Shutdown() {
    m_stopping = true;
    beast::error_code ignored;
    m_acceptor.close(ignored);
    m_acceptRetry.cancel();
    std::vector<std::shared_ptr<Session>> sessions;
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        for (const auto& weak : m_sessions)
            if (auto session = weak.lock())
                sessions.push_back(std::move(session));
    }
    for (const auto& session : sessions)
        session->Stop();
}

void Server::Stop() {
    beast::error_code ignored;
    m_acceptor.close(ignored);
}

bool Server::EvictOne(bool idleOnly) {
    std::shared_ptr<Session> victim;
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        for (SessionList* list : {&m_idle, &m_waiting}) {
            if (idleOnly && list == &m_waiting)
                break;
            while (!list->empty() && !victim) {
                victim = list->front().lock();
                if (victim)
                    victim->UnlistLocked();
                else
                    list->pop_front();
            }
            if (victim)
                break;
        }
    }
    if (victim)
        victim->Evict();
    return victim != nullptr;
}

void Server::Accept() {
    m_acceptor.async_accept(
        net::make_strand(m_io), [this](beast::error_code ec, tcp::socket socket) {
            if (ec == net::error::operation_aborted || !m_acceptor.is_open())
                return;
            if (ec == net::error::no_descriptors || ec == net::error::no_buffer_space ||
                ec == net::error::no_memory || ec == boost::system::errc::too_many_files_open_in_system) {
                // Out of files: make room, and try again shortly rather
                // than at once (the error would come back at once).
                EvictOne(false);
                m_acceptRetry.expires_after(std::chrono::milliseconds(20));
                m_acceptRetry.async_wait([this](beast::error_code waited) {
                    if (!waited)
                        Accept();
                });
                return;
            }
            if (!ec) {
                const int open = m_connections.load();
                bool refuse = false;
                // Near the cap the idle connections make room; at the cap,
                // those still waiting for a header too.
                if (open >= m_cap - m_cap / 8) {
                    const bool evicted = EvictOne(open < m_cap);
                    refuse = open >= m_cap && !evicted;
                }
                if (refuse) {
                    // Every connection is busy: refuse at once instead of
                    // letting it wait.
                    beast::error_code ignored;
                    socket.close(ignored);
                } else {
                    std::make_shared<Session>(*this, std::move(socket))->Start();
                }
            }
            Accept();
        });
}

} // namespace tolkoran::service
