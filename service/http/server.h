// The HTTP side of the service on Boost.Beast: connections and the bytes on
// them, with limits on size, time and connections. Who may ask is checked
// in policy.h, and what is answered at each path is in endpoints.h.
#pragma once

#include "service/documents/handler.h"
#include "service/http/endpoints.h"
#include "service/http/policy.h"
#include "service/routes/routes.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tolkoran::service {

struct ServerOptions {
    std::string address = "127.0.0.1";
    unsigned short port = 47080; // 0: any free port
    // Open connections at most (fewer when the process may not open that
    // many files). From 7/8 of it on, a new connection closes the kept-alive
    // connection idle longest; at the cap, the one that has waited longest
    // for its request's header; when every connection is busy, the new one
    // is closed.
    int maxConnections = 1024;
    // The whole header of a request, from the connection's start or from the
    // first byte of a request on a kept-alive connection.
    std::chrono::milliseconds headerTimeout{10000};
    // A kept-alive connection waiting for its next request.
    std::chrono::milliseconds idleTimeout{60000};
    std::chrono::milliseconds bodyTimeout{30000}; // a request's whole body
    // A body that sends nothing for this long; a connection sending its
    // body counts as waiting for its header when room is made.
    std::chrono::milliseconds bodyIdleTimeout{10000};
    std::chrono::milliseconds writeTimeout{30000};
    std::size_t maxBody = 1024 * 1024;
    std::size_t maxHeader = 64 * 1024; // start line and fields
    std::size_t maxField = 8 * 1024;   // one field's name or value
    // With a secret, every request must carry it (an Authorization field
    // "Bearer SECRET", or the cookie the form's address "/?key=SECRET"
    // sets); others are answered 403. Empty: every local user may use the
    // service.
    std::string secret;
};

class Server {
public:
    Server(boost::asio::io_context& io, Dispatcher& translator, ServerOptions options);
    ~Server();

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds and listens; throws boost::system::system_error on failure.
    void Start();
    // The port listened on (known once Start has bound it).
    unsigned short Port() const { return m_port; }
    // The connection cap in force (the option, or less when the process may
    // not open that many files); known once Start has run.
    int ConnectionCap() const { return m_cap; }
    // For the service's end, on the event loop: stops accepting, closes the
    // connections waiting for a request and cancels the work of the
    // requests in progress, which are answered 503 and closed.
    void Shutdown();
    // Stops accepting.
    void Stop();
    // Serves POST /translateDoc with `handler`, which must outlive the
    // server's connections; without one the path answers 404.
    void SetDocumentHandler(DocumentHandler* handler);

private:
    class Session;
    // What the connections share with the server, kept alive by them and
    // by the acceptor's handlers.
    struct State;
    std::shared_ptr<State> m_state;
    unsigned short m_port = 0;
    int m_cap = 1;
};

} // namespace tolkoran::service
