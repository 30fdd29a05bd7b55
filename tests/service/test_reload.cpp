// The service reading service.conf again while it runs: servers named,
// changed and removed by rename, in place, by making and removing the file,
// and by SIGHUP; requests running on a server the file no longer names; a
// file that cannot be used. The servers are APy stand-ins on loopback.
#define DOCTEST_CONFIG_IMPLEMENT
#include "harness.h"

#include "protocol/pairs.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace {

using namespace harness;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// English to Spanish: no local engine has it in these services (--modes
// names an empty folder), so only a named server translates it.
const char* const kPair = "en|es";

// An APy server whose "translation" of every text is its own tag, after
// `delay` (one request at a time), and which counts the texts it was sent.
class TaggedApy {
public:
    explicit TaggedApy(std::string tag, std::chrono::milliseconds delay = {})
        : tag_(std::move(tag)), delay_(delay),
          server_([this](const ReceivedRequest& request) { return Answer(request); }) {}
    std::string url() const { return server_.url(); }
    int Texts() const { return texts_.load(); }

private:
    static std::string Json(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=UTF-8\r\n"
               "Content-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    std::string Answer(const ReceivedRequest& request) {
        if (request.line.find("/listPairs") != std::string::npos)
            return Json(R"({"responseData": [{"sourceLanguage": "eng", "targetLanguage": "spa"}],)"
                        R"( "responseDetails": null, "responseStatus": 200})");
        ++texts_;
        std::this_thread::sleep_for(delay_);
        return Json(R"({"responseData": {"translatedText": ")" + tag_ +
                    R"("}, "responseDetails": null, "responseStatus": 200})");
    }

    std::string tag_;
    std::chrono::milliseconds delay_;
    std::atomic<int> texts_{0};
    StandInServer server_; // last: it stops before what its answers use goes
};

std::string ServerConf(const std::string& url) {
    return "[engine apy]\nkind = apy\nurl = " + url + "\n";
}

// A configuration home of its own for one service, its service.conf not
// made yet (nor its folder), and the service's log beside it.
class Home {
public:
    Home() {
        char dir[] = "/tmp/tolkoran-reload-XXXXXX";
        dir_ = ::mkdtemp(dir);
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    }
    ~Home() {
        ::setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
        Run("rm -rf '" + dir_ + "'");
    }
    std::string folder() const { return dir_ + "/tolkoran"; }
    std::string file() const { return folder() + "/service.conf"; }
    std::string log() const { return dir_ + "/service.log"; }

    // As the program's dialog writes it: a new file renamed over the old.
    void Replace(const std::string& text) const {
        ::mkdir(folder().c_str(), 0700);
        const std::string temporary = folder() + "/.service.conf.new";
        Write(temporary, text);
        REQUIRE(std::rename(temporary.c_str(), file().c_str()) == 0);
    }
    // As an editor that writes in place: the same file, truncated.
    void Edit(const std::string& text) const {
        ::mkdir(folder().c_str(), 0700);
        Write(file(), text);
    }
    std::string Log() const {
        std::ifstream in(log());
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    static void Run(const std::string& command) { CHECK(std::system(command.c_str()) == 0); }

private:
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::trunc) << text;
        ::chmod(path.c_str(), 0600);
    }
    std::string dir_;
};

struct PairsReply {
    json pair; // the kPair row
    std::string configError;
};

PairsReply Pairs(unsigned short port) {
    Connection c(port);
    c.Send("GET /pairs HTTP/1.1\r\n" + OwnHost(port) + "\r\n");
    const Reply reply = c.Receive();
    PairsReply pairs;
    const json list = json::parse(reply.body, nullptr, false);
    if (list.is_array())
        pairs.pair = list.at(static_cast<std::size_t>(tolkoran::FindLangPair(kPair)));
    std::smatch match;
    if (std::regex_search(reply.headers, match,
                          std::regex("\r\nX-Tolkoran-Config-Error: ([^\r]*)", std::regex::icase)))
        pairs.configError = match[1].str();
    return pairs;
}

// The server that translates kPair, once its pairs are known; "" for none.
std::string ServerOf(const PairsReply& pairs) {
    if (!pairs.pair.is_object() || !pairs.pair.contains("server"))
        return {};
    return pairs.pair["available"] == true ? pairs.pair["server"].get<std::string>() : "<down>";
}

