#include "service/http/server.h"

#include "protocol/ascii.h"
#include "protocol/wire.h"
#include "service/http/connections.h"
#include "service/http/endpoints.h"
#include "service/http/policy.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace tolkoran::service {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// What a connection is doing, for eviction and for the service's end.
enum class Phase { Waiting, Reading, Translating, Writing, Lingering, Closed };

// Bytes of pipelined requests read while a request is translated, at most.
constexpr std::size_t kWatchLimit = 64 * 1024;

} // namespace

// What the server and its connections share; the connections and the
// acceptor's handlers keep it alive.
struct Server::State : std::enable_shared_from_this<Server::State> {
    State(net::io_context& io, Dispatcher& translator, ServerOptions options)
        : m_io(io), m_translator(translator), m_options(std::move(options)), m_acceptor(io),
          m_acceptRetry(io) {}

    void Accept();
    net::io_context& m_io;
    Dispatcher& m_translator;
    DocumentHandler* m_documents = nullptr;
    const ServerOptions m_options;
    tcp::acceptor m_acceptor;
    net::steady_timer m_acceptRetry;
    std::atomic<int> m_connections{0};
    std::atomic<bool> m_stopping{false};
    int m_cap = 1;
    unsigned short m_port = 0;
    ConnectionRegistry m_registry;
};

