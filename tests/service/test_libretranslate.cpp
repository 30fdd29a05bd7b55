// The service in front of LibreTranslate. LibreTranslate cannot be
// installed from Debian, so a stand-in written here answers on a loopback
// socket the way its API is documented: GET /languages, POST /translate with
// a JSON body, and its JSON errors with their statuses. Both ways of naming
// Chinese are served: "zh-Hans"/"zh-Hant" and the older "zh"/"zt".
#define DOCTEST_CONFIG_IMPLEMENT
#include "harness.h"
#include "testsupport.h"

#include "protocol/pairs.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

using namespace harness;
using nlohmann::json;

// The stand-in. Its "translation" is the target code, a colon and the text,
// so that a test sees what the server was asked for. Texts starting with
// "status NNN" get that status with LibreTranslate's error message for it.
class LibreStandIn {
public:
    LibreStandIn(bool olderCodes, std::string key)
        : older_(olderCodes), key_(std::move(key)),
          server_([this](const ReceivedRequest& request) { return Handle(request); }) {}
    std::string url() const { return server_.url(); }
    std::vector<json> Translations() {
        std::lock_guard<std::mutex> lock(mutex_);
        return translations_;
    }

private:
    std::string Hans() const { return older_ ? "zh" : "zh-Hans"; }
    std::string Hant() const { return older_ ? "zt" : "zh-Hant"; }

    json Languages() const {
        const std::vector<std::string> codes = {"en", "ar", "nl", "fr", "de", "el", "it", "ja",
                                                "ko", "pt", "ru", "es", Hans(), Hant()};
        json list = json::array();
        for (const std::string& code : codes) {
            json targets = json::array();
            for (const std::string& target : codes)
                if (target != code)
                    targets.push_back(target);
            list.push_back({{"code", code}, {"name", code}, {"targets", targets}});
        }
        return list;
    }

    static std::string Answer(int status, const json& body) {
        const std::string text = body.dump();
        return "HTTP/1.1 " + std::to_string(status) +
               " X\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n" + text;
    }

    std::string Handle(const ReceivedRequest& request) {
        if (!request.complete)
            return Answer(400, {{"error", "Invalid request"}});
        return Handle(request.line, request.headers, request.body);
    }

    std::string Handle(const std::string& line, const std::string& headers,
                       const std::string& body) {
        if (line == "GET /languages")
            return Answer(200, Languages());
        if (line != "POST /translate")
            return Answer(404, {{"error", "Not Found"}});
        if (headers.find("Content-Type: application/json") == std::string::npos)
            return Answer(400, {{"error", "Invalid request: missing q parameter"}});
        const json request = json::parse(body, nullptr, false);
        if (!request.is_object() || !request.contains("q"))
            return Answer(400, {{"error", "Invalid request: missing q parameter"}});
        {
            std::lock_guard<std::mutex> lock(mutex_);
            translations_.push_back(request);
        }
        if (!key_.empty()) {
            if (!request.contains("api_key"))
                return Answer(400, {{"error", "Invalid request: missing api_key parameter. "
                                              "Visit the server's page to get an API key"}});
            if (request["api_key"] != key_)
                return Answer(403, {{"error", "Invalid API key"}});
        }
        const std::string q = request.value("q", "");
        const std::string source = request.value("source", "");
        const std::string target = request.value("target", "");
        const json languages = Languages();
        bool knownSource = false, knownTarget = false;
        for (const json& language : languages) {
            knownSource = knownSource || language["code"] == source;
            knownTarget = knownTarget || language["code"] == target;
        }
        if (!knownSource)
            return Answer(400, {{"error", source + " is not supported"}});
        if (!knownTarget)
            return Answer(400, {{"error", target + " is not supported"}});
        if (q.size() > 2000)
            return Answer(400, {{"error", "Invalid request: request (" +
                                              std::to_string(q.size()) +
                                              ") exceeds text limit (2000)"}});
        if (q.rfind("status 429", 0) == 0)
            return Answer(429, {{"error", "Slowdown: 1 per 1 minute"}});
        if (q.rfind("status 500", 0) == 0)
            return Answer(500, {{"error", "Cannot translate text: model not loaded"}});
        return Answer(200, {{"translatedText", target + ":" + q}});
    }

