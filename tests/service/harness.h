// The service as a client meets it: the real executable started on a free
// loopback port, and raw HTTP bytes over real sockets.
#pragma once

#include "protocol/resultbox.h"
#include "translate/textsubst.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace harness {

inline std::string gServicePath;

// One running service; killed and reaped when the fixture goes away.
class Service {
public:
    explicit Service(std::vector<std::string> extraArgs = {}) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<std::string> args = {gServicePath, "--port", "0"};
            args.insert(args.end(), extraArgs.begin(), extraArgs.end());
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(out[0]);
        const auto colon = line.rfind(':');
        if (line.rfind("listening on ", 0) == 0 && colon != std::string::npos)
            port_ = static_cast<unsigned short>(std::stoi(line.substr(colon + 1)));
    }
    ~Service() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    unsigned short port() const { return port_; }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    unsigned short port_ = 0;
};

struct Reply {
    int status = 0; // 0: connection closed without an answer
    std::string headers;
    std::string body;
};

class Connection {
public:
    explicit Connection(unsigned short port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval tv{90, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Connection() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Reads one answer (headers and a Content-Length body).
    Reply Receive() {
        Reply reply;
        std::size_t headerEnd;
        while ((headerEnd = pending_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill())
                return reply;
        reply.headers = pending_.substr(0, headerEnd + 4);
        pending_.erase(0, headerEnd + 4);
        reply.status = std::atoi(reply.headers.c_str() + 9);
        std::size_t length = 0;
        std::string lower = reply.headers;
        for (auto& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const auto at = lower.find("\r\ncontent-length:");
        if (at != std::string::npos)
            length = std::stoul(lower.substr(at + 17));
        while (pending_.size() < length)
            if (!Fill())
                return Reply{};
        reply.body = pending_.substr(0, length);
        pending_.erase(0, length);
        return reply;
    }
    // True when the service closed the connection.
    bool ClosedByPeer() {
        char c;
        return ::recv(fd_, &c, 1, 0) == 0;
    }
    bool ok() const { return fd_ >= 0; }

private:
    bool Fill() {
        char buffer[65536];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        pending_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    int fd_ = -1;
    std::string pending_;
};

// The program's own query encoding.
inline std::string ProgramRequest(const std::string& pair, const std::string& text) {
    const std::string body = "langpair=" + pair + "&text=" + tolkoran::EncodeText(text);
    return "POST /translate_t HTTP/1.1\r\nHost: 127.0.0.1:47080\r\nContent-Length: " +
           std::to_string(body.size()) +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n" + body;
}

// The translation as the program shows it, or "<no result box>".
inline std::string ProgramResult(const Reply& reply) {
    const auto box = tolkoran::CutResultBox(reply.body);
    return box ? tolkoran::DecodeText(*box) : "<no result box>";
}

inline Reply Translate(unsigned short port, const std::string& pair, const std::string& text) {
    Connection c(port);
    c.Send(ProgramRequest(pair, text));
    return c.Receive();
}

} // namespace harness