class Server::Session : public ConnectionRegistry::Member,
                        public std::enable_shared_from_this<Server::Session> {
public:
    Session(const std::shared_ptr<State>& server, tcp::socket socket)
        : m_state(server), m_server(*server), m_stream(std::move(socket)),
          // What waits unparsed: a header, pipelined requests, a chunk's
          // size line or the trailer; never a body, which goes straight on.
          m_buffer(server->m_options.maxHeader + kWatchLimit + 8192),
          m_place(PlaceOf(server->m_options.address, server->m_port, m_stream.socket())) {
        ++m_server.m_connections;
    }
    ~Session() override {
        m_server.m_registry.Remove(*this);
        --m_server.m_connections;
    }

    void Start() {
        m_server.m_registry.Add(shared_from_this());
        net::dispatch(m_stream.get_executor(), [self = shared_from_this()] {
            self->List(ConnectionRegistry::Kind::Waiting);
            self->ReadHeader();
        });
    }

    // Closes the connection if it still waits for or sends a request (it
    // was chosen to make room for a new one).
    void Evict() override {
        net::dispatch(m_stream.get_executor(), [self = shared_from_this()] {
            if (self->m_phase == Phase::Waiting || self->m_phase == Phase::Reading ||
                self->m_phase == Phase::Lingering)
                self->Close();
        });
    }

    // The service ends: a connection waiting or sending a request is
    // closed; a translation under way is cancelled and answered 503 at
    // once, not after a format handler's or stage's run.
    void Stop() override {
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
    void List(ConnectionRegistry::Kind kind) { m_server.m_registry.Put(shared_from_this(), kind); }
    void Unlist() { m_server.m_registry.Take(*this); }

    // The next request on a kept-alive connection: its first byte may take
    // the idle time, the rest of its header the header time.
    void ReadNext() {
        if (m_server.m_stopping.load())
            return Close();
        if (m_buffer.size() > 0) {
            List(ConnectionRegistry::Kind::Waiting);
            return ReadHeader();
        }
        List(ConnectionRegistry::Kind::Idle);
        m_phase = Phase::Waiting;
        m_stream.expires_after(m_server.m_options.idleTimeout);
        m_stream.async_read_some(
            m_buffer.prepare(2048),
            [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                if (ec)
                    return self->Close();
                self->m_buffer.commit(n);
                self->List(ConnectionRegistry::Kind::Waiting);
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
        const std::size_t limit = BodyLimit(RequestPath(), m_server.m_options.maxBody);
        if (m_parser->content_length().value_or(0) > limit)
            return OnReadError(http::error::body_limit);
        m_parser->body_limit(limit);
        const auto expect = FieldOf(req, http::field::expect);
        if (expect && !m_parser->is_done() && m_version >= 11 &&
            AsciiLower(TrimAscii(*expect)) == "100-continue") {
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
        List(ConnectionRegistry::Kind::Waiting);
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

    std::string_view RequestPath() const { return PathOf(m_parser->get().target()); }

    void OnReadError(beast::error_code ec) {
        if (m_phase == Phase::Closed)
            return;
        m_version = 11;
        const ServerOptions& limits = m_server.m_options;
        if (const auto fault = ReadFault(ec, limits.maxHeader, limits.maxField, limits.maxBody,
                                         RequestPath()))
            return SendPage(fault->first, fault->second, false);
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
        auto& req = m_parser->get();
        m_keepAlive = req.keep_alive();
        m_version = req.version();
        const Target target = SplitAbsolute(std::string_view(req.target().data(), req.target().size()));
        const auto [path, query] = SplitTarget(target.pathAndQuery);
        if (auto refusal = CheckHost(req, target.authority, m_place, m_keepAlive))
            return Send(std::move(*refusal));
        const std::string& secret = m_server.m_options.secret;
        if (!secret.empty())
            if (auto refusal = CheckSecret(req, path, query, secret, m_place.port, m_keepAlive,
                                           m_extraFields))
                return Send(std::move(*refusal));
        Exchange exchange{req,        path, query, m_keepAlive, m_server.m_translator,
                          m_server.m_documents, m_place};
        Handled handled = Route(exchange);
        if (auto* reply = std::get_if<Reply>(&handled))
            return Send(std::move(*reply));
        StartWork(std::get<Work>(handled));
    }

    // Warm Apertium pipelines are driven from this connection's strand, so
    // that a request needs no hand-over between threads; what blocks (a
    // remote server, a format handler) runs on a worker. Either way the
    // answer comes back on the strand. Meanwhile the connection is watched:
    // a client that goes away cancels the work not yet started for it.
    void StartWork(const Work& work) {
        m_phase = Phase::Translating;
        m_cancel = std::make_shared<Cancellation>();
        Watch();
        work(m_stream.get_executor(), m_cancel, [self = shared_from_this()](MakeReply make) {
            net::dispatch(self->m_stream.get_executor(),
                          [self, make = std::move(make)] { self->Finish(make); });
        });
    }

    // The work's answer, unless the service answered already as it stopped
    // or the client went away.
    void Finish(const MakeReply& make) {
        try {
            if (m_phase != Phase::Translating && m_phase != Phase::Closed)
                return; // answered already, as the service stopped
            m_cancel.reset();
            if (m_gone || m_phase == Phase::Closed)
                return Close();
            if (m_server.m_stopping.load())
                return SendPage(503, "The translation service is stopping.", false);
            Send(make());
        } catch (const std::exception& e) {
            Failed(e);
        }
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
                if (ec != net::error::operation_aborted)
                    self->GoneNow();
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

    void SendPage(int status, const std::string& reason, bool keepAlive) {
        Send(ErrorReply(status, reason, keepAlive));
    }

    void Send(Reply reply) {
        m_phase = Phase::Writing;
        auto res = std::make_shared<Response>(static_cast<http::status>(reply.status),
                                              m_version ? m_version : 11);
        res->set(http::field::server, "tolkoran-service");
        res->set(http::field::content_type, reply.contentType);
        if (!reply.disposition.empty())
            res->set(http::field::content_disposition, reply.disposition);
        for (auto& [name, value] : std::exchange(m_extraFields, {}))
            res->set(name, value);
        for (auto& [name, value] : reply.fields)
            res->set(name, value);
        res->keep_alive(reply.keepAlive && !m_halfClosed && !m_server.m_stopping.load());
        res->body() = std::move(reply.body);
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
        List(ConnectionRegistry::Kind::Idle); // first to go when connections run short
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

    // The server's state lives as long as any of its connections.
    const std::shared_ptr<State> m_state;
    State& m_server;
    beast::tcp_stream m_stream;
    beast::flat_buffer m_buffer;
    std::unique_ptr<std::array<char, 4096>> m_drain; // made when lingering
    std::optional<RequestParser> m_parser;
    Place m_place; // where the connection is, for the Host and cross-site checks
    CancelPtr m_cancel;                                     // of the translation under way
    bool m_keepAlive = true;
    unsigned m_version = 11;
    // Fields the next answer carries besides the usual ones.
    std::vector<std::pair<std::string, std::string>> m_extraFields;
    std::chrono::steady_clock::time_point m_bodyDeadline; // of the body being read
    Phase m_phase = Phase::Waiting;
    bool m_watching = false;         // a watch read is pending
    void (Session::*m_afterWatch)() = nullptr; // the answer is out: what comes once the watch ends
    bool m_gone = false;             // the client closed or reset the connection
    bool m_halfClosed = false;       // the client sends no more: answered, then closed
    std::unique_ptr<net::steady_timer> m_probe; // waits for a reset after a half-close
};

Server::Server(net::io_context& io, Dispatcher& translator, ServerOptions options)
    : m_state(std::make_shared<State>(io, translator, std::move(options))) {}

Server::~Server() {
    Stop();
}

void Server::SetDocumentHandler(DocumentHandler* handler) {
    m_state->m_documents = handler;
}

void Server::Start() {
    State& state = *m_state;
    // Port 0 asks for a free one; every request's Host check needs it.
    m_port = state.m_port = Listen(state.m_acceptor, state.m_options.address, state.m_options.port);
    m_cap = state.m_cap = service::ConnectionCap(state.m_options.maxConnections);
    state.Accept();
}

void Server::Shutdown() {
    m_state->m_stopping = true;
    Stop();
    m_state->m_acceptRetry.cancel();
    for (const auto& session : m_state->m_registry.All())
        session->Stop();
}

void Server::Stop() {
    beast::error_code ignored;
    m_state->m_acceptor.close(ignored);
}

void Server::State::Accept() {
    m_acceptor.async_accept(
        net::make_strand(m_io), [self = shared_from_this(), this](beast::error_code ec, tcp::socket socket) {
            if (ec == net::error::operation_aborted || !m_acceptor.is_open())
                return;
            if (ec == net::error::no_descriptors || ec == net::error::no_buffer_space ||
                ec == net::error::no_memory || ec == boost::system::errc::too_many_files_open_in_system) {
                // Out of files: make room, and try again shortly rather
                // than at once (the error would come back at once).
                m_registry.EvictOne(false);
                m_acceptRetry.expires_after(std::chrono::milliseconds(20));
                m_acceptRetry.async_wait([self, this](beast::error_code waited) {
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
                    const bool evicted = m_registry.EvictOne(open < m_cap);
                    refuse = open >= m_cap && !evicted;
                }
                if (refuse) {
                    // Every connection is busy: refuse at once instead of
                    // letting it wait.
                    beast::error_code ignored;
                    socket.close(ignored);
                } else {
                    std::make_shared<Session>(self, std::move(socket))->Start();
                }
            }
            Accept();
        });
}

} // namespace tolkoran::service