    bool older_;
    std::string key_;
    std::mutex mutex_;
    std::vector<json> translations_;
    StandInServer server_; // last: it stops before the state its answers use goes
};

// XDG_CONFIG_HOME for the services started while it lives, holding a
// service.conf with `text`.
class ConfigHome {
public:
    explicit ConfigHome(const std::string& text) {
        char dir[] = "/tmp/tolkoran-xdg-XXXXXX";
        dir_ = ::mkdtemp(dir);
        ::mkdir((dir_ + "/tolkoran").c_str(), 0700);
        file_ = dir_ + "/tolkoran/service.conf";
        std::ofstream(file_) << text;
        ::chmod(file_.c_str(), 0600);
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    }
    ~ConfigHome() {
        std::remove(file_.c_str());
        ::rmdir((dir_ + "/tolkoran").c_str());
        ::rmdir(dir_.c_str());
        ::setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
    }

private:
    std::string dir_, file_;
};

// The reason of an error page: its error box, else its paragraph.
std::string Reason(const Reply& reply) {
    if (const auto box = tolkoran::CutErrorBox(reply.body))
        return tolkoran::DecodeText(*box);
    const auto from = reply.body.find("<p>");
    const auto to = reply.body.find("</p>", from);
    return from == std::string::npos || to == std::string::npos
               ? "<no reason>"
               : tolkoran::DecodeText(reply.body.substr(from + 3, to - from - 3));
}

json Pairs(unsigned short port) {
    Connection c(port);
    c.Send("GET /pairs HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n");
    return json::parse(c.Receive().body, nullptr, false);
}

// The pair table once the server's language list has come in: the service
// asks for it in the background after it starts listening, so a slow start
// (a sanitizer build) may answer /pairs before. Bounded wait.
json PairsOnceListed(unsigned short port) {
    const auto enDe = static_cast<std::size_t>(tolkoran::FindLangPair("en|de"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    json pairs = Pairs(port);
    while (std::chrono::steady_clock::now() < deadline && pairs.is_array() &&
           pairs.size() > enDe && pairs[enDe]["available"] != true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pairs = Pairs(port);
    }
    return pairs;
}

} // namespace

TEST_CASE("LibreTranslate gives every pair, with Chinese named as the server names it") {
    for (const bool older : {false, true}) {
        CAPTURE(older);
        LibreStandIn libre(older, "");
        ConfigHome config("[engine libre]\nkind = libretranslate\nurl = " + libre.url() + "\n");
        Service service({"--modes", EmptyModes()});
        REQUIRE(service.port() != 0);
        const json pairs = PairsOnceListed(service.port());
        REQUIRE(pairs.size() == tolkoran::kLangPairCount);
        for (const json& pair : pairs) {
            const std::string code = pair["code"];
            CAPTURE(code);
            CHECK(pair["available"] == true);
            const bool chinese = code == "zh-CN|zh-TW" || code == "zh-TW|zh-CN";
            CHECK(pair["engine"] == (chinese ? "opencc" : "libretranslate"));
            // Documents go through the local engines only.
            CHECK(pair["documents"] == chinese);
            if (!chinese)
                CHECK(pair["server"] == libre.url());
        }
        struct Row {
            const char* pair;
            const char* text;
            std::string expected;
            const char* source; // as sent to the server
        };
        const std::string hans = older ? "zh" : "zh-Hans", hant = older ? "zt" : "zh-Hant";
        const Row rows[] = {
            {"en|de", "Hello world", "de:Hello world", "en"},
            {"en|zh-CN", "Hello", hans + ":Hello", "en"},
            {"en|zh-TW", "Hello", hant + ":Hello", "en"},
            {"zh|en", "\xE4\xBD\xA0\xE5\xA5\xBD", "en:\xE4\xBD\xA0\xE5\xA5\xBD", hans.c_str()},
            {"ru|en", "  a < b & \"c\"\r\n\r\nd\r\n", "  en:  a < b & \"c\"\r\n\r\nd\r\n", "ru"},
        };
        for (const Row& row : rows) {
            CAPTURE(std::string(row.pair));
            const Reply reply = Translate(service.port(), row.pair, row.text);
            CHECK(reply.status == 200);
            CHECK(ProgramResult(reply) == row.expected);
            const json sent = libre.Translations().back();
            CHECK(sent["source"] == row.source);
            CHECK(sent["format"] == "text");
            CHECK_FALSE(sent.contains("api_key"));
        }
        // OpenCC, not the server, does the Chinese scripts.
        CHECK(ProgramResult(Translate(service.port(), "zh-CN|zh-TW", "\xE6\xB1\x89\xE8\xAF\xAD")) ==
              "\xE6\xBC\xA2\xE8\xAA\x9E");
    }
}

TEST_CASE("LibreTranslate's errors reach the user as the reason") {
    LibreStandIn libre(false, "right-key");
    struct Row {
        const char* key; // in the configuration file; "" for none
        std::string text;
        int status;     // the service's answer
        const char* says;
    };
    const Row rows[] = {
        {"", "Hello", 502,
         "answered 400: Invalid request: missing api_key parameter. Visit the server's page to "
         "get an API key"},
        {"wrong-key", "Hello", 502, "answered 403: Invalid API key"},
        {"right-key", "status 429", 502, "answered 429: Slowdown: 1 per 1 minute"},
        {"right-key", "status 500", 502, "answered 500: Cannot translate text: model not loaded"},
        {"right-key", std::string(2500, 'a'), 502,
         "answered 400: Invalid request: request (2500) exceeds text limit (2000)"},
        {"right-key", "Hello", 200, ""},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.key));
        CAPTURE(row.text.substr(0, 20));
        ConfigHome config("[engine libre]\nkind = libretranslate\nurl = " + libre.url() +
                          (*row.key ? std::string("\nkey = ") + row.key : std::string()) + "\n");
        Service service({"--modes", EmptyModes()});
        REQUIRE(service.port() != 0);
        const Reply reply = Translate(service.port(), "en|de", row.text);
        CHECK(reply.status == row.status);
        if (row.status == 200) {
            CHECK(ProgramResult(reply) == "de:Hello");
            CHECK(libre.Translations().back()["api_key"] == "right-key");
            continue;
        }
        CHECK(Reason(reply) ==
              "The LibreTranslate server at " + libre.url() + " " + row.says + ".");
        CHECK_FALSE(tolkoran::CutResultBox(reply.body));
        // The pair stays: these errors concern the request, not the server.
        CHECK(Pairs(service.port())[tolkoran::FindLangPair("en|de")]["available"] == true);
    }
}

