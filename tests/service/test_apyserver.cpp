// The service with --apy: the real executable in front of a real Apertium
// APy server started here (over HTTP, and over HTTPS through nginx), in front of an address where nothing listens,
// and in front of scripted servers on loopback sockets that answer with
// chosen bytes (or not at all).
#define DOCTEST_CONFIG_IMPLEMENT
#include "harness.h"
#include "protocol/wire.h"
#include "service/remote/client.h"
#include "testsupport.h"

#include <fstream>
#include <optional>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <thread>

namespace {

using namespace harness;

// This folder is handed to APy. The services started here get EmptyModes() instead, so that the
// installed pairs reach them by way of the server.
const char* const kModes = "/usr/share/apertium/modes";
const char* const kApy = "/usr/bin/apertium-apy";

// The port is left at 0, so the system picks an unused one and getsockname tells which. The socket
// never listens and is closed before the return, which leaves the port to a server started next,
// or to nobody for the test of a refused connection. The result is in host byte order.
unsigned short FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Debian's APy on a free port, in a process group of its own so that its
// pipelines go with it.
class Apy {
public:
    Apy() : port_(FreePort()) {
        // Parent and child both call setpgid, so the group exists whichever of them runs first.
        // The destructor relies on it, as it sends its signals to the group.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            // The server's output is thrown away so that it does not mix with the tests' report.
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string port = std::to_string(port_);
            ::execl("/usr/bin/python3", "python3", kApy, "-p", port.c_str(), kModes, nullptr);
            ::_exit(127);
        }
        ::setpgid(pid_, pid_);
        // Ready once it answers a pair list request.
        for (int i = 0; i < 600 && !ready_; ++i) {
            // Each try needs a new connection, since one that was refused cannot be used again.
            // With 600 tries and 100 ms after each failure, the wait lasts about a minute at least
            // before it is given up.
            Connection c(port_);
            if (c.ok() && c.Send("GET /listPairs HTTP/1.1\r\nHost: x\r\n\r\n"))
                ready_ = c.Receive().status == 200;
            if (!ready_)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            int status = 0;
            // WNOHANG only looks and does not wait. If the server has ended by itself, more tries
            // are pointless; its pid is spent by then, and -1 keeps the destructor from sending
            // signals to it.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
        }
    }
    ~Apy() {
        // A negative number addresses the whole process group, so the pipelines APy started get
        // the signal as well. The leader is waited for between the two signals, which gives it
        // time to end in order.
        if (pid_ > 0) {
            ::kill(-pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            ::kill(-pid_, SIGKILL); // whatever of its group is left
        }
    }
    bool ready() const { return ready_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    pid_t pid_ = -1;
    unsigned short port_;
    bool ready_ = false;
};

// With these two pairs English reaches Portuguese only through Spanish. So en|es makes the service
// ask for a plain translation and en|pt for a chain, and a scripted server can answer each in its
// own way.
const std::string kPairList =
    R"({"responseData": [{"sourceLanguage": "eng", "targetLanguage": "spa"},)"
    R"( {"sourceLanguage": "spa", "targetLanguage": "por"}], "responseDetails": null,)"
    R"( "responseStatus": 200})";

// The error box's text as the program reads it, or what was there instead.
std::string ErrorMessage(const Reply& reply) {
    // The result box is looked for first, so that a translation where an error was expected shows
    // up as such in a failed comparison.
    if (tolkoran::CutResultBox(reply.body))
        return "<a result box>";
    const auto box = tolkoran::CutErrorBox(reply.body);
    return box ? tolkoran::DecodeText(*box) : "<no error box>";
}

// A local TLS front: nginx with a certificate made here (by a test CA of
// its own, for "localhost" only), passing requests on to `backend`.
class TlsFront {
public:
    // Makes the certificates, writes the configuration, starts nginx and waits until it accepts
    // connections. If a certificate cannot be made, nginx is not started and ready() stays false,
    // which the test requires to be true.
    explicit TlsFront(unsigned short backend) : port_(FreePort()) {
        char dir[] = "/tmp/tolkoran-tls-XXXXXX";
        dir_ = ::mkdtemp(dir);
        const std::string d = dir_;
        // TLS clients match the host name against subjectAltName, so the name has to be in this
        // extension and not only in the subject. The file is used when the CA signs the
        // certificate below.
        std::ofstream(d + "/ext.cnf") << "subjectAltName=DNS:localhost\n";
        const std::string quiet = " >/dev/null 2>&1";
        // -nodes leaves the key files without a passphrase; otherwise openssl would ask for one.
        const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        made_ = std::system(("openssl req -x509" + key + " -keyout " + d + "/ca.key -out " + d +
                             "/ca.pem -days 2 -subj /CN=tolkoran-test-ca" + quiet)
                                .c_str()) == 0 &&
                std::system(("openssl req" + key + " -keyout " + d + "/server.key -out " + d +
                             "/server.csr -subj /CN=localhost" + quiet)
                                .c_str()) == 0 &&
                std::system(("openssl x509 -req -in " + d + "/server.csr -CA " + d +
                             "/ca.pem -CAkey " + d + "/ca.key -CAcreateserial -days 2 -out " + d +
                             "/server.pem -extfile " + d + "/ext.cnf" + quiet)
                                .c_str()) == 0;
        // The pid, log and temporary paths lie in the test's folder, so nginx needs no rights to
        // the system's own. With the daemon mode off it stays the process that was forked, and
        // pid_ is the one to signal. The stream is a temporary that closes at the end of the
        // statement, so the file is complete before nginx reads it.
        std::ofstream(d + "/nginx.conf")
            << "daemon off;\nworker_processes 1;\npid " << d << "/nginx.pid;\nerror_log " << d
            << "/error.log;\nevents {}\nhttp {\n  access_log off;\n"
            << "  client_body_temp_path " << d << "/body;\n  proxy_temp_path " << d
            << "/proxy;\n  fastcgi_temp_path " << d << "/fastcgi;\n  uwsgi_temp_path " << d
            << "/uwsgi;\n  scgi_temp_path " << d << "/scgi;\n"
            << "  server {\n    listen 127.0.0.1:" << port_ << " ssl;\n"
            << "    ssl_certificate " << d << "/server.pem;\n    ssl_certificate_key " << d
            << "/server.key;\n    location / { proxy_pass http://127.0.0.1:" << backend
            << "; }\n  }\n}\n";
        if (!made_)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            // The error log is named here as well as in the configuration, because nginx can have
            // something to log before it has read that file.
            const std::string conf = d + "/nginx.conf";
            ::execl("/usr/sbin/nginx", "nginx", "-p", d.c_str(), "-c", conf.c_str(), "-e",
                    (d + "/error.log").c_str(), nullptr);
            ::_exit(127);
        }
        for (int i = 0; i < 100 && !ready_; ++i) {
            // An accepted connection is enough; no TLS handshake is tried here. A hundred tries
            // with 50 ms after each failure make about five seconds.
            ready_ = Connection(port_).ok();
            if (!ready_)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~TlsFront() {
        // nginx is ended and waited for before its folder is removed, so that it is not writing
        // there any more.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::system(("rm -rf " + dir_).c_str());
    }
    bool ready() const { return ready_; }
    unsigned short port() const { return port_; }
    std::string caFile() const { return dir_ + "/ca.pem"; }

private:
    std::string dir_;
    unsigned short port_;
    pid_t pid_ = -1;
    bool made_ = false, ready_ = false;
};

// SSL_CERT_FILE for the services started while it lives.
class TrustedCa {
public:
    // OpenSSL takes its default trusted certificates from the file this variable names. It is set
    // in the test's own process for a service to inherit, so the object has to exist before the
    // service is started.
    explicit TrustedCa(const std::string& file) { ::setenv("SSL_CERT_FILE", file.c_str(), 1); }
    ~TrustedCa() { ::unsetenv("SSL_CERT_FILE"); }
};

// Points to the server that main owns. It is set before the tests run, and the server outlives
// them.
Apy* gApy = nullptr;

} // namespace

TEST_CASE("Translations from APy") {
    Service service({"--modes", EmptyModes(), "--apy", gApy->url()});
    CHECK(service.port() != 0);
    struct Row {
        const char* pair;
        const char* text;
        const char* expected;
    };
    const Row rows[] = {
        {"en|es", "Hello world", "Hola Mundo"},
        {"en|pt", "Hello world\r\n", "Ol\xC3\xA1 Mundo\r\n"}, // via /translateChain
        {"es|en", "La casa es grande.", "The house is big."},
        {"en|es", "The house is big.\r\n\r\nThe dog eats.",
         "La casa es grande.\r\n\r\nEl perro come."},
        {"en|es", "  \r\n", "  \r\n"}, // nothing to translate
    };
    for (const auto& row : rows) {
        const Reply reply = Translate(service.port(), row.pair, row.text);
        CHECK_MESSAGE(reply.status == 200, (row.pair + (" " + reply.body)));
        CHECK_MESSAGE(ProgramResult(reply) == std::string(row.expected), row.pair);
    }
    // A pair the server lacks is an error that names the pairs it has.
    const Reply missing = Translate(service.port(), "fr|de", "Hello");
    // 422 sets a pair that is not offered apart from a server that fails, for which the tests
    // below expect 502.
    CHECK(missing.status == 422);
    // The text is compared whole, list included, so it depends on the Apertium pairs installed on
    // the machine: another package would lengthen it. English to Portuguese is in the list
    // although it is reached through Spanish.
    CHECK(ErrorMessage(missing) ==
          "The language pair French to German (fr|de) is not available on this machine; the "
          "pairs available are Chinese (Simplified to Traditional), Chinese (Traditional to "
          "Simplified), English to French, English to Italian, English to Portuguese, "
          "English to Spanish, French to English, Italian to English, Portuguese to English and "
          "Spanish to English. Debian has no package for it; an Apertium APy or LibreTranslate "
          "server that offers it can be named with the service's --remote or --apy option or in "
          "/nonexistent/tolkoran/service.conf.");
    // A GET only fills the form in: no link of a web page makes the
    // service ask the server.
    Connection c(service.port());
    // In the query %7C stands for the bar between the codes and + for a blank.
    c.Send("GET /translate_t?langpair=en%7Ces&text=Good+morning HTTP/1.1\r\n" +
           OwnHost(service.port()) + "\r\n");
    const Reply form = c.Receive();
    CHECK_EQ(ProgramResult(form), "<no result box>");
    // HTML ignores a line break directly after the opening textarea tag. The form puts one there,
    // so that a text with a line break of its own at the start would keep it.
    CHECK(form.body.find(">\nGood morning</textarea>") != std::string::npos);
}

namespace {

Reply PostDocument(unsigned short port, const std::string& pair, const std::string& fileName,
                   const std::string& bytes) {
    // Only the second part has a file name, which marks it as an upload. The content type carries
    // the boundary that divides the parts, so it has to come from the same form object as the
    // body.
    const tolkoran::MultipartBody form =
        tolkoran::MultipartForm({{"langpair", pair, std::nullopt}, {"file", bytes, fileName}});
    Connection c(port);
    c.Send("POST /translateDoc HTTP/1.1\r\n" + OwnHost(port) + "Content-Type: " + form.contentType +
           "\r\nContent-Length: " + std::to_string(form.body.size()) + "\r\n\r\n" + form.body);
    return c.Receive();
}

// Whether the service has read the server's pair list (en|es shown as available), in time.
bool PairListRead(unsigned short port) {
    // Asks again on a new connection each time, because a service can already answer requests
    // while it does not yet have the server's list.
    return tolkoran::testing::Eventually([&] {
        Connection c(port);
        c.Send("GET /pairs HTTP/1.1\r\n" + OwnHost(port) + "\r\n");
        const std::string body = c.Receive().body;
        const auto at = body.find("\"en|es\"");
        // The flag has to come before the first closing brace after the pair's name, so that the
        // flag of a later pair does not count. If it is missing altogether, find gives the largest
        // value there is and the comparison is false.
        return at != std::string::npos &&
               body.find("\"available\": true", at) < body.find('}', at);
    });
}

} // namespace

TEST_CASE("Documents of APy's pairs go to its translateDoc") {
    Service service({"--modes", EmptyModes(), "--apy", gApy->url()});
    REQUIRE(service.port() != 0);
    // A text that comes through shows that the service has the server's pairs, so the document
    // sent next is judged by them.
    REQUIRE(tolkoran::testing::Eventually(
        [&] { return Translate(service.port(), "en|es", "Hello").status == 200; }));
    const Reply reply = PostDocument(service.port(), "en|es", "page.html",
                                     "<html><body><p>The <b>house</b> is green.</p></body></html>");
    REQUIRE(reply.status == 200);
    // The tags still enclose the translated word, so the file was treated as HTML and not as plain
    // text.
    CHECK(reply.body.find("<b>casa</b>") != std::string::npos);
    CHECK(reply.body.find("verde") != std::string::npos);
    // The code of the target language goes in before the extension: page.html for en|es comes back
    // as page.es.html.
    CHECK(reply.headers.find("Content-Disposition: attachment; filename=\"page.es.html\"") !=
          std::string::npos);
    // APy's translateDoc has no chains: a pivot pair is refused with the reason.
    const Reply pivot = PostDocument(service.port(), "en|pt", "page.html", "<p>The house.</p>");
    CHECK(pivot.status == 501);
    CHECK(ErrorMessage(pivot).find("only through another language") != std::string::npos);
}

TEST_CASE("A bad document never reaches APy; a good one goes with APy's codes") {
    // The scripted server answers by path. The length of 11 is that of the translated paragraph
    // and has to change with it.
    StandInServer apy({
        {"/listPairs", StandInServer::Json(200, kPairList)},
        {"/translateDoc", "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\n"
                          "<p>Hola</p>"},
    });
    Service service({"--modes", EmptyModes(), "--apy", apy.url()});
    REQUIRE(service.port() != 0);
    REQUIRE(PairListRead(service.port()));
    // The first four bytes are those of a real zip file, as an odt is one, so a look at the
    // beginning alone would let it through. The rest cannot be unpacked.
    const std::string odt = "PK\x03\x04 not really a zip";
    const Reply bad = PostDocument(service.port(), "en|es", "x.odt", odt);
    CHECK(bad.status == 422);
    const Reply good = PostDocument(service.port(), "en|es", "x.html", "<p>Hello</p>");
    CHECK(good.status == 200);
    CHECK(good.body == "<p>Hola</p>");
    // One document counted over all recorded requests shows that the bad one was not sent on;
    // otherwise there would be two.
    int documents = 0;
    for (const std::string& request : apy.Requests())
        if (request.rfind("POST /translateDoc", 0) == 0) {
            ++documents;
            // The form said en|es, but the server gets the codes of its own list. In a multipart
            // body the bar stands as it is, without the percent encoding of the text requests.
            CHECK(request.find("name=\"langpair\"\r\n\r\neng|spa\r\n") != std::string::npos);
            CHECK(request.find("<p>Hello</p>") != std::string::npos);
        }
    CHECK(documents == 1);
}

TEST_CASE("APy's translated document is taken up to the size of a document sent") {
    // 33 MiB with a correct Content-Length, so the size is all that is wrong with the answer.
    const std::string big(33 * 1024 * 1024, 'a');
    StandInServer apy({
        {"/listPairs", StandInServer::Json(200, kPairList)},
        {"/translateDoc", "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size()) +
                              "\r\nConnection: close\r\n\r\n" + big},
    });
    Service service({"--modes", EmptyModes(), "--apy", apy.url()});
    REQUIRE(service.port() != 0);
    REQUIRE(PairListRead(service.port()));
    const Reply reply = PostDocument(service.port(), "en|es", "x.html", "<p>Hello</p>");
    const std::string message = ErrorMessage(reply);
    CHECK_MESSAGE(reply.status == 502, message);
    // The reply has to be a page of ordinary size, which shows that the large document was not
    // passed on behind the error status.
    CHECK(reply.body.size() < 1024 * 1024);
}

TEST_CASE("APy that does not translate a document in time gives 504 with the reason") {
    // Answers the pair list at once and a document only after the service's
    // limit for it (ten times --apy-timeout-ms: 4 s here) has run out.
    StandInServer apy([](const ReceivedRequest& request) {
        // The line is compared whole and holds only method and path. Seven seconds are three more
        // than the service waits, which leaves a margin on a slow machine.
        if (request.line == "POST /translateDoc")
            std::this_thread::sleep_for(std::chrono::seconds(7));
        return StandInServer::Json(200, kPairList);
    });
    Service service({"--modes", EmptyModes(), "--apy", apy.url(), "--apy-timeout-ms", "400"});
    REQUIRE(service.port() != 0);
    REQUIRE(PairListRead(service.port()));
    const Reply reply = PostDocument(service.port(), "en|es", "x.html", "<p>Hello</p>");
    const std::string message = ErrorMessage(reply);
    // A document that runs out of time gives 504, while a text that does so gives 502, as the
    // silent server in the failures test shows.
    CHECK_MESSAGE(reply.status == 504, message);
    // Only the beginning is compared, up to the bracket, so the test does not depend on how the
    // limit is worded.
    CHECK_MESSAGE(message.rfind("The Apertium server at " + apy.url() +
                                    " did not translate the document in time (",
                                0) == 0,
                  message);
}

TEST_CASE("Requests sent to APy") {
    // What goes to APy, and how its escapes come back.
    StandInServer apy({
        {"/apy/listPairs", StandInServer::Json(200, kPairList)},
        {"/apy/translate",
         StandInServer::Json(200, R"({"responseData": {"translatedText": )"
                                   R"("Hola \"Mundo\" <\/b> \u00e1\ud83d\ude00\n"},)"
                                   R"( "responseStatus": 200})")},
        {"/apy/translateChain",
         StandInServer::Json(200, R"({"responseData": {"translatedText": "Ol\u00e1",)"
                                   R"( "translationChain": ["eng", "spa", "por"]},)"
                                   R"( "responseStatus": 200})")},
    });
    // The address has a path and a slash at its end. The server is asked for /apy/listPairs all
    // the same, so the slash is not doubled.
    Service service({"--modes", EmptyModes(), "--apy", apy.url() + "/apy/"});
    CHECK(service.port() != 0);
    // The text is made of characters that have a meaning in a form body, with a letter outside
    // ASCII and a line break. The scripted answer ends in a bare line feed but the result in CR
    // LF: the outer blanks are taken from the text sent.
    CHECK_EQ(ProgramResult(Translate(service.port(), "en|es", "a&b=c+d|e \xC3\xA9\r\n")),
             "Hola \"Mundo\" </b> \xC3\xA1\xF0\x9F\x98\x80\r\n");
    CHECK_EQ(ProgramResult(Translate(service.port(), "en|pt", "Hello")), "Ol\xC3\xA1");
    const std::vector<std::string> requests = apy.Requests();
    // Two translations make three requests, because the pair list is fetched once and used for
    // both.
    CHECK_EQ(requests.size(), 3u);
    if (requests.size() == 3) {
        CHECK_EQ(requests[0].substr(0, requests[0].find('\n')), "POST /apy/listPairs");
        // Each special character is percent-encoded and a blank becomes %20, not +. The real plus
        // sign is sent as %2B, since a bare one would be read as a blank.
        CHECK_EQ(requests[1], "POST /apy/translate\nlangpair=eng%7Cspa&format=txt&markUnknown=no"
                              "&q=a%26b%3Dc%2Bd%7Ce%20%C3%A9%0D%0A");
        CHECK_EQ(requests[2], "POST /apy/translateChain\nlangpairs=eng%7Cspa%7Cpor&format=txt"
                              "&markUnknown=no&q=Hello");
    }
}

