/*
 * Accepts HTTP connections and answers each from a Session that keeps itself alive through the
 * callbacks it hands out. A session loops through reading the header, reading the body, checking
 * the Host, routing by path and sending, and starts the next read only after the answer is
 * written, so one request at a time uses its fields. Those fields are touched on the connection's
 * strand; blocking work goes to the worker pool and comes back to the strand to answer. Sessions
 * hold a plain reference to the Server, which must therefore outlive them.
 */
#include "service/server.h"

#include "protocol/pairs.h"
#include "service/form.h"
#include "service/page.h"
#include "service/utf8.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cctype>
#include <array>
#include <memory>
#include <optional>

namespace tolkoran::service {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// Failure is reported through status and error rather than by an exception, so a caller must look
// at status before it uses the other fields.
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
    // Only an absent key is refused: `text=` has an empty value and passes. When both keys are
    // absent the message names the language pair.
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

// Compares without regard to the case of the Host. With port 47080, "LocalHost:47080" becomes
// "localhost:47080", loses the suffix ":47080" and matches; plain "localhost" has no such suffix
// and is refused, since the port is not 80.
bool IsOwnHost(std::string_view host, std::string_view ownAddress, unsigned short port) {
    std::string lower(host);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string suffix = ":" + std::to_string(port);
    std::string_view name = lower;
    // The strict comparison leaves a Host made of the port alone untouched, so the name can never
    // become empty here.
    if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
        name.remove_suffix(suffix.size());
    else if (port != 80)
        return false;
    if (name == "localhost" || name == "127.0.0.1" || name == "[::1]")
        return true;
    // The two extra characters are the brackets: an address of 7 characters needs a name of 9. The
    // size is tested first, so front() and back() have characters to read.
    if (ownAddress.find(':') != std::string_view::npos) // IPv6, written in brackets
        return name.size() == ownAddress.size() + 2 && name.front() == '[' &&
               name.back() == ']' && name.substr(1, ownAddress.size()) == ownAddress;
    // An empty own address must match nothing, not even an empty Host.
    return !ownAddress.empty() && name == ownAddress;
}

class Server::Session : public std::enable_shared_from_this<Server::Session> {
public:
    // The constructor and destructor keep the server's connection count, so a connection counts
    // until the last callback holding the session is gone.
    Session(Server& server, tcp::socket socket) : m_server(server), m_stream(std::move(socket)) {
        ++m_server.m_connections;
    }
    ~Session() { --m_server.m_connections; }