// Polls /pairs until `done` holds, within a bound; the last answer.
PairsReply PairsOnce(unsigned short port, const std::function<bool(const PairsReply&)>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    PairsReply pairs = Pairs(port);
    while (!done(pairs) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pairs = Pairs(port);
    }
    return pairs;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_CASE("servers named, changed and removed in the file are used without a restart") {
    TaggedApy first("primero"), second("segundo");
    Home home;
    Service service({"--modes", EmptyModes()}, {}, home.log());
    REQUIRE(service.port() != 0);
    const unsigned short port = service.port();
    struct Step {
        const char* name;
        std::function<void()> change;
        std::string server; // "" for none
        std::string translation;
    };
    const Step steps[] = {
        {"folder and file made", [&] { home.Edit(ServerConf(first.url())); }, first.url(),
         "primero"},
        {"replaced by rename", [&] { home.Replace(ServerConf(second.url())); }, second.url(),
         "segundo"},
        {"edited in place", [&] { home.Edit("# back\n" + ServerConf(first.url())); }, first.url(),
         "primero"},
        {"both servers, the second first",
         [&] { home.Replace(ServerConf(second.url()) + "[engine b]\nkind = apy\nurl = " +
                            first.url() + "\n"); },
         second.url(), "segundo"},
        {"removed", [&] { std::remove(home.file().c_str()); }, "", ""},
        {"made again", [&] { home.Replace(ServerConf(first.url())); }, first.url(), "primero"},
        {"emptied in place", [&] { home.Edit(""); }, "", ""},
    };
    CHECK(ServerOf(Pairs(port)).empty());
    for (const Step& step : steps) {
        CAPTURE(step.name);
        step.change();
        const PairsReply pairs =
            PairsOnce(port, [&](const PairsReply& p) { return ServerOf(p) == step.server; });
        CHECK(ServerOf(pairs) == step.server);
        CHECK(pairs.configError.empty());
        const Reply reply = Translate(port, kPair, "Hello");
        if (step.server.empty()) {
            CHECK(reply.status != 200);
        } else {
            CHECK(reply.status == 200);
            CHECK(ProgramResult(reply) == step.translation);
        }
    }
    // Every change was read (an edit in place may be read half written too).
    CHECK(Count(home.Log(), "read again") >= std::size(steps));
}

TEST_CASE("requests running on a server the file no longer names are all answered by it") {
    // The old server takes its time, one text after another, so that most
    // of the requests still wait for it when the file names another.
    TaggedApy old("viejo", std::chrono::milliseconds(400)), next("nuevo");
    Home home;
    home.Replace(ServerConf(old.url()));
    Service service({"--modes", EmptyModes()}, {}, home.log());
    REQUIRE(service.port() != 0);
    const unsigned short port = service.port();
    REQUIRE(ServerOf(PairsOnce(port, [&](const PairsReply& p) {
                return ServerOf(p) == old.url();
            })) == old.url());

    constexpr int kRequests = 6;
    std::vector<std::unique_ptr<Connection>> clients;
    for (int i = 0; i < kRequests; ++i) {
        clients.push_back(std::make_unique<Connection>(port));
        REQUIRE(clients.back()->Send(ProgramRequest(kPair, "Hello " + std::to_string(i), port)));
    }
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (old.Texts() == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    REQUIRE(old.Texts() > 0);
    home.Replace(ServerConf(next.url()));
    CHECK(ServerOf(PairsOnce(port, [&](const PairsReply& p) {
              return ServerOf(p) == next.url();
          })) == next.url());
    CHECK(old.Texts() < kRequests); // the reload came while requests waited
    // New requests go to the new server, meanwhile and afterwards.
    CHECK(ProgramResult(Translate(port, kPair, "Hello")) == "nuevo");

    for (const auto& client : clients) {
        const Reply reply = client->Receive();
        CHECK(reply.status == 200);
        CHECK(ProgramResult(reply) == "viejo");
    }
    CHECK(old.Texts() == kRequests);
    CHECK(next.Texts() == 1);
    CHECK(ProgramResult(Translate(port, kPair, "Hello")) == "nuevo");
}

TEST_CASE("a file that cannot be used keeps the servers it had and says why") {
    const bool root = ::geteuid() == 0;
    struct Row {
        const char* name;
        std::function<void(const Home&)> breakIt;
        std::string reason; // in the log line and the /pairs field
        bool needsNonRoot;
    };
    const Row rows[] = {
        // Works as root too, where permissions do not stop a read.
        {"a folder in its place",
         [](const Home& home) {
             std::remove(home.file().c_str());
             ::mkdir(home.file().c_str(), 0700);
         },
         " is not a regular file; it is not used", false},
        {"not INI", [](const Home& home) { home.Edit("[engine apy\nkind = apy\n"); },
         ":1: unmatched '['; the file is not used", false},
        {"larger than its limit",
         [](const Home& home) { home.Edit("# " + std::string(70 * 1024, 'x') + "\n"); },
         " is larger than 64 KiB; it is not used", false},
        {"unreadable", [](const Home& home) { ::chmod(home.file().c_str(), 0); },
         " cannot be read: Permission denied", true},
    };
    for (const Row& row : rows) {
        CAPTURE(row.name);
        if (row.needsNonRoot && root) {
            MESSAGE("left out as root, whom permissions do not stop");
            continue;
        }
        TaggedApy kept("guardado"), fixed("arreglado");
        Home home;
        home.Replace(ServerConf(kept.url()));
        Service service({"--modes", EmptyModes()}, {}, home.log());
        REQUIRE(service.port() != 0);
        const unsigned short port = service.port();
        REQUIRE(ServerOf(PairsOnce(port, [&](const PairsReply& p) {
                    return ServerOf(p) == kept.url();
                })) == kept.url());

        row.breakIt(home);
        const PairsReply broken =
            PairsOnce(port, [](const PairsReply& p) { return !p.configError.empty(); });
        const std::string why =
            home.file() + row.reason + "; the servers it named before stay in use";
        CHECK(broken.configError == why);
        CHECK(ServerOf(broken) == kept.url());
        CHECK(ProgramResult(Translate(port, kPair, "Hello")) == "guardado");
        CHECK(Count(home.Log(), why + "\n") == 1);

        // Fixed: the new servers count and the reason goes.
        if (row.needsNonRoot)
            ::chmod(home.file().c_str(), 0600);
        else
            Home::Run("rm -rf '" + home.file() + "'");
        home.Replace(ServerConf(fixed.url()));
        const PairsReply good = PairsOnce(port, [&](const PairsReply& p) {
            return ServerOf(p) == fixed.url() && p.configError.empty();
        });
        CHECK(ServerOf(good) == fixed.url());
        CHECK(good.configError.empty());
        CHECK(ProgramResult(Translate(port, kPair, "Hello")) == "arreglado");
        // Said once for the change, not on every look at the file since.
        CHECK(Count(home.Log(), why + "\n") == 1);
    }
}

TEST_CASE("an unusable file at the start gives no servers and says why") {
    Home home;
    home.Edit("[engine\n");
    Service service({"--modes", EmptyModes()}, {}, home.log());
    REQUIRE(service.port() != 0);
    const PairsReply pairs = Pairs(service.port());
    CHECK(ServerOf(pairs).empty());
    // Nothing was named before, so nothing is said to stay.
    CHECK(pairs.configError == home.file() + ":1: unmatched '['; the file is not used");
}

TEST_CASE("SIGHUP reads the file again at once and the service keeps answering") {
    TaggedApy apy("hup");
    Home home;
    home.Replace(ServerConf(apy.url()));
    ::chmod(home.file().c_str(), 0644); // a message the file gives on each reading
    const std::string risky = " can be read by other users";
    Service service({"--modes", EmptyModes()}, {}, home.log());
    REQUIRE(service.port() != 0);
    const unsigned short port = service.port();
    for (int hangups = 1; hangups <= 3; ++hangups) {
        CAPTURE(hangups);
        REQUIRE(::kill(service.pid(), SIGHUP) == 0);
        // Read again though it did not change: its message once more.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Count(home.Log(), risky) < static_cast<std::size_t>(hangups) + 1 &&
               Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        CHECK(Count(home.Log(), risky) == static_cast<std::size_t>(hangups) + 1);
        CHECK(::waitpid(service.pid(), nullptr, WNOHANG) == 0); // still running
        CHECK(ServerOf(PairsOnce(port, [&](const PairsReply& p) {
                  return ServerOf(p) == apy.url();
              })) == apy.url());
        CHECK(ProgramResult(Translate(port, kPair, "Hello")) == "hup");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!TakeServicePath(argc, argv))
        return 2;
    return RunTests(argc, argv);
}
