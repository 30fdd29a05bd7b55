// A real server session: the service's Server, with its own limits, on a
// loopback port, gets the input over a TCP connection (in pieces, then the
// end of the client's sending side) and must answer with well-formed
// responses or close, never throw out of the event loop or crash. The
// engines are left out (every pair is "not installed"), so what is checked
// is the HTTP side: limits, parser errors, routing, the Host and cross-site
// rules, keep-alive and pipelining.
//
// Input: one byte (bits 0-6: a field of that many KiB inserted before the
// header's end, to reach the field and header limits; bit 7: send the bytes
// in 7-byte pieces), then the request bytes. "PORT" in them becomes the
// server's port.
#include "fuzz/check.h"
#include "protocol/wire.h"
#include "service/routes/routes.h"
#include "service/http/server.h"

#include <boost/asio/io_context.hpp>

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

using namespace tolkoran;
using namespace tolkoran::service;

namespace {

struct Fixture {
    boost::asio::io_context io{1};
    Dispatcher dispatcher{{}};
    std::unique_ptr<Server> server;

    Fixture() {
        ServerOptions options; // the service's own limits
        options.port = 0;
        options.headerTimeout = std::chrono::milliseconds(500);
        server = std::make_unique<Server>(io, dispatcher, options);
        server->Start();
    }
};

Fixture& Shared() {
    static Fixture* fixture = new Fixture(); // lives as long as the process
    return *fixture;
}

void Replace(std::string& text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Checks each response in the bytes the service sent.
void CheckResponses(const std::string& received) {
    static const std::set<int> known = {200, 400, 403, 404, 405, 413, 415, 421, 422, 431, 500,
                                        502, 503};
    std::size_t at = 0;
    while (at < received.size()) {
        Check(received.compare(at, 9, "HTTP/1.1 ") == 0 || received.compare(at, 9, "HTTP/1.0 ") == 0,
              "answer is not an HTTP response");
        const int status = std::atoi(received.c_str() + at + 9);
        Check(known.count(status) == 1, "unexpected status");
        const auto end = received.find("\r\n\r\n", at);
        Check(end != std::string::npos, "response header without its end");
        const auto length = received.find("Content-Length: ", at);
        Check(length != std::string::npos && length < end, "response without Content-Length");
        const std::size_t size = std::strtoul(received.c_str() + length + 16, nullptr, 10);
        Check(end + 4 + size <= received.size(), "response body cut short");
        const std::string body = received.substr(end + 4, size);
        Check(status == 200 || !CutResultBox(body).has_value(), "failure with a result box");
        at = end + 4 + size;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    Fixture& fixture = Shared();
    const unsigned short port = fixture.server->Port();
    std::string request(reinterpret_cast<const char*>(data + 1), size - 1);
    Replace(request, "PORT", std::to_string(port));
    if (const unsigned kib = data[0] & 0x7F) {
        const auto end = request.find("\r\n\r\n");
        if (end != std::string::npos)
            request.insert(end + 2, "X-Fill: " + std::string(kib * 1024, 'a') + "\r\n");
    }
    const bool pieces = data[0] & 0x80;

    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Check(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0, "connect");
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

    std::string received;
    std::size_t sent = 0;
    bool shut = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        if (sent < request.size()) {
            const std::size_t chunk = pieces ? std::min<std::size_t>(7, request.size() - sent)
                                             : request.size() - sent;
            const ssize_t n = ::send(fd, request.data() + sent, chunk, MSG_NOSIGNAL);
            if (n > 0)
                sent += static_cast<std::size_t>(n);
            else if (n < 0 && errno != EAGAIN)
                sent = request.size(); // the service closed: the rest is not read
        } else if (!shut) {
            ::shutdown(fd, SHUT_WR);
            shut = true;
        }
        // Whatever a handler throws comes out of the event loop here.
        fixture.io.run_for(std::chrono::milliseconds(1));
        char buffer[65536];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0)
            received.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            break; // closed (or reset) by the service
        Check(std::chrono::steady_clock::now() < deadline, "connection neither answered nor closed");
    }
    ::close(fd);
    CheckResponses(received);
    return 0;
}
