// The service under attack and careless use, on loopback only: requests
// that broke it, crowds of idle and slow connections, clients that give up,
// characters the engine reserves, web pages of other sites, and SIGTERM
// whatever is in flight. After each case the service must still answer.
// Every loop is bounded in count and time.
#define DOCTEST_CONFIG_IMPLEMENT
#include "harness.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace harness;
using namespace std::string_literals;
using Clock = std::chrono::steady_clock;

Service* gService = nullptr;

// The service answers a plain request, and has not exited.
bool Alive(Service& service) {
    int status = 0;
    if (::waitpid(service.pid(), &status, WNOHANG) != 0)
        return false;
    Connection c(service.port());
    c.Send("GET /pairs HTTP/1.1\r\n" + OwnHost(service.port()) + "\r\n");
    return c.Receive().status == 200;
}

std::string Post(unsigned short port, const std::string& body, const std::string& fields) {
    return "POST /translate_t HTTP/1.1\r\n" + OwnHost(port) + fields +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string FormBody(const std::string& pair, const std::string& text) {
    return "langpair=" + pair + "&text=" + tolkoran::EncodeText(text);
}

// A long text of numbered sentences, about `bytes` long.
std::string LongText(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "The house number " + std::to_string(i) + " is big and the dog eats.\r\n";
    return text;
}

std::vector<pid_t> Children(pid_t parent) {
    std::vector<pid_t> pids;
    for (const Child& child : ChildrenOf(parent))
        pids.push_back(child.pid);
    return pids;
}

// A raw socket closed with a reset instead of a FIN.
void Reset(int fd) {
    linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(fd);
}

int RawConnect(unsigned short port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

TEST_CASE("Malformed and oversized requests are answered, never fatal") {
    const unsigned short port = gService->port();
    const std::string host = OwnHost(port);
    const std::string big(64 * 1024, 'a');
    struct Row {
        const char* name;
        std::string request;
        int status; // 0: closed without an answer
    };
    const Row rows[] = {
        {"field value of 64 KiB", "GET /pairs HTTP/1.1\r\n" + host + "X-Big: " + big + "\r\n\r\n",
         431},
        {"field name of 64 KiB", "GET /pairs HTTP/1.1\r\n" + host + big + ": 1\r\n\r\n", 431},
        {"many fields", "GET /pairs HTTP/1.1\r\n" + host + [] {
             std::string fields;
             for (int i = 0; i < 2000; ++i)
                 fields += "X-F" + std::to_string(i) + ": " + std::string(40, 'v') + "\r\n";
             return fields;
         }() + "\r\n",
         431},
        {"target of 100 KiB", "GET /translate_t?text=" + std::string(100 * 1024, 'b') +
                                  " HTTP/1.1\r\n" + host + "\r\n",
         431},
        {"no request line", "\r\n\r\n", 400},
        {"bad method", "G@T / HTTP/1.1\r\n" + host + "\r\n", 400},
        {"bad version", "GET / HTTP/9.9\r\n" + host + "\r\n", 400},
        {"no version", "GET /\r\n" + host + "\r\n", 400},
        {"NUL in a field", "GET / HTTP/1.1\r\n" + host + "X-A: a\0b\r\n\r\n"s, 400},
        {"NUL in a name", "GET / HTTP/1.1\r\n" + host + "X-\0A: ab\r\n\r\n"s, 400},
        {"NUL in the target", "GET /\0 HTTP/1.1\r\n"s + host + "\r\n", 400},
        // Equal lengths twice are one length; the form is then translated.
        {"duplicate equal lengths",
         Post(port, "langpair=en|es&text=1",
              "Content-Length: 21\r\nContent-Type: application/x-www-form-urlencoded\r\n"),
         200},
        {"conflicting lengths", Post(port, "langpair=en|es&text=a", "Content-Length: 3\r\n"), 400},
        {"length and chunked",
         "POST /translate_t HTTP/1.1\r\n" + host +
             "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         400},
        {"bad chunk size",
         "POST /translate_t HTTP/1.1\r\n" + host +
             "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n",
         400},
        {"overflowing chunk size",
         "POST /translate_t HTTP/1.1\r\n" + host +
             "Transfer-Encoding: chunked\r\n\r\nfffffffffffffffffff\r\nabc\r\n0\r\n\r\n",
         400},
        {"negative length", Post(port, "", "Content-Length: -1\r\n"), 400},
        // Anything after "chunked" would leave the body's end open: the
        // chunks must not be read as the next request.
        {"chunked not the final coding",
         "POST /translate_t HTTP/1.1\r\n" + host +
             "Transfer-Encoding: chunked, identity\r\n\r\n0\r\n\r\nGET /pairs HTTP/1.1\r\n" +
             host + "\r\n",
         400},
        {"a coding the service cannot undo",
         "POST /translate_t HTTP/1.1\r\n" + host +
             "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n",
         501},
        {"two Host fields", "GET /pairs HTTP/1.1\r\n" + host + host + "\r\n", 400},
        // Neither is a body: both wait whole in memory before they are parsed.
        {"a chunk extension of 1 MiB",
         "POST /translate_t HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n5;x=" +
             std::string(1024 * 1024, 'e') + "\r\nabcde\r\n0\r\n\r\n",
         400},
        {"a trailer of 1 MiB",
         "POST /translate_t HTTP/1.1\r\n" + host +
             "Transfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n0\r\n" + [] {
                 std::string fields;
                 for (int i = 0; fields.size() < 1024 * 1024; ++i)
                     fields += "X-T" + std::to_string(i) + ": " + std::string(100, 't') + "\r\n";
                 return fields;
             }() + "\r\n",
         400},
        // Folded into one line, as the standard allows a server to do.
        {"obsolete line folding", "GET /pairs HTTP/1.1\r\n" + host + "X-A: a\r\n b\r\n\r\n",
         200},
    };
    for (const auto& row : rows) {
        const std::string name = row.name;
        CAPTURE(name);
        Connection c(port);
        c.Send(row.request);
        const Reply reply = c.Receive();
        CHECK(reply.status == row.status);
        CHECK(ProgramResult(reply) == (row.status == 200 && reply.body.find("result_box") !=
                                                                 std::string::npos
                                           ? "1"
                                           : "<no result box>"));
        REQUIRE(Alive(*gService));
    }
}

TEST_CASE("Requests framed as RFC 9112 allows are served") {
    const unsigned short port = gService->port();
    const std::string form = FormBody("en|es", "The house is big.");
    const std::string fields = "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                               std::to_string(form.size()) + "\r\n";
    SUBCASE("an absolute-form target, its authority checked as Host is") {
        const std::string own = "127.0.0.1:" + std::to_string(port);
        const struct {
            std::string target;
            int status;
        } rows[] = {
            {"http://" + own + "/translate_t", 200},
            {"HTTP://localhost:" + std::to_string(port) + "/translate_t?x=1", 200},
            {"http://example.com/translate_t", 421},
        };
        for (const auto& row : rows) {
            CAPTURE(row.target);
            Connection c(port);
            REQUIRE(c.Send("POST " + row.target + " HTTP/1.1\r\n" + OwnHost(port) + fields +
                           "\r\n" + form));
            const Reply reply = c.Receive();
            CHECK(reply.status == row.status);
            CHECK(ProgramResult(reply) ==
                  (row.status == 200 ? "La casa es grande." : "<no result box>"));
        }
    }
    SUBCASE("Expect: 100-continue is answered before the body is sent") {
        Connection c(port);
        REQUIRE(c.Send("POST /translate_t HTTP/1.1\r\n" + OwnHost(port) + fields +
                       "Expect: 100-continue\r\n\r\n"));
        CHECK(c.Receive().status == 100);
        REQUIRE(c.Send(form));
        CHECK(ProgramResult(c.Receive()) == "La casa es grande.");
    }
    SUBCASE("a client that shuts its sending side after the request still gets the answer") {
        // RFC 9112 9.6: a half-close is no abort. Rows: the text with the
        // header, a body sent apart, and a pair list (answered at once).
        const struct {
            const char* name;
            std::string request;
            const char* expected; // the result box, or nullptr for a 200 without one
        } rows[] = {
            {"whole", "POST /translate_t HTTP/1.1\r\n" + OwnHost(port) + fields + "\r\n" + form,
             "La casa es grande."},
            {"long", Post(port, FormBody("en|es", LongText(20 * 1024)),
                          "Content-Type: application/x-www-form-urlencoded\r\n"),
             "El n"},
            {"pairs", "GET /pairs HTTP/1.1\r\n" + OwnHost(port) + "\r\n", nullptr},
            {"HTTP/1.0", "POST /translate_t HTTP/1.0\r\n" + OwnHost(port) + fields + "\r\n" + form,
             "La casa es grande."},
        };
        for (const auto& row : rows) {
            const std::string name = row.name;
            CAPTURE(name);
            Connection c(port);
            REQUIRE(c.Send(row.request));
            REQUIRE(c.ShutWrite());
            Reply reply = c.Receive();
            while (reply.status == 100) // an interim answer may come first
                reply = c.Receive();
            CHECK(reply.status == 200);
            if (row.expected)
                CHECK_EQ(ProgramResult(reply).substr(0, std::strlen(row.expected)), row.expected);
            CHECK(c.ClosedByPeer()); // then the service closes
        }
    }
    SUBCASE("a body over the text limit is refused at its header, not after it") {
        Connection c(port);
        REQUIRE(c.Send("POST /translate_t HTTP/1.1\r\n" + OwnHost(port) +
                       "Content-Type: application/x-www-form-urlencoded\r\n"
                       "Content-Length: 1048577\r\n\r\n"));
        CHECK(c.Receive().status == 413);
    }
}

TEST_CASE("Pipelined requests are answered in order") {
    const unsigned short port = gService->port();
    const std::string type = "Content-Type: application/x-www-form-urlencoded\r\n";
    Connection c(port);
    c.Send(Post(port, FormBody("en|es", "The house is big."), type) +
           Post(port, FormBody("en|es", "The dog eats."), type) + "GET /pairs HTTP/1.1\r\n" +
           OwnHost(port) + "\r\n");
    CHECK_EQ(ProgramResult(c.Receive()), "La casa es grande.");
    CHECK_EQ(ProgramResult(c.Receive()), "El perro come.");
    CHECK_EQ(c.Receive().status, 200);
}

TEST_CASE("Clients that reset or give up") {
    const unsigned short port = gService->port();
    const std::string type = "Content-Type: application/x-www-form-urlencoded\r\n";
    SUBCASE("reset while the answer is written") {
        for (int i = 0; i < 5; ++i) {
            const int fd = RawConnect(port);
            const std::string request = Post(port, FormBody("en|es", LongText(200 * 1024)), type);
            ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
            char some[100];
            ::recv(fd, some, sizeof some, 0); // the answer has begun
            Reset(fd);
        }
        CHECK(Alive(*gService));
    }
    SUBCASE("reset in the middle of the request") {
        const int fd = RawConnect(port);
        const std::string request = Post(port, FormBody("en|es", "Hello"), type);
        ::send(fd, request.data(), request.size() / 2, MSG_NOSIGNAL);
        Reset(fd);
        CHECK(Alive(*gService));
    }
}

TEST_CASE("A stage killed in the middle of a request") {
    Service service({"--pipelines", "1"});
    const std::string type = "Content-Type: application/x-www-form-urlencoded\r\n";
    CHECK_EQ(ProgramResult(Translate(service.port(), "en|es", "Hello world")), "Hola Mundo");
    Connection c(service.port());
    c.Send(Post(service.port(), FormBody("en|es", LongText(300 * 1024)), type));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (pid_t child : Children(service.pid()))
        ::kill(child, SIGKILL);
    const Reply reply = c.Receive();
    // Retried once through a new pipeline, or a failure that says so.
    CHECK((reply.status == 200 || reply.status == 500));
    CHECK(Alive(service));
    CHECK_EQ(ProgramResult(Translate(service.port(), "en|es", "Hello world")), "Hola Mundo");
}

TEST_CASE("Engine stages run without the network") {
    CHECK_EQ(ProgramResult(Translate(gService->port(), "en|es", "Hello world")), "Hola Mundo");
    char own[64] = {};
    REQUIRE(::readlink("/proc/self/ns/net", own, sizeof own - 1) > 0);
    const std::vector<pid_t> stages = Children(gService->pid());
    REQUIRE_FALSE(stages.empty());
    for (const pid_t stage : stages) {
        CAPTURE(stage);
        char theirs[64] = {};
        REQUIRE(::readlink(("/proc/" + std::to_string(stage) + "/ns/net").c_str(), theirs,
                           sizeof theirs - 1) > 0);
        CHECK(std::string(theirs) != own);
    }
}

TEST_CASE("Connections sending part of a body do not lock clients out") {
    Service service({"--max-connections", "64", "--body-idle-timeout-ms", "700"});
    const unsigned short port = service.port();
    REQUIRE(port != 0);
    const std::string start = "POST /translateDoc HTTP/1.1\r\n" + OwnHost(port) +
                              "Content-Type: multipart/form-data; boundary=b\r\n"
                              "Content-Length: 100000\r\n\r\n--b\r\n";
    std::vector<std::unique_ptr<Connection>> holding;
    for (int i = 0; i < 100; ++i) {
        holding.push_back(std::make_unique<Connection>(port));
        holding.back()->Send(start);
    }
    // More of them than the service takes: the oldest make room.
    CHECK_EQ(ProgramResult(Translate(port, "en|es", "The house is big.")), "La casa es grande.");
    // A body that sends nothing for the idle time is closed.
    Connection silent(port);
    REQUIRE(silent.Send(start));
    const auto sent = Clock::now();
    CHECK(silent.ClosedByPeer());
    CHECK(Clock::now() - sent < std::chrono::seconds(5));
    CHECK(Alive(service));
}

TEST_CASE("Crowds of idle and slow connections do not lock clients out") {
    // The test's own side needs the files too.
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    REQUIRE(files.rlim_cur > 2400);
    const unsigned short port = gService->port();
    std::vector<int> idle, slow;
    for (int i = 0; i < 2000; ++i)
        if (const int fd = RawConnect(port); fd >= 0)
            idle.push_back(fd);
    for (int i = 0; i < 200; ++i)
        if (const int fd = RawConnect(port); fd >= 0)
            slow.push_back(fd);
    CHECK(idle.size() == 2000);
    CHECK(slow.size() == 200);
    // The slow ones send a header a byte at a time while a normal client
    // asks, a few times.
    const std::string header = "POST /translate_t HTTP/1.1\r\n" + OwnHost(port) + "X-Slow: ";
    int served = 0;
    Clock::duration worst{};
    for (int round = 0; round < 5; ++round) {
        for (int fd : slow)
            ::send(fd, header.data() + (round % header.size()), 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        const auto start = Clock::now();
        const Reply reply = Translate(port, "en|es", "The house is big.");
        worst = std::max(worst, Clock::now() - start);
        served += ProgramResult(reply) == "La casa es grande." ? 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    CHECK(served == 5);
    // The latency target is the benchmark's; this bound only catches a wait
    // for a time-out.
    CHECK(worst < std::chrono::seconds(5));
    for (int fd : idle)
        ::close(fd);
    for (int fd : slow)
        ::close(fd);
    CHECK(Alive(*gService));
}

TEST_CASE("Work of clients that left is dropped") {
    // One pipeline a direction: without cancelling, the texts left behind
    // would take that pipeline for a long while.
    Service service({"--pipelines", "1"});
    const unsigned short port = service.port();
    const std::string type = "Content-Type: application/x-www-form-urlencoded\r\n";
    CHECK_EQ(ProgramResult(Translate(port, "en|es", "Hello world")), "Hola Mundo");
    const std::string request = Post(port, FormBody("en|es", LongText(400 * 1024)), type);
    std::vector<std::unique_ptr<Connection>> leaving;
    for (int i = 0; i < 6; ++i) {
        leaving.push_back(std::make_unique<Connection>(port));
        leaving.back()->Send(request);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    leaving.clear(); // all of them give up
    const auto start = Clock::now();
    CHECK_EQ(ProgramResult(Translate(port, "en|es", "The house is big.")), "La casa es grande.");
    // About 2.4 MB of text was waiting: without cancelling, this request
    // would wait for all of it (minutes); with it, for the pieces running.
    CHECK(Clock::now() - start < std::chrono::seconds(15));
}

namespace {

// The files in `dir` named as a deformatter names a stored block, and
// those in its folders named as the service's private ones for a format
// handler, that hold `text`.
std::vector<std::string> FilesHolding(const std::string& dir, const std::string& text,
                                      bool deeper = true) {
    std::vector<std::string> found;
    DIR* folder = ::opendir(dir.c_str());
    while (const dirent* entry = folder ? ::readdir(folder) : nullptr) {
        const std::string name = entry->d_name;
        const std::string path = dir + "/" + name;
        struct stat info {};
        if (name == "." || name == ".." || ::lstat(path.c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode) && deeper && name.size() == 15 && name.rfind("tolkoran-", 0) == 0) {
            const auto inner = FilesHolding(path, text, false);
            found.insert(found.end(), inner.begin(), inner.end());
        } else if (S_ISREG(info.st_mode) &&
                   (!deeper || (name.size() == 10 && name.rfind("file", 0) == 0))) {
            std::ifstream file(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)), {});
            if (bytes.find(text) != std::string::npos)
                found.push_back(path);
        }
    }
    if (folder)
        ::closedir(folder);
    return found;
}

// Every offline pair, from the service's own table.
std::vector<std::string> OfflinePairs() {
    Connection c(gService->port());
    c.Send("GET /pairs HTTP/1.1\r\n" + OwnHost(gService->port()) + "\r\n");
    std::vector<std::string> pairs;
    for (const auto& item : nlohmann::json::parse(c.Receive().body))
        if (item["engine"] == "apertium" && item["available"] == true)
            pairs.push_back(item["code"]);
    return pairs;
}

} // namespace

TEST_CASE("Characters the engine reserves come back as they were") {
    const std::vector<std::string> pairs = OfflinePairs();
    CHECK(pairs.size() >= 8);
    std::string ascii; // every printable character, letters run into one unknown word
    for (char ch = '!'; ch <= '~'; ++ch)
        ascii += ch;
    const std::string texts[] = {
        ascii,
        "~ ~/qzx 1~2 ~~ \\~ [~] <~> ~*~ #~@",
        "! \" # $ % & ' ( ) * + , - . / : ; < = > ? @ [ \\ ] ^ _ ` { | } ~ 0 9",
        // combining marks, symbols, emoji (a joined family too), right-to-left
        // words with their marks, byte order mark, no-break and other spaces
        "1\xCC\x81 \xE2\x98\x83 \xE2\x82\xAC \xC2\xA9 \xF0\x9F\x98\x80 "
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9 \xE2\x80\x8F\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"
        "\xE2\x80\x8E \xD8\xA7\xD9\x84\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xE2\x80\xAE\xE2\x80\xAC "
        "\xEF\xBB\xBF \xC2\xA0 \xE3\x80\x80 \xE2\x80\xA8",
    };
    for (const auto& pair : pairs)
        for (const auto& text : texts) {
            CAPTURE(pair);
            CAPTURE(text);
            CHECK(ProgramResult(Translate(gService->port(), pair, text)) == text);
        }
    // Beside translated words too; and no analysis tag of the engine comes
    // out (French "y" has no lemma, and was generated as "<prn>").
    struct Row {
        std::string pair, text, result;
    };
    const Row rows[] = {
        {"en|es", "Use ~/notes and a ~ b", "Notas ~/de uso y un ~ b"},
        {"fr|es", "x~y", "x~"},
        {"fr|en", "x~y", "x~"},
        {"fr|es", "y <prn>", " <prn>"},
    };
    for (const Row& row : rows) {
        CAPTURE(row.pair);
        CAPTURE(row.text);
        CHECK_EQ(ProgramResult(Translate(gService->port(), row.pair, row.text)), row.result);
    }
}

namespace {

// A code point as UTF-8 (three or four bytes).
std::string Utf8(char32_t cp) {
    std::string out;
    if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    }
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
    return out;
}

} // namespace

TEST_CASE("Noncharacters are replaced as NUL is, in every offline pair") {
    const std::vector<std::string> pairs = OfflinePairs();
    CHECK(pairs.size() >= 8);
    // All 66: U+FDD0..U+FDEF and the last two of each of the 17 planes.
    std::vector<char32_t> noncharacters;
    for (char32_t cp = 0xFDD0; cp <= 0xFDEF; ++cp)
        noncharacters.push_back(cp);
    for (char32_t plane = 0; plane <= 0x10; ++plane) {
        noncharacters.push_back(plane << 16 | 0xFFFE);
        noncharacters.push_back(plane << 16 | 0xFFFF);
    }
    REQUIRE(noncharacters.size() == 66);
    std::string text, expected;
    for (std::size_t i = 0; i < noncharacters.size(); ++i) {
        text += std::to_string(i) + " " + Utf8(noncharacters[i]) + " ";
        expected += std::to_string(i) + " \xEF\xBF\xBD ";
    }
    text += "0";
    expected += "0";
    for (const auto& pair : pairs) {
        CAPTURE(pair);
        const Reply reply = Translate(gService->port(), pair, text);
        CHECK(reply.status == 200);
        CHECK(ProgramResult(reply) == expected);
    }
}

TEST_CASE("Pages of other sites cannot use the service") {
    const unsigned short port = gService->port();
    const std::string own = "http://127.0.0.1:" + std::to_string(port);
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string body = FormBody("en|es", "Hello world");
    struct Row {
        const char* name;
        std::string fields;
        int status;
    };
    const Row rows[] = {
        {"the program's own request", form, 200},
        {"the service's own form", "Origin: " + own + "\r\nSec-Fetch-Site: same-origin\r\n" + form,
         200},
        {"typed by the user", "Sec-Fetch-Site: none\r\n" + form, 200},
        {"as localhost", "Origin: http://localhost:" + std::to_string(port) + "\r\n" + form, 200},
        {"form post of another site", "Origin: http://evil.example\r\n" + form, 403},
        {"origin on another port", "Origin: http://127.0.0.1:1\r\n" + form, 403},
        {"origin over https", "Origin: https://127.0.0.1:" + std::to_string(port) + "\r\n" + form,
         403},
        {"opaque origin", "Origin: null\r\n" + form, 403},
        {"cross-site fetch", "Sec-Fetch-Site: cross-site\r\n" + form, 403},
        {"same-site fetch", "Sec-Fetch-Site: same-site\r\n" + form, 403},
        {"no-cors text/plain", "Content-Type: text/plain;charset=UTF-8\r\n", 403},
        {"no content type", "", 403},
        {"JSON", "Content-Type: application/json\r\n", 403},
        {"multipart", "Content-Type: multipart/form-data; boundary=x\r\n", 415},
    };
    for (const auto& row : rows) {
        const std::string name = row.name;
        CAPTURE(name);
        Connection c(port);
        c.Send(Post(port, body, row.fields));
        const Reply reply = c.Receive();
        CHECK(reply.status == row.status);
        CHECK(ProgramResult(reply) == (row.status == 200 ? "Hola Mundo" : "<no result box>"));
        if (row.status == 403)
            CHECK(tolkoran::CutErrorBox(reply.body).has_value()); // with its reason
    }
    // An <img> or a link: the form, filled in, no translation.
    Connection c(port);
    c.Send("GET /translate_t?langpair=en%7Ces&text=Hello HTTP/1.1\r\n" + OwnHost(port) +
           "Sec-Fetch-Site: cross-site\r\n\r\n");
    const Reply img = c.Receive();
    CHECK(img.status == 403);
    CHECK(ProgramResult(img) == "<no result box>");
}

TEST_CASE("SIGTERM and SIGINT end the service in time, whatever runs") {
    const std::string type = "Content-Type: application/x-www-form-urlencoded\r\n";
    struct Row {
        const char* name;
        int signal;
        int longTexts;    // clients with long texts in flight
        bool hungStage;   // a stage stopped with SIGSTOP
        bool document;    // a client waits for a long document's text
    };
    const Row rows[] = {
        {"idle", SIGTERM, 0, false, false},
        {"idle, SIGINT", SIGINT, 0, false, false},
        {"a long text translating, SIGINT", SIGINT, 1, false, false},
        {"a long text translating", SIGTERM, 1, false, false},
        {"requests queued for a busy pipeline", SIGTERM, 6, false, false},
        {"a hung stage", SIGTERM, 2, true, false},
        {"a format handler reading a document", SIGTERM, 0, false, true},
    };
    // A page the deformatter takes over a second to read, with a block of
    // markup it stores in a file as it starts.
    const std::string marker = "tolkoran-sigterm-" + std::to_string(::getpid());
    std::string page = "<html><head><style>/* " + marker + " */\n";
    for (int i = 0; page.size() < 20000; ++i)
        page += "p.c" + std::to_string(i) + " { font: 12px/1.5 serif; }\n";
    page += "</style></head><body>";
    for (int i = 0; page.size() < 16 * 1024 * 1024; ++i)
        page += "<p>The house number " + std::to_string(i) + " is <b>big</b> and the dog eats.</p>\n";
    page += "</body></html>";
    for (const auto& row : rows) {
        const std::string name = row.name;
        CAPTURE(name);
        auto service = std::make_unique<Service>(std::vector<std::string>{"--pipelines", "1"});
        const unsigned short port = service->port();
        REQUIRE(port != 0);
        CHECK_EQ(ProgramResult(Translate(port, "en|es", "Hello world")), "Hola Mundo");
        std::vector<std::unique_ptr<Connection>> clients;
        for (int i = 0; i < row.longTexts; ++i) {
            clients.push_back(std::make_unique<Connection>(port));
            clients.back()->Send(Post(port, FormBody("en|es", LongText(300 * 1024)), type));
        }
        if (row.document) {
            const std::string body = "--b\r\nContent-Disposition: form-data; name=\"file\"; "
                                     "filename=\"long.html\"\r\n\r\n" +
                                     page + "\r\n--b--\r\n";
            clients.push_back(std::make_unique<Connection>(port));
            clients.back()->Send("POST /documentText HTTP/1.1\r\n" + OwnHost(port) +
                                 "Content-Type: multipart/form-data; boundary=b\r\n"
                                 "Content-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n" + body);
        }
        Connection idle(port);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The document's work has begun once its handler stored the marked
        // block; receiving 16 MiB can take a while on a loaded machine.
        for (int i = 0; row.document && i < 1500 && FilesHolding("/tmp", marker).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::vector<pid_t> stages = Children(service->pid());
        CHECK(!stages.empty());
        if (row.hungStage)
            for (pid_t stage : stages)
                ::kill(stage, SIGSTOP);
        const auto start = Clock::now();
        ::kill(service->pid(), row.signal);
        int status = -1;
        pid_t ended = 0;
        while ((ended = ::waitpid(service->pid(), &status, WNOHANG)) == 0 &&
               Clock::now() - start < std::chrono::seconds(20))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto took = Clock::now() - start;
        REQUIRE(ended == service->pid());
        CHECK(WIFEXITED(status));
        CHECK(WEXITSTATUS(status) == 0);
        // Two seconds is the bound; a loaded machine (sanitizers) gets slack.
        CHECK(took < std::chrono::seconds(4));
        for (pid_t stage : stages) {
            // Killed by the service, not left running (or stopped).
            bool gone = false;
            for (int i = 0; i < 50 && !gone; ++i) {
                std::ifstream statFile("/proc/" + std::to_string(stage) + "/stat");
                std::string stat((std::istreambuf_iterator<char>(statFile)), {});
                gone = stat.empty() || stat[stat.rfind(')') + 2] == 'Z';
                if (!gone)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            CHECK_MESSAGE(gone, stage);
        }
        // A request whose work had begun is answered that the service
        // stopped (one still being received may be closed unanswered).
        for (const auto& client : clients) {
            const int answered = client->Receive().status;
            CHECK((answered == 503 || (answered == 0 && !row.document)));
        }
        // The handler killed left no file of the document behind.
        CHECK(FilesHolding("/tmp", marker).empty());
        service->Reaped(); // its fixture must not signal the pid again
    }
}

int main(int argc, char** argv) {
    return RunWithService(argc, argv, gService);
}
