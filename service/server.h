// The HTTP side of the service: the program's translate request and the
// browser form on Boost.Beast, with limits on size, time and connections.
#pragma once

#include "service/documents/handler.h"
#include "service/routes.h"
#include "service/workers.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace tolkoran::service {

struct ServerOptions {
    std::string address = "127.0.0.1";
    unsigned short port = 47080; // 0: any free port
    int maxConnections = 64;
    std::chrono::milliseconds headerTimeout{60000}; // includes waiting on an idle connection
    std::chrono::milliseconds bodyTimeout{30000};
    std::chrono::milliseconds writeTimeout{30000};
    std::size_t maxBody = 1024 * 1024;
    int workers = 4; // threads that wait on the engine
};

// What the form data of a request asks for, or why it cannot be served.
struct TranslateRequest {
    int status = 200; // 200, or the 4xx to answer with
    std::string error;
    std::string langPair;
    std::string text; // sanitised
};
TranslateRequest ReadTranslateRequest(std::string_view formData);

// Whether a request's Host header names this service: its own address or a
// loopback name ("localhost", "127.0.0.1", "[::1]"), with its port (which
// may be left out only when it is 80). Anything else may be a web page that
// reached the service under its own name (DNS rebinding) and must not use
// the service and its API keys.
bool IsOwnHost(std::string_view host, std::string_view ownAddress, unsigned short port);

class Server {
public:
    Server(boost::asio::io_context& io, Dispatcher& translator, ServerOptions options);
    ~Server();

    // Binds and listens; throws boost::system::system_error on failure.
    void Start();
    // The port listened on (known once Start has bound it).
    unsigned short Port() const { return m_port; }
    // Stops accepting and waits for the translations in progress.
    void Stop();
    // Serves POST /translateDoc with `handler`, on a worker.
    void SetDocumentHandler(DocumentHandler handler) { m_documents = std::move(handler); }

private:
    class Session;
    void Accept();

    boost::asio::io_context& m_io;
    Dispatcher& m_translator;
    ServerOptions m_options;
    boost::asio::ip::tcp::acceptor m_acceptor;
    WorkerPool m_workers;
    DocumentHandler m_documents;
    std::atomic<int> m_connections{0};
    unsigned short m_port = 0;
};

} // namespace tolkoran::service
