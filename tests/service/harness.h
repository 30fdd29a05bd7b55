// The service as a client meets it: the real executable started on a free
// loopback port, raw HTTP bytes over real sockets, and loopback stand-ins
// for the servers it asks in turn.
#pragma once

#include "protocol/wire.h"
#include "protocol/ascii.h"
#include "standinserver.h"

#include <doctest/doctest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace harness {

inline std::string gServicePath;

struct Child {
    pid_t pid;
    char state;
    std::string cmdline;
};

// The service's child processes (the pipeline stages), from /proc.
inline std::vector<Child> ChildrenOf(pid_t parent) {
    std::vector<Child> children;
    DIR* proc = ::opendir("/proc");
    while (const dirent* entry = proc ? ::readdir(proc) : nullptr) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(statFile)), {});
        const auto paren = stat.rfind(')');
        if (paren == std::string::npos || paren + 4 > stat.size())
            continue;
        const char state = stat[paren + 2];
        const pid_t ppid = static_cast<pid_t>(std::atoi(stat.c_str() + paren + 4));
        if (ppid != parent)
            continue;
        std::ifstream cmdFile("/proc/" + std::to_string(pid) + "/cmdline");
        std::string cmd((std::istreambuf_iterator<char>(cmdFile)), {});
        for (auto& ch : cmd)
            if (ch == '\0')
                ch = ' ';
        children.push_back({pid, state, cmd});
    }
    if (proc)
        ::closedir(proc);
    return children;
}

// An empty folder (of Apertium modes, of dictionaries): a service without
// local Apertium pairs, or without dictionaries.
inline std::string EmptyModes() {
    static const std::string dir = [] {
        char name[] = "/tmp/tolkoran-nomodes-XXXXXX";
        const char* made = ::mkdtemp(name);
        return std::string(made ? made : "/nonexistent");
    }();
    return dir;
}

// Variables set in a service's environment (an empty value unsets one).
using Environment = std::vector<std::pair<std::string, std::string>>;

// One running service; killed and reaped when the fixture goes away. Its
// error output goes to `errorFile` when one is named.
class Service {
public:
    explicit Service(std::vector<std::string> extraArgs = {}, const Environment& environment = {},
                     const std::string& errorFile = {}) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            for (const auto& [name, value] : environment) {
                if (value.empty())
                    ::unsetenv(name.c_str());
                else
                    ::setenv(name.c_str(), value.c_str(), 1);
            }
            if (!errorFile.empty()) {
                const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (err >= 0)
                    ::dup2(err, 2);
            }
            std::vector<std::string> args = {gServicePath, "--port", "0"};
            args.insert(args.end(), extraArgs.begin(), extraArgs.end());
            // The machine's dictionaries only where a test asks for them,
            // so that the pairs the other tests count stay the same.
            if (std::find(args.begin(), args.end(), "--dictionaries") == args.end()) {
                args.emplace_back("--dictionaries");
                args.push_back(EmptyModes());
            }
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
    // The test has reaped the process itself.
    void Reaped() { pid_ = -1; }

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
        const std::string lower = tolkoran::AsciiLower(reply.headers);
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
    // Shuts the sending side: the service reads the end of the requests.
    bool ShutWrite() { return ::shutdown(fd_, SHUT_WR) == 0; }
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

// The Host field the program sends to its local service on `port`.
inline std::string OwnHost(unsigned short port) {
    return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
}

// `request` with that Host field behind its first line, unless it has one.
inline std::string WithHost(const std::string& request, unsigned short port) {
    const auto line = request.find("\r\n");
    if (request.find("\r\nHost: ") != std::string::npos || line == std::string::npos)
        return request;
    return request.substr(0, line + 2) + OwnHost(port) + request.substr(line + 2);
}

inline std::string ProgramRequest(const std::string& pair, const std::string& text,
                                  unsigned short port) {
    const std::string body = tolkoran::TranslateForm(pair, tolkoran::EncodeText(text));
    return "POST " + std::string(tolkoran::kTranslatePath) + " HTTP/1.1\r\n" + OwnHost(port) +
           "Content-Length: " + std::to_string(body.size()) +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n" + body;
}

// The translation as the program shows it, or "<no result box>".
inline std::string ProgramResult(const Reply& reply) {
    const auto box = tolkoran::CutResultBox(reply.body);
    return box ? tolkoran::DecodeText(*box) : "<no result box>";
}

inline Reply Translate(unsigned short port, const std::string& pair, const std::string& text) {
    Connection c(port);
    c.Send(ProgramRequest(pair, text, port));
    return c.Receive();
}

using tolkoran::testing::ReceivedRequest;
using tolkoran::testing::StandInServer;

// The start of every service test's main: the path of tolkoran-service
// comes first, doctest's options after it; broken pipes become errors
// instead of signals, and the user's configured servers stay out. Returns
// false, after a usage line, when the path is missing.
inline bool TakeServicePath(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::cerr << "usage: " << argv[0] << " PATH-TO-tolkoran-service [DOCTEST-OPTIONS]\n";
        return false;
    }
    gServicePath = argv[1];
    std::signal(SIGPIPE, SIG_IGN);
    ::setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
    return true;
}

// Runs the tests with the options behind the service's path.
inline int RunTests(int argc, char** argv) {
    doctest::Context context(argc - 1, argv + 1);
    return context.run();
}

// The whole main of a test whose cases share one service: it is started
// once, and `shared` points at it while the cases run.
inline int RunWithService(int argc, char** argv, Service*& shared,
                          std::vector<std::string> serviceArgs = {}) {
    if (!TakeServicePath(argc, argv))
        return 2;
    Service service(std::move(serviceArgs));
    if (service.port() == 0) {
        std::cerr << "the service did not start\n";
        return 1;
    }
    shared = &service;
    const int result = RunTests(argc, argv);
    shared = nullptr;
    return result;
}

} // namespace harness