TEST_CASE("a server that is down answers with its reason and is tried again") {
    const std::string nobody = [] {
        LibreStandIn gone(false, "");
        return gone.url(); // nothing listens there once it is gone
    }();
    ConfigHome config("[engine gone]\nkind = libretranslate\nurl = " + nobody + "\n");
    Service service({"--modes", EmptyModes(), "--apy-connect-timeout-ms", "500"});
    REQUIRE(service.port() != 0);
    const std::string reason =
        "The LibreTranslate server at " + nobody + " cannot be reached (Connection refused).";
    for (int round = 0; round < 3; ++round) {
        const Reply reply = Translate(service.port(), "en|de", "Hello");
        CHECK(reply.status == 502);
        CHECK(Reason(reply) == reason);
    }
    const json pairs = Pairs(service.port());
    const json& enDe = pairs[tolkoran::FindLangPair("en|de")];
    CHECK(enDe["available"] == false);
    CHECK(enDe["engine"] == "libretranslate");
    CHECK(enDe["reason"] == reason);
    // OpenCC's pairs stay available, and the form marks the others.
    CHECK(pairs[tolkoran::FindLangPair("zh-CN|zh-TW")]["available"] == true);
    Connection c(service.port());
    c.Send("GET / HTTP/1.1\r\nHost: localhost:" + std::to_string(service.port()) + "\r\n\r\n");
    const std::string form = c.Receive().body;
    CHECK(form.find("<option value=\"en|de\" class=unavailable title=\"The LibreTranslate") !=
          std::string::npos);
    CHECK(form.find("<option value=\"zh-CN|zh-TW\">") != std::string::npos);
}

int main(int argc, char** argv) {
    if (!TakeServicePath(argc, argv))
        return 2;
    return RunTests(argc, argv);
}
