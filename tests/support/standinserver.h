// A loopback HTTP server for the plain C++ tests (doctest, no Qt), in a
// thread of its own.
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tolkoran::testing {

// One request as a stand-in server read it.
struct ReceivedRequest {
    bool complete = false; // the header block arrived
    std::string line;      // start line without its version: "POST /path"
    std::string headers;   // the header block, each field ending in CRLF
    std::string body;      // as many bytes as Content-Length says
};

// A loopback server in a thread of its own, for tests without a Qt event
// loop (the service's stand-ins for the servers it asks): it reads one
// request per connection, keeps it, sends what `answer` makes of it (or the
// scripted bytes for its path) and closes the connection. A silent one
// accepts connections and holds them open, reading and answering nothing.
// The QtTest programs use ScriptedServer (scriptedserver.h).
class StandInServer {
public:
    using Answer = std::function<std::string(const ReceivedRequest&)>;

    explicit StandInServer(Answer answer, bool silent = false)
        : answer_(std::move(answer)), silent_(silent) {
        Start();
    }
    // Answers each path ("/listPairs") with its bytes, any other with 404.
    explicit StandInServer(std::map<std::string, std::string> byPath, bool silent = false)
        : answer_([byPath = std::move(byPath)](const ReceivedRequest& request) {
              const auto found = byPath.find(request.line.substr(request.line.find(' ') + 1));
              return found != byPath.end() ? found->second
                                           : Json(404, R"({"status": "error"})");
          }),
          silent_(silent) {
        Start();
    }
    ~StandInServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
        for (int fd : held_)
            ::close(fd);
    }
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    unsigned short port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // "POST /path\n" and the body of each request, in order.
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    // A JSON answer that closes the connection, as the remote servers give.
    static std::string Json(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) +
               " X\r\nContent-Type: application/json; charset=UTF-8\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void Start() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }

    static ReceivedRequest Read(int client) {
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos, length = 0;
        for (;;) {
            if (headerEnd == std::string::npos &&
                (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                const auto at = data.find("Content-Length: ");
                length = at < headerEnd ? std::stoul(data.substr(at + 16)) : 0;
            }
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length)
                break;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        ReceivedRequest request;
        request.line = data.substr(0, data.find(" HTTP/"));
        if (headerEnd != std::string::npos) {
            request.complete = true;
            request.headers = data.substr(0, headerEnd + 2);
            request.body = data.substr(headerEnd + 4);
        }
        return request;
    }

    void Run() {
        while (!stop_) {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0)
                return;
            if (silent_) {
                held_.push_back(client);
                continue;
            }
            const ReceivedRequest request = Read(client);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request.line + "\n" + request.body);
            }
            const std::string bytes = answer_(request);
            ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    Answer answer_;
    bool silent_;
    int fd_ = -1;
    unsigned short port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::vector<int> held_; // connections a silent server keeps open
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

} // namespace tolkoran::testing