TEST_CASE("APy failures give error pages") {
    // Its pair list is good, so the service gets as far as the translation. There en|es meets an
    // error with an explanation, and en|pt, which needs the chain, meets a body that is not JSON.
    StandInServer failing({
        {"/listPairs", StandInServer::Json(200, kPairList)},
        {"/translate",
         StandInServer::Json(400, R"({"status": "error", "code": 400,)"
                                   R"( "message": "Bad Request",)"
                                   R"( "explanation": "That pair is not installed"})")},
        {"/translateChain", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nnot json!"},
    });
    StandInServer silent(StandInServer::Answer(), true);
    StandInServer noList(
        {{"/listPairs", std::string("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")}});
    // Nothing listens on this port, so a connection is refused at once and does not run into the
    // time limit.
    const std::string nobody = "http://127.0.0.1:" + std::to_string(FreePort());
    struct Row {
        std::string url;
        const char* pair;
        const char* says;
    };
    // The rows follow the course of a request: no connection, no answer in time, no pair list, a
    // refused translation and an unreadable one.
    const Row rows[] = {
        {nobody, "en|es", "cannot be reached (Connection refused)"},
        {silent.url(), "en|es", "did not answer within 1000 ms"},
        {noList.url(), "en|es", "answered 404 to the pair list request"},
        {failing.url(), "en|es", "answered 400: That pair is not installed"},
        {failing.url(), "en|pt", "sent an answer that cannot be read"},
    };
    for (const auto& row : rows) {
        // Each row has a service of its own, so a pair list read from one server cannot help with
        // the next.
        Service service({"--modes", EmptyModes(), "--apy", row.url, "--apy-timeout-ms", "1000"});
        CHECK(service.port() != 0);
        // Each request tries again, and each gets its answer.
        for (int round = 0; round < 2; ++round) {
            const Reply reply = Translate(service.port(), row.pair, "Keep <this>");
            const std::string context = row.url + " " + row.pair;
            CHECK_MESSAGE(reply.status == 502, context);
            const std::string message = ErrorMessage(reply);
            // find must give 0, so the message has to begin with the server's address and the
            // reason.
            CHECK_MESSAGE(message.find("The Apertium server at " + row.url + " " + row.says) == 0,
                          (context + " -> " + message));
            // The text typed in comes back in the form, so a failure does not lose it. Its angle
            // brackets are escaped and cannot act as a tag in the page.
            CHECK_MESSAGE(reply.body.find("Keep &lt;this&gt;</textarea>") != std::string::npos,
                          context);
        }
    }
}

TEST_CASE("APy over HTTPS through a TLS front: trusted, untrusted, wrong name, wrong scheme") {
    // The port is what follows the last colon of the address; the colon after http comes earlier.
    const unsigned short apyPort =
        static_cast<unsigned short>(std::stoi(gApy->url().substr(gApy->url().rfind(':') + 1)));
    TlsFront front(apyPort);
    REQUIRE(front.ready());
    const std::string port = std::to_string(front.port());
    const std::string good = "https://localhost:" + port;
    struct Row {
        std::string url;
        bool trusted; // the test CA in SSL_CERT_FILE
        const char* says; // "" when the translation comes through
    };
    // The third row differs from the first only in the missing CA. The fourth trusts the CA but
    // uses an address that the certificate does not name. The fifth speaks plain HTTP to the TLS
    // port, and the last goes past the front to APy itself.
    const Row rows[] = {
        {good, true, ""},
        {good + "/", true, ""},
        {good, false,
         "did not show a certificate that can be trusted (unable to get local issuer "
         "certificate)"},
        {"https://127.0.0.1:" + port, true,
         "did not show a certificate that can be trusted (IP address mismatch)"},
        {"http://127.0.0.1:" + port, true, "answered 400"}, // nginx: plain HTTP to a TLS port
        // APy does not answer a TLS greeting at all.
        {"https://127.0.0.1:" + std::to_string(apyPort), true,
         "did not finish the TLS handshake within 5000 ms"},
    };
    for (const Row& row : rows) {
        CAPTURE(row.url);
        CAPTURE(row.trusted);
        // Without it, the system's store, which does not hold the test CA.
        std::optional<TrustedCa> ca;
        // The object lives until the end of this round, so the variable is set when the service
        // starts and gone again before the next row, which may need it absent.
        if (row.trusted)
            ca.emplace(front.caFile());
        Service service({"--modes", EmptyModes(), "--remote", "apy=" + row.url});
        REQUIRE(service.port() != 0);
        const Reply reply = Translate(service.port(), "en|es", "Hello world");
        if (!*row.says) {
            CHECK(reply.status == 200);
            CHECK(ProgramResult(reply) == "Hola Mundo");
            // The second pair needs a chain, so that request is shown to pass through TLS as well.
            CHECK(ProgramResult(Translate(service.port(), "en|pt", "Hello world\r\n")) ==
                  "Ol\xC3\xA1 Mundo\r\n");
            continue;
        }
        CHECK(reply.status == 502);
        const std::string message = ErrorMessage(reply);
        CHECK_MESSAGE(message.find("The Apertium server at " + row.url + " " + row.says) == 0,
                      message);
    }
}

int main(int argc, char** argv) {
    if (!TakeServicePath(argc, argv))
        return 2;
    // Checked before the start, so that a missing package is named at once; otherwise the failure
    // would only say that the server did not start.
    if (::access(kApy, R_OK) != 0) {
        std::cerr << kApy << " is missing; install Debian's apertium-apy\n";
        return 1;
    }
    // One server serves all the tests that need the real APy, as its start can take a while. It
    // belongs to main, so it is stopped only after RunTests has returned.
    Apy apy;
    if (!apy.ready()) {
        std::cerr << "Apertium APy did not start\n";
        return 1;
    }
    gApy = &apy;
    return RunTests(argc, argv);
}
