// The service as the program meets it: the real executable on a loopback
// port, the real Apertium engine, raw HTTP bytes over real sockets.
#define DOCTEST_CONFIG_IMPLEMENT
#include "harness.h"
#include "testsupport.h"

#include <cerrno>
#include <cstring>
#include <thread>

namespace {

using namespace harness;

// Waits (bounded) until no child is a zombie and `gone` is no child.
bool CleanChildren(pid_t parent, pid_t gone) {
    for (int i = 0; i < 100; ++i) {
        bool clean = true;
        for (const auto& child : ChildrenOf(parent))
            if (child.state == 'Z' || child.pid == gone)
                clean = false;
        if (clean)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

pid_t StageOf(pid_t service, const std::string& mode, const std::string& program) {
    for (const auto& child : ChildrenOf(service))
        if (child.cmdline.find(mode) != std::string::npos && child.cmdline.rfind(program, 0) == 0)
            return child.pid;
    return -1;
}

Service* gService = nullptr; // shared by the tests that need no special options

} // namespace

TEST_CASE("Protocol bytes and keep alive") {
    Connection c(gService->port());
    CHECK(c.ok());
    // Byte for byte what the program sends, twice on one connection, then a GET.
    const std::string request = "POST /translate_t HTTP/1.1\r\n" + OwnHost(gService->port()) +
                                "Content-Length: 39\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\n\r\n"
                                "langpair=en|pt&text=Hello%20world%0D%0A";
    for (int round = 0; round < 2; ++round) {
        CHECK(c.Send(request));
        const Reply reply = c.Receive();
        CHECK_EQ(reply.status, 200);
        CHECK(reply.headers.rfind("HTTP/1.1 200 OK\r\n", 0) == 0);
        CHECK(reply.headers.find("Content-Type: text/html; charset=utf-8\r\n") !=
              std::string::npos);
        CHECK(reply.headers.find("Connection: close") == std::string::npos);
        CHECK_EQ(ProgramResult(reply), "Ol\xC3\xA1 Mundo\r\n");
    }
    // A GET only fills in the form: a link or an <img> must not translate.
    CHECK(c.Send("GET /translate_t?langpair=en%7Ces&text=Hello+world HTTP/1.1\r\n" +
                 OwnHost(gService->port()) + "\r\n"));
    const Reply get = c.Receive();
    CHECK_EQ(get.status, 200);
    CHECK_EQ(ProgramResult(get), "<no result box>");
    CHECK(get.body.find(">\nHello world</textarea>") != std::string::npos);
    CHECK(get.body.find("<option value=\"en|es\" selected>") != std::string::npos);
}

TEST_CASE("Direct and pivot pairs") {
    struct Row {
        const char* pair;
        const char* text;
        const char* expected;
    };
    const Row rows[] = {
        {"en|es", "The house is big.", "La casa es grande."},
        {"es|en", "La casa es grande.", "The house is big."},
        {"pt|en", "A casa \xC3\xA9 grande.", "The house is big."}, // via Spanish
        {"it|en", "La casa \xC3\xA8 grande.", "The house is big."},
        {"fr|en", "La maison est grande.", "The house is big."},
        {"en|fr", "The house is big.", "La maison est grande."},
        {"en|it", "The house is big.", "La casa \xC3\xA8 grande."},
        // an unknown word loses its mark on the first hop and the second
        {"en|pt", "Hello Kxqzt", "Ol\xC3\xA1 Kxqzt"},
    };
    for (const auto& row : rows) {
        const Reply reply = Translate(gService->port(), row.pair, row.text);
        CHECK_MESSAGE(reply.status == 200, row.pair);
        CHECK_MESSAGE(ProgramResult(reply) == std::string(row.expected), row.pair);
    }
}

TEST_CASE("Special characters and lines") {
    struct Row {
        const char* pair;
        std::string text;
    };
    // Text without translatable words must come back exactly, in any pair.
    const std::string specials = "[ ] ^ $ / \\ @ * # < > { } & \" ' 42 [x] *7* #8 @9 <br> &amp; "
                                 "&lt;br&gt; .[] \\* </div>\r\n";
    const Row rows[] = {
        {"en|es", specials},
        {"en|pt", specials},
        {"en|es", "[]^$/\\@*#<>{}&\"'"},
        {"es|en", "1\r\n2\r\n\r\n  3 \r\n\r\n\r\n4\r\n"},
    };
    for (const auto& row : rows)
        CHECK_MESSAGE(ProgramResult(Translate(gService->port(), row.pair, row.text)) == row.text,
                      row.pair);
    // Words are translated, the lines stay where they were.
    CHECK_EQ(ProgramResult(Translate(gService->port(), "en|es",
                                     "The house is big.\r\nThe dog eats.\r\n\r\nGood morning "
                                     "& \"bye\"\r\n")),
             "La casa es grande.\r\nEl perro come.\r\n\r\nBuenos d\xC3\xAD"
             "as & \"adi\xC3\xB3s\"\r\n");
}

TEST_CASE("Long text translated whole") {
    // About 100 KB of numbered sentences: every number must come back, in order.
    std::string text;
    int count = 0;
    while (text.size() < 100 * 1024) {
        text += "The house number " + std::to_string(count) + " is big.";
        text += (count % 10 == 9) ? "\r\n" : " ";
        ++count;
    }
    text += "\r\n";
    const Reply reply = Translate(gService->port(), "en|es", text);
    CHECK_EQ(reply.status, 200);
    const std::string result = ProgramResult(reply);
    std::size_t at = 0;
    int found = 0;
    for (int i = 0; i < count; ++i) {
        const std::string want = "casa " + std::to_string(i) + " es grande";
        const auto hit = result.find(want, at);
        if (hit == std::string::npos)
            break;
        at = hit + want.size();
        ++found;
    }
    CHECK_EQ(found, count);
    CHECK_EQ(std::count(result.begin(), result.end(), '\n'),
             std::count(text.begin(), text.end(), '\n'));
}

TEST_CASE("Requests must name the service as their host") {
    // A web page that reached the service under its own name (DNS
    // rebinding) sends that name; only the service's own names are served.
    const std::string port = std::to_string(gService->port());
    struct Row {
        std::string host; // the Host field's value; "-": no Host field
        int status;
    };
    const Row rows[] = {
        {"127.0.0.1:" + port, 200},
        {"localhost:" + port, 200},
        {"LocalHost:" + port, 200},
        {"[::1]:" + port, 200},
        {"127.0.0.1", 421}, // the port may be left out only when it is 80
        {"127.0.0.1:1" + port, 421},
        {"evil.example:" + port, 421},
        {"localhost.evil.example:" + port, 421},
        {"127.0.0.1.evil.example:" + port, 421},
        {"[::1]x:" + port, 421},
        {"", 421},
        {"-", 400},
    };
    for (const auto& row : rows) {
        CAPTURE(row.host);
        for (const char* target : {"/pairs", "/", "/translate_t?langpair=en%7Ces&text=Hello"}) {
            CAPTURE(std::string(target));
            Connection c(gService->port());
            c.Send(std::string("GET ") + target + " HTTP/1.1\r\n" +
                   (row.host == "-" ? "" : "Host: " + row.host + "\r\n") + "\r\n");
            const Reply reply = c.Receive();
            CHECK(reply.status == row.status);
            if (row.status != 200)
                CHECK(ProgramResult(reply) == "<no result box>");
        }
    }
}

TEST_CASE("Error answers") {
    struct Row {
        std::string request;
        int status;
        const char* says; // part of the error box, as the program reads it
    };
    const std::string big(1024 * 1024 + 1, 'a');
    const Row rows[] = {
        {ProgramRequest("fr|de", "Hello", gService->port()), 422,
         "French to German (fr|de) is not available on this machine; the pairs available are "
         "Chinese (Simplified to Traditional), Chinese (Traditional to Simplified), English to "
         "French"},
        {ProgramRequest("nonsense", "Hello", gService->port()), 422, "\"nonsense\" is not available"},
        {"POST /translate_t HTTP/1.1\r\nContent-Length: 14\r\nContent-Type: "
         "application/x-www-form-urlencoded\r\n\r\nlangpair=en|es",
         400, "text"},
        {"POST /translate_t HTTP/1.1\r\nContent-Length: 6\r\nContent-Type: "
         "application/x-www-form-urlencoded\r\n\r\ntext=x",
         400, "langpair"},
        {"GET /translate_t?langpair=en|es&text=%G1 HTTP/1.1\r\n\r\n", 400, "percent escape"},
        {"POST /translate_t HTTP/1.1\r\nContent-Length: " + std::to_string(big.size() + 20) +
             "\r\n\r\nlangpair=en|es&text=" + big,
         413, "at most 1024 KiB per request"},
        {"GET /translate HTTP/1.1\r\n\r\n", 404, "/translate_t"},
        {"POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405, "GET"},
        {"PUT /translate_t HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405, "POST"},
        {"BROKEN\r\n\r\n", 400, "cannot be read"},
    };
    for (const auto& row : rows) {
        Connection c(gService->port());
        c.Send(WithHost(row.request, gService->port()));
        const Reply reply = c.Receive();
        const std::string context = row.request.substr(0, 60);
        CHECK_MESSAGE(reply.status == row.status, context);
        // No failure carries a result box; each says why in its error box.
        CHECK_MESSAGE(!tolkoran::CutResultBox(reply.body).has_value(), context);
        const auto box = tolkoran::CutErrorBox(reply.body);
        const std::string shown = box ? tolkoran::DecodeText(*box) : "<no error box>";
        CHECK_MESSAGE(shown.find(row.says) != std::string::npos, (context + " -> " + shown));
    }
}

TEST_CASE("Browser form") {
    // The form alone: on "/", and on the translate path without a text.
    struct Row {
        const char* target;
        const char* selected;
    };
    const Row rows[] = {
        {"/", "en|pt"},
        {"/translate_t", "en|pt"},
        {"/translate_t?langpair=en%7Ces", "en|es"},
        {"/translate_t?langpair=xx%7Cyy", "en|pt"},
    };
    for (const auto& row : rows) {
        Connection c(gService->port());
        c.Send(std::string("GET ") + row.target + " HTTP/1.1\r\n" + OwnHost(gService->port()) +
               "\r\n");
        const Reply reply = c.Receive();
        CHECK_MESSAGE(reply.status == 200, row.target);
        CHECK_MESSAGE(reply.headers.find("Content-Type: text/html; charset=utf-8") !=
                          std::string::npos,
                      row.target);
        CHECK_MESSAGE(ProgramResult(reply) == ("<no result box>"), row.target);
        CHECK_MESSAGE(reply.body.find(std::string("<option value=\"") + row.selected +
                                      "\" selected>") != std::string::npos,
                      row.target);
        CHECK_MESSAGE(reply.body.find("<form method=post action=\"/translate_t\"") !=
                          std::string::npos,
                      row.target);
    }

    // What a browser posts: "+" for spaces, CR LF, the pair escaped. The text
    // holds markup that must stay text, including the result box's markers.
    const std::string body =
        "text=Hello+world%0D%0A%3Cdiv+id%3Dresult_box+dir%3Dltr%3E+%26amp%3B+%3C%2Fdiv%3E"
        "&langpair=en%7Ces";
    Connection c(gService->port());
    c.Send("POST /translate_t HTTP/1.1\r\n" + OwnHost(gService->port()) + "Content-Type: "
           "application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body);
    const Reply reply = c.Receive();
    CHECK_EQ(reply.status, 200);
    // The program's cut gives the whole translation, markup included (the
    // engine translates "result box" too).
    CHECK_EQ(ProgramResult(reply), "Hola Mundo\r\n<div id=caja_de resultado dir=ltr> &amp; </div>");
    const std::string marker(tolkoran::kResultBoxStart);
    CHECK_EQ(reply.body.find(marker), reply.body.rfind(marker));
    CHECK(reply.body.find("<textarea name=text") > reply.body.find(marker));
    CHECK(reply.body.find(">\nHello world\r\n&lt;div id=result_box dir=ltr&gt; &amp;amp; "
                          "&lt;/div&gt;</textarea>") != std::string::npos);
    CHECK(reply.body.find("<option value=\"en|es\" selected>") != std::string::npos);
    CHECK(reply.body.find("<option value=\"en|pt\" selected>") == std::string::npos);
}

TEST_CASE("Two clients at once") {
    std::string results[2][4];
    auto client = [](int id, std::string* out) {
        Connection c(gService->port());
        for (int i = 0; i < 4; ++i) {
            c.Send(ProgramRequest(id ? "en|pt" : "en|es",
                                  "The house number " + std::to_string(i) + " is big.",
                                  gService->port()));
            out[i] = ProgramResult(c.Receive());
        }
    };
    std::thread a(client, 0, results[0]), b(client, 1, results[1]);
    a.join();
    b.join();
    for (int i = 0; i < 4; ++i) {
        CHECK_EQ(results[0][i], "El n\xC3\xBAmero de casa " + std::to_string(i) + " es grande.");
        CHECK_EQ(results[1][i],
                 "O n\xC3\xBAmero de casa " + std::to_string(i) + " \xC3\xA9 grande.");
    }
}

TEST_CASE("Killed stage is replaced") {
    CHECK_EQ(ProgramResult(Translate(gService->port(), "en|es", "Hello world")), "Hola Mundo");
    const pid_t stage = StageOf(gService->pid(), "eng-spa", "apertium-transfer");
    REQUIRE(stage > 0); // kill(-1, ...) would hit every process we may signal
    ::kill(stage, SIGKILL);
    // The request right after meets the broken pipeline, which is replaced,
    // and its text goes through another one.
    const Reply first = Translate(gService->port(), "en|es", "Hello world");
    CHECK_MESSAGE(ProgramResult(first) == "Hola Mundo", first.body);
    CHECK_EQ(ProgramResult(Translate(gService->port(), "en|es", "Hello world")), "Hola Mundo");
    CHECK(CleanChildren(gService->pid(), stage));
}

TEST_CASE("Hung stage times out") {
    // One pipeline per direction, so that the stopped stage is the one
    // that serves the next request.
    Service service({"--time-limit-ms", "2000", "--pipelines", "1"});
    CHECK(service.port() != 0);
    CHECK_EQ(ProgramResult(Translate(service.port(), "en|es", "Hello world")), "Hola Mundo");
    const pid_t stage = StageOf(service.pid(), "eng-spa", "apertium-tagger");
    REQUIRE(stage > 0);
    ::kill(stage, SIGSTOP);
    const Reply stuck = Translate(service.port(), "en|es", "Hello world");
    CHECK_EQ(stuck.status, 500);
    CHECK(tolkoran::DecodeText(stuck.body).find("did not answer") != std::string::npos);
    CHECK_EQ(ProgramResult(Translate(service.port(), "en|es", "Hello world")), "Hola Mundo");
    CHECK(CleanChildren(service.pid(), stage));
}

TEST_CASE("Idle clients and connection cap") {
    Service service({"--header-timeout-ms", "500", "--max-connections", "2"});
    CHECK(service.port() != 0);
    Connection idle(service.port());
    CHECK(idle.ok());
    CHECK(idle.ClosedByPeer()); // cut off after the header timeout

    Connection slow(service.port());
    slow.Send("POST /translate_t HTTP/1.1\r\nContent-Le"); // a header that never ends
    CHECK(slow.ClosedByPeer());

    // At the cap a new connection closes the one waiting longest for its
    // header, and is served.
    Connection one(service.port()), two(service.port());
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let both be accepted
    Connection three(service.port());
    three.Send("GET /pairs HTTP/1.1\r\n" + OwnHost(service.port()) + "\r\n");
    CHECK_EQ(three.Receive().status, 200);
    CHECK(one.ClosedByPeer());

    // Connections sending a body make room as those sending a header do:
    // the one sending longest goes.
    Service bodies({"--body-timeout-ms", "5000", "--max-connections", "2"});
    const std::string started = "POST /translate_t HTTP/1.1\r\n" + OwnHost(bodies.port()) +
                                "Content-Type: application/x-www-form-urlencoded\r\n"
                                "Content-Length: 100\r\n\r\nlangpair=";
    Connection first(bodies.port());
    first.Send(started);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Connection second(bodies.port());
    second.Send(started);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // both bodies under way
    Connection third(bodies.port());
    const auto before = std::chrono::steady_clock::now();
    third.Send("GET /pairs HTTP/1.1\r\n" + OwnHost(bodies.port()) + "\r\n");
    CHECK_EQ(third.Receive().status, 200);
    CHECK(first.ClosedByPeer());
    CHECK(std::chrono::steady_clock::now() - before < std::chrono::seconds(3));
}

int main(int argc, char** argv) {
    return RunWithService(argc, argv, gService);
}