    // Kept apart from the constructor because shared_from_this works only once a shared_ptr owns
    // the session. The dispatch puts the first read on the strand.
    void Start() {
        net::dispatch(m_stream.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
    }

private:
    using Response = http::response<http::string_body>;

    // Begins one request. The parser is built anew since a Beast parser reads a single message,
    // while m_buffer stays, as it may already hold the first bytes of the next request.
    void ReadHeader() {
        m_parser.emplace();
        // A GET carries the whole form in its target.
        m_parser->header_limit(static_cast<std::uint32_t>(m_server.m_options.maxBody + 8192));
        m_parser->body_limit(m_server.m_options.maxBody);
        // On a kept connection this deadline also covers the idle time before the next request.
        m_stream.expires_after(m_server.m_options.headerTimeout);
        http::async_read_header(
            m_stream, m_buffer, *m_parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec) {
        if (ec)
            return OnReadError(ec);
        if (IsDocumentRequest())
            m_parser->body_limit(kMaxDocumentRequest);
        m_stream.expires_after(m_server.m_options.bodyTimeout);
        http::async_read(
            m_stream, m_buffer, *m_parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    // Decides whether a failed read still deserves an answer. Limits and unreadable requests get a
    // page, and the connection ends after it because the rest of the input has no known start; a
    // client that has gone, or a timeout, just gets the socket closed.
    void OnReadError(beast::error_code ec) {
        if (ec == http::error::body_limit && IsDocumentRequest())
            return SendPage(413, DocumentTooLargeMessage(), false);
        if (ec == http::error::body_limit || ec == http::error::header_limit)
            return SendPage(413, TooLargeMessage(m_server.m_options.maxBody), false);
        if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
            ec == net::error::eof || ec == net::error::connection_reset ||
            ec == net::error::operation_aborted || ec == net::error::broken_pipe)
            return Close();
        // Comparing categories catches the whole family of HTTP parse errors, not just bad_target.
        // The members of that family that need other treatment have been handled above.
        if (ec.category() == beast::error_code(http::error::bad_target).category())
            return SendPage(400, "The HTTP request cannot be read: " + ec.message() + ".", false);
        Close();
    }

    void OnRead(beast::error_code ec) {
        if (ec)
            return OnReadError(ec);
        const auto& req = m_parser->get();
        // Set before the first page can be sent, since Send and the refusals below take the
        // version and the keep-alive choice from these members.
        m_keepAlive = req.keep_alive();
        m_version = req.version();
        const std::string_view target(req.target().data(), req.target().size());
        // Without a question mark `find` gives npos, and substr(0, npos) is then the whole target.
        // For "/pairs?x=1" the path is "/pairs" and the query "x=1".
        const auto question = target.find('?');
        const std::string_view path = target.substr(0, question);
        const std::string_view query =
            question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
        // Comes before the routing so that a foreign Host reaches neither the pages nor the
        // translator. HostAllowed has sent the refusal itself when it returns false.
        if (!HostAllowed(req))
            return;
        // The shared pointer keeps this route list alive until the answer is rendered, which may
        // be long after this function returns.
        m_routes = m_server.m_translator.Routes();
        if (path == "/") {
            if (req.method() != http::verb::get)
                return SendPage(405, "The form is fetched with GET.", m_keepAlive);
            return Send(200, RenderFormPage({{}, {}, m_routes.get()}), m_keepAlive);
        }
        if (path == "/pairs") {
            if (req.method() != http::verb::get)
                return SendPage(405, "The pair list is fetched with GET.", m_keepAlive);
            return Send(200, m_server.m_translator.RoutesJson(), m_keepAlive,
                        "application/json; charset=utf-8");
        }
        if (path == kDocumentPath)
            return TranslateDocument();
        if (path != kTranslatePath)
            return SendPage(404,
                            "There is nothing at \"" + std::string(path) +
                                "\"; translations are requested at " + std::string(kTranslatePath) +
                                ".",
                            m_keepAlive);
        std::string_view form;
        if (req.method() == http::verb::get)
            form = query;
        else if (req.method() == http::verb::post)
            form = req.body();
        else
            return SendPage(405, "Translations are requested with GET or POST.", m_keepAlive);
        // A malformed query is not treated as a visit without text; it falls through to
        // ReadTranslateRequest, which answers 400. An empty `text=` counts as present and is
        // translated, and a POST without the key gets the 400 too.
        if (req.method() == http::verb::get) {
            // A browser's visit without a text gets the form, with the pair
            // it names chosen.
            const Form fields = ParseForm(form);
            if (fields.Ok() && !fields.Get(kKeyText))
                return Send(
                    200,
                    RenderFormPage(
                        {{}, fields.Get(kKeyLangPair).value_or(std::string()), m_routes.get()}),
                    m_keepAlive);
        }
        TranslateRequest request = ReadTranslateRequest(form);
        if (request.status != 200)
            return SendPage(request.status, request.error, m_keepAlive);
        // Kept in the session because the translation refers to it after this function has
        // returned; nothing replaces it until the answer is written and another request is read.
        m_request = std::move(request);

        // Warm Apertium pipelines are driven from this connection's strand,
        // so that a request needs no hand-over between threads; what blocks
        // (waiting for a busy pipeline, a remote server) runs on a worker.
        // Either way the answer comes back on the strand.
        auto self = shared_from_this();
        const auto spawn = [self](std::function<void()> job) {
            self->m_server.m_workers.Post(std::move(job));
        };
        // May be called from a worker or from the strand. The dispatch brings the outcome to the
        // strand in both cases, where Answer may use the stream.
        const auto answer = [self](Outcome outcome) {
            net::dispatch(self->m_stream.get_executor(),
                          [self, outcome = std::move(outcome)] { self->Answer(outcome); });
        };
        // True means the translation was taken on and `answer` will deliver it. Otherwise the
        // blocking Translate runs on a worker and ends in the same callback.
        if (m_server.m_translator.TranslateAsync(m_request.langPair, m_request.text,
                                                 m_stream.get_executor(), spawn, answer))
            return;
        m_server.m_workers.Post([self, answer] {
            answer(self->m_server.m_translator.Translate(self->m_request.langPair,
                                                         self->m_request.text));
        });
    }

    // Needs a parser whose target has been read. The query is cut off, so parameters do not change
    // which limit and which message apply.
    bool IsDocumentRequest() const {
        const std::string_view target(m_parser->get().target().data(),
                                      m_parser->get().target().size());
        return target.substr(0, target.find('?')) == kDocumentPath;
    }

    // A document goes to the document handler on a worker: it blocks on
    // the format handlers and on the engine.
    void TranslateDocument() {
        auto& req = m_parser->get();
        if (req.method() != http::verb::post)
            return SendPage(405, "Documents are sent with POST.", m_keepAlive);
        if (!m_server.m_documents)
            return SendPage(404, "This service translates no documents.", m_keepAlive);
        auto self = shared_from_this();
        // The content type is copied into a string and the body moved out, so that the job owns
        // both and does not depend on the parser.
        m_server.m_workers.Post([self, type = std::string(req[http::field::content_type]),
                                 body = std::move(req.body())] {
            // Shared so that the callback can move the body out of it: a lambda's own captures are
            // const, what they point to is not. It also keeps the content type's characters valid
            // during Send.
            auto answer = std::make_shared<DocumentAnswer>(self->m_server.m_documents(type, body));
            net::dispatch(self->m_stream.get_executor(), [self, answer] {
                if (answer->status != 200)
                    return self->SendPage(answer->status, answer->error, self->m_keepAlive);
                self->Send(200, std::move(answer->body), self->m_keepAlive,
                           answer->contentType.c_str(), answer->disposition);
            });
        });
    }

    // Refuses a request whose Host header is not the service's own name.
    bool HostAllowed(const http::request<http::string_body>& req) {
        const auto field = req.find(http::field::host);
        if (field == req.end()) {
            SendPage(400, "The request has no Host header.", m_keepAlive);
            return false;
        }
        const std::string_view host(field->value().data(), field->value().size());
        const unsigned short port = m_server.Port();
        if (IsOwnHost(host, m_server.m_options.address, port))
            return true;
        // Listening on all addresses: the one this connection came to.
        beast::error_code ec;
        // The error code overload is used because the client may have gone already; the request is
        // then refused like one with a foreign Host.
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
        // Holds a bare pointer into m_routes, which is enough because the page is rendered to a
        // string before this function returns.
        const FormState form{m_request.text, m_request.langPair, m_routes.get()};
        switch (outcome.kind) {
        case Outcome::Kind::Ok:
            return Send(200, RenderResultPage(outcome.text, form), m_keepAlive);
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

    // For refusals without the form. Callers pass false for keepAlive where the connection must
    // not be used again.
    void SendPage(int status, const std::string& reason, bool keepAlive) {
        Send(status, RenderErrorPage(status, reason), keepAlive);
    }

    // Every answer passes through here. It must run on the strand and once per request, since its
    // completion starts the next read.
    void Send(int status, std::string page, bool keepAlive,
              const char* contentType = "text/html; charset=utf-8",
              const std::string& disposition = {}) {
        // async_write keeps only a reference to the message, so the callback holds the shared
        // pointer until the write is done. A version of 0 falls back to 11, which is HTTP/1.1 in
        // Beast's numbering.
        auto res = std::make_shared<Response>(static_cast<http::status>(status),
                                              m_version ? m_version : 11);
        res->set(http::field::server, "tolkoran-service");
        res->set(http::field::content_type, contentType);
        if (!disposition.empty())
            res->set(http::field::content_disposition, disposition);
        // What this writes depends on the version given above: HTTP/1.1 keeps a connection by
        // default, HTTP/1.0 has to say so.
        res->keep_alive(keepAlive);
        res->body() = std::move(page);
        // Must follow the body, as it derives Content-Length from it.
        res->prepare_payload();
        // A fresh deadline is needed: the one for the body may have run out while the translation
        // was in progress.
        m_stream.expires_after(m_server.m_options.writeTimeout);
        http::async_write(m_stream, *res,
                          [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
                              if (ec)
                                  return self->Close();
                              if (!res->keep_alive())
                                  return self->Linger();
                              self->ReadHeader();
                          });
    }

    // Errors are ignored because the client may have closed first, and there is nobody left to
    // tell.
    void Close() {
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
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        m_stream.expires_after(kLingerTime);
        Drain();
    }

    // Does not renew the deadline, so a client that keeps sending cannot stretch the wait beyond
    // kLingerTime. The end of its data, a timeout or another error leads to Close.
    void Drain() {
        m_stream.async_read_some(net::buffer(m_drain),
                                 [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                     if (ec)
                                         return self->Close();
                                     self->Drain();
                                 });
    }

    static constexpr std::chrono::seconds kLingerTime{5};

    Server& m_server;
    beast::tcp_stream m_stream;
    // Belongs to the connection, not to a request: bytes read past one message are the start of
    // the next.
    beast::flat_buffer m_buffer;
    std::array<char, 16384> m_drain{};
    std::optional<http::request_parser<http::string_body>> m_parser;
    TranslateRequest m_request;                             // the one being translated
    std::shared_ptr<const std::vector<PairRoute>> m_routes; // for the form's list
    bool m_keepAlive = true;
    unsigned m_version = 11;
};

// At least one worker is made, also for 0 or a negative setting, because a pool without threads
// would leave posted translations unanswered. The options are a member declared before the pool,
// so they are already in place when it reads them.
Server::Server(net::io_context& io, Dispatcher& translator, ServerOptions options)
    : m_io(io), m_translator(translator), m_options(std::move(options)), m_acceptor(io),
      m_workers(static_cast<std::size_t>(m_options.workers > 0 ? m_options.workers : 1)) {}

Server::~Server() {
    Stop();
}

// The order matters: reuse_address has an effect only before bind, and it lets a restarted service
// take its port while old connections are still winding down. The port is stored before Accept, so
// it is known to the first session.
void Server::Start() {
    const tcp::endpoint endpoint(net::ip::make_address(m_options.address), m_options.port);
    m_acceptor.open(endpoint.protocol());
    m_acceptor.set_option(net::socket_base::reuse_address(true));
    m_acceptor.bind(endpoint);
    m_acceptor.listen(net::socket_base::max_listen_connections);
    // Port 0 asks for a free one; every request's Host check needs it.
    m_port = m_acceptor.local_endpoint().port();
    Accept();
}

// Closing comes first, which ends the accept loop; the join then waits for the workers. It also
// runs from the destructor, after any explicit call.
void Server::Stop() {
    beast::error_code ignored;
    m_acceptor.close(ignored);
    m_workers.Join();
}

// Keeps a single accept pending and renews it from its own callback. Each socket gets a strand of
// its own, which is what lets a session do without locks.
void Server::Accept() {
    m_acceptor.async_accept(
        net::make_strand(m_io), [this](beast::error_code ec, tcp::socket socket) {
            // The loop ends only when the acceptor is closed. Other errors concern one connection
            // attempt, and accepting goes on.
            if (ec == net::error::operation_aborted || !m_acceptor.is_open())
                return;
            if (!ec) {
                // Sessions are created only here, one after another, so between this test and the
                // new session the count can fall but not rise. With a limit of 64, the 65th
                // connection is closed unanswered.
                if (m_connections.load() >= m_options.maxConnections) {
                    // Over the cap: refuse at once instead of letting it wait.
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
