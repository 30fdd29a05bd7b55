// A service started with a secret answers its own user's program and form
// alone: requests without the secret get 403 and nothing else, the form's
// address sets the cookie, the address file in the runtime folder is the
// user's alone, and another user of the machine (as root: nobody) is
// refused. Without a secret the service is open, as run by hand.
#define DOCTEST_CONFIG_IMPLEMENT
#include "harness.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <fstream>
#include <grp.h>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace harness;

// Sixty-four lower-case digits, inside the 32 to 256 that the service accepts. The refusal rows
// are made from it by cutting, lengthening or changing the case of its first 16 digits, so a new
// value must still begin with 0123456789abcdef for the upper-case row to differ in case alone.
const std::string kSecret = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// A folder of the test's own, mode 0700, removed with what it holds.
struct TempDir {
    TempDir() {
        // mkdtemp writes the name it picks over the six X's, so this has to be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/tolkoran-access-XXXXXX";
        path = ::mkdtemp(name);
    }
    // Runs at the end of the scope. A Service declared after the folder is destroyed before it, so
    // the tests keep this order: folder first, service second.
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string path;
};

// Reads until the stream ends without asking for a size first, which also suits files under /proc,
// where the size is given as 0. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

// lstat looks at the path itself and does not follow a symbolic link. The mask drops the file type
// and keeps the permission bits, so a folder made for its user alone gives 0700. The largest value
// the mask can leave is 0xfff, so 0xffff cannot be a real mode; the tests read it as nothing being
// there.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0xffffu;
}

// Callers give the method and target without the version, which is added here. Each field in
// `fields` has to bring its own line break, because the empty line that ends the head follows at
// once.
std::string Request(unsigned short port, const std::string& line, const std::string& fields,
                    const std::string& body = {}) {
    std::string request = line + " HTTP/1.1\r\n" + OwnHost(port) + fields;
    // Without a body both fields are left out, as for the GET requests. The length is in bytes,
    // which is what size() counts for UTF-8 text too.
    if (!body.empty())
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\n";
    return request + "\r\n" + body;
}

// Each call opens a connection of its own, so a refusal that closes the connection does not
// disturb the request after it.
Reply Ask(unsigned short port, const std::string& request) {
    Connection c(port);
    c.Send(request);
    return c.Receive();
}

std::string TranslateBody(const std::string& text) {
    return tolkoran::TranslateForm("en|es", tolkoran::EncodeText(text));
}

// The tests work out the expected proof here from the secret and the challenge, instead of
// comparing with a fixed string. SHA-256 gives 32 bytes, so the result is 64 lower-case digits.
std::string Hmac(const std::string& key, const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &size);
    std::string hex;
    for (unsigned i = 0; i < size; ++i) {
        // Room for two digits and the closing zero. The format keeps a leading zero, so the byte
        // 10 gives 0a and not a; without it the digits of neighbouring bytes would run together.
        char two[3];
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// The line break before the name and the colon after it are part of the search, so a longer field
// name that merely ends the same way does not match. Case matters and the first match counts. A
// field that is not there gives an empty string.
std::string FieldValue(const std::string& headers, const std::string& name) {
    const auto at = headers.find("\r\n" + name + ": ");
    if (at == std::string::npos)
        return {};
    // The 4 covers the line break before the name and the colon and blank after it. For
    // Connection, ten letters long, the value begins 14 characters after the match.
    const auto start = at + name.size() + 4;
    // If no line break follows, the length comes out larger than what is left, and substr stops at
    // the end of the headers.
    return headers.substr(start, headers.find("\r\n", start) - start);
}

} // namespace

// Each row goes to three routes, the translation, the pair list and the form, so that a route left
// out of the access check shows up by itself.
TEST_CASE("With a secret, only requests that carry it are served") {
    TempDir runtime;
    Service service({}, {{"TOLKORAN_SERVICE_SECRET", kSecret}, {"XDG_RUNTIME_DIR", runtime.path}});
    const unsigned short port = service.port();
    // A port of 0 means that the service did not start. REQUIRE ends the test there, since no
    // later answer would mean anything.
    REQUIRE(port != 0);
    const std::string cookie = "tolkoran-" + std::to_string(port);
    const std::string body = TranslateBody("Hello world");
    struct Case {
        const char* name;
        std::string fields;
        int status;
    };
    // The wrong keys differ in content and in length: 64 wrong digits, the first 63 right ones,
    // and all 64 with one more behind them. A comparison that stopped at the shorter of two
    // lengths would let one of the last two through. The upper-case row shows that the key is
    // compared as text and not by the value of its digits.
    const Case cases[] = {
        {"no key", "", 403},
        {"a wrong key", "Authorization: Bearer " + std::string(64, 'a') + "\r\n", 403},
        {"the key cut short", "Authorization: Bearer " + kSecret.substr(0, 63) + "\r\n", 403},
        {"the key and more", "Authorization: Bearer " + kSecret + "0\r\n", 403},
        {"the key in upper case", "Authorization: Bearer " + std::string("0123456789ABCDEF") + kSecret.substr(16) + "\r\n", 403},
        {"the key as Basic credentials", "Authorization: Basic " + kSecret + "\r\n", 403},
        {"the key in another port's cookie", "Cookie: tolkoran-1=" + kSecret + "\r\n", 403},
        {"the key as a form field only", "", 403},
        {"the key", "Authorization: Bearer " + kSecret + "\r\n", 200},
        {"the key, scheme in lower case", "Authorization: bearer " + kSecret + "\r\n", 200},
        {"the form's cookie among others", "Cookie: a=b; " + cookie + "=" + kSecret + "; c=d\r\n", 200},
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        // This row sends the same empty fields as the first one and differs only here, where the
        // right secret stands in the body. The row is found by its name, so renaming it in the
        // table alone would turn it into a second row without a key.
        const std::string translateBody =
            std::string(c.name) == "the key as a form field only" ? body + "&key=" + kSecret : body;
        const Reply translated = Ask(port, Request(port, "POST /translate_t", c.fields, translateBody));
        const Reply pairs = Ask(port, Request(port, "GET /pairs", c.fields));
        const Reply form = Ask(port, Request(port, "GET /", c.fields));
        CHECK_EQ(translated.status, c.status);
        CHECK_EQ(pairs.status, c.status);
        CHECK_EQ(form.status, c.status);
        if (c.status == 200) {
            // The translated text shows that the request got as far as the engines, which the
            // status alone would not.
            CHECK_EQ(ProgramResult(translated), "Hola Mundo");
            CHECK(pairs.body.find("en|es") != std::string::npos);
        } else {
            // Nothing translated, no pair named, no form, and the key never echoed.
            for (const Reply* reply : {&translated, &pairs, &form}) {
                CHECK(reply->body.find("Hola") == std::string::npos);
                CHECK(reply->body.find("en|es") == std::string::npos);
                CHECK(reply->body.find("<form") == std::string::npos);
                CHECK(reply->body.find(kSecret) == std::string::npos);
                CHECK(reply->body.find("key") != std::string::npos); // the short reason
                // A refusal ends the connection too, so a client has to connect anew to try again,
                // as Ask does.
                CHECK(FieldValue(reply->headers, "Connection") == "close");
            }
        }
    }
}

// Takes a browser's way in: the address with the key gives a cookie and a redirect, and from then
// on the cookie alone is enough. doctest runs the case from the top for each subcase, so both have
// a fresh folder and service.
TEST_CASE("The form's address sets the cookie and sends the browser on") {
    TempDir runtime;
    Service service({}, {{"TOLKORAN_SERVICE_SECRET", kSecret}, {"XDG_RUNTIME_DIR", runtime.path}});
    const unsigned short port = service.port();
    REQUIRE(port != 0);
    SUBCASE("the right key") {
        const Reply visit = Ask(port, Request(port, "GET /?key=" + kSecret, ""));
        // 303 makes the browser fetch the Location with GET. As that is the bare /, the key does
        // not stay in the address the browser shows.
        CHECK_EQ(visit.status, 303);
        CHECK_EQ(FieldValue(visit.headers, "Location"), "/");
        const std::string set = FieldValue(visit.headers, "Set-Cookie");
        // rfind from position 0 can match only at the very start, which makes this a prefix test:
        // name, value and semicolon come first and the attributes after them.
        CHECK(set.rfind("tolkoran-" + std::to_string(port) + "=" + kSecret + ";", 0) == 0);
        // HttpOnly keeps the cookie out of reach of scripts in a page, and SameSite=Strict keeps
        // the browser from sending it along with requests that begin on another site.
        CHECK(set.find("HttpOnly") != std::string::npos);
        CHECK(set.find("SameSite=Strict") != std::string::npos);
        CHECK(visit.body.find(kSecret) == std::string::npos);
        // The cookie as a browser sends it back opens the form and translates.
        const std::string sent = "Cookie: " + set.substr(0, set.find(';')) + "\r\n";
        const Reply form = Ask(port, Request(port, "GET /", sent));
        CHECK_EQ(form.status, 200);
        CHECK(form.body.find("<form") != std::string::npos);
        // A browser adds Origin when it posts a form; here it names the service's own address, so
        // the cookie and the origin are both right.
        const Reply translated = Ask(port, Request(port, "POST /translate_t",
                                                   sent + "Origin: http://127.0.0.1:" + std::to_string(port) + "\r\n",
                                                   TranslateBody("Hello world")));
        CHECK_EQ(ProgramResult(translated), "Hola Mundo");
    }
    SUBCASE("a wrong key, or the key elsewhere than the form's address") {
        // The 64 zeros have the right length and the wrong digits, the empty key has none, and the
        // last line lacks the first digit. The line for /pairs carries the whole right key and is
        // refused because the query is taken at the form's address only.
        for (const std::string& line :
             {"GET /?key=" + std::string(64, '0'), std::string("GET /?key="), "GET /pairs?key=" + kSecret,
              "GET /?key=" + kSecret.substr(1)}) {
            CAPTURE(line);
            const Reply visit = Ask(port, Request(port, line, ""));
            CHECK_EQ(visit.status, 403);
            // A cookie sent along with the refusal could replace a good one that the browser
            // already holds.
            CHECK(FieldValue(visit.headers, "Set-Cookie").empty());
        }
    }
}

// The proof is the HMAC-SHA256 of the challenge with the secret as its key. It lets the client see
// that whoever answered knows the secret, without the secret being sent back. The second request
// carries a challenge and no key, and must not be given a proof.
TEST_CASE("A challenge is answered with the proof of the secret, to its holder only") {
    TempDir runtime;
    Service service({}, {{"TOLKORAN_SERVICE_SECRET", kSecret}, {"XDG_RUNTIME_DIR", runtime.path}});
    const unsigned short port = service.port();
    // The challenge is taken as text: the HMAC runs over these eight characters and not over the
    // four bytes they would spell as hexadecimal digits.
    const std::string challenge = "f00dfeed";
    const Reply proven = Ask(port, Request(port, "GET /pairs",
                                           "Authorization: Bearer " + kSecret +
                                               "\r\nX-Tolkoran-Challenge: " + challenge + "\r\n"));
    CHECK_EQ(proven.status, 200);
    CHECK_EQ(FieldValue(proven.headers, "X-Tolkoran-Proof"), Hmac(kSecret, challenge));
    const Reply refused =
        Ask(port, Request(port, "GET /pairs", "X-Tolkoran-Challenge: " + challenge + "\r\n"));
    CHECK_EQ(refused.status, 403);
    CHECK(FieldValue(refused.headers, "X-Tolkoran-Proof").empty());
}

// Each subcase runs the case from the top with a new TempDir, so no row meets a folder, an address
// file or a log left by another.
TEST_CASE("The address file in the runtime folder") {
    TempDir runtime;
    const std::string folder = runtime.path + "/tolkoran";
    const std::string file = folder + "/service";
    // The log lies beside the tolkoran folder and not in it, so that the mode or owner a row gives
    // that folder has no effect on it.
    const std::string log = runtime.path + "/log";
    const Environment environment = {{"TOLKORAN_SERVICE_SECRET", kSecret},
                                     {"XDG_RUNTIME_DIR", runtime.path}};
    SUBCASE("made for the user alone, removed at the end") {
        {
            // The inner block ends the service's life before the last check, which needs the
            // process to be gone.
            Service service({}, environment, log);
            REQUIRE(service.port() != 0);
            CHECK_EQ(ModeOf(folder), 0700u);
            CHECK_EQ(ModeOf(file), 0600u);
            const std::string address = "127.0.0.1:" + std::to_string(service.port());
            // The whole file is compared: two lines, each a name, an equals sign and a value. The
            // url line carries the secret, which is why the modes checked above matter.
            CHECK_EQ(ReadAll(file), "address=" + address + "\nurl=http://" + address + "/?key=" +
                                        kSecret + "\n");
        }
        CHECK_EQ(ModeOf(file), 0xffffu); // SIGTERM: a clean end
    }
    // A folder others may write to or read, or another user's, is not
    // used; the service answers its program all the same.
    struct Refused {
        const char* name;
        unsigned mode;
        bool otherOwner;
        // A part of the message that the log must hold for this row.
        const char* said;
    };
    // Each row breaks a single rule. 0777 lets everybody in, 0750 gives the group no more than
    // reading and entering, and the last folder has the right mode, so that only its owner can be
    // the reason.
    const Refused refused[] = {
        {"open to everybody", 0777, false, "open to other users"},
        {"readable by the group", 0750, false, "open to other users"},
        {"another user's", 0700, true, "belongs to another user"},
    };
    for (const Refused& row : refused) {
        // doctest enters one of these subcases in each run of the case and tells them apart by
        // name, as they share a line, so the names in the table must differ.
        SUBCASE(row.name) {
            if (row.otherOwner && ::geteuid() != 0) {
                MESSAGE("skipped: making a folder of another user needs root");
                continue;
            }
            // The umask takes bits away from the mode given to mkdir but not from the one given to
            // chmod. With a umask of 022, mkdir alone would turn 0777 into 0755.
            REQUIRE(::mkdir(folder.c_str(), 0700) == 0);
            ::chmod(folder.c_str(), row.mode);
            if (row.otherOwner)
                REQUIRE(::chown(folder.c_str(), 65534, 65534) == 0);
            Service service({}, environment, log);
            REQUIRE(service.port() != 0);
            // The folder itself is there, so the missing file shows that the service wrote nothing
            // into it.
            CHECK_EQ(ModeOf(file), 0xffffu);
            CHECK(ReadAll(log).find(row.said) != std::string::npos);
            CHECK_EQ(ProgramResult(Ask(service.port(),
                                       Request(service.port(), "POST /translate_t",
                                               "Authorization: Bearer " + kSecret + "\r\n",
                                               TranslateBody("Hello world")))),
                     "Hola Mundo");
        }
    }
    SUBCASE("no runtime folder: the log says so, the program is served") {
        Service service({}, {{"TOLKORAN_SERVICE_SECRET", kSecret}, {"XDG_RUNTIME_DIR", ""}}, log);
        REQUIRE(service.port() != 0);
        CHECK(ReadAll(log).find("XDG_RUNTIME_DIR is unset") != std::string::npos);
        CHECK_EQ(Ask(service.port(), Request(service.port(), "GET /pairs",
                                             "Authorization: Bearer " + kSecret + "\r\n"))
                     .status,
                 200);
    }
}

// The command line of a process can usually be read by other users through /proc, and a child
// inherits its parent's environment unless this is changed at its start. Both are therefore
// searched for the secret.
TEST_CASE("The secret stays out of the command line and of the engines' stages") {
    TempDir runtime;
    Service service({}, {{"TOLKORAN_SERVICE_SECRET", kSecret}, {"XDG_RUNTIME_DIR", runtime.path}});
    REQUIRE(service.port() != 0);
    // Translating comes first so that the engines' processes are there to be looked at. With no
    // children the loop below would check nothing, hence the check that the list is not empty.
    CHECK_EQ(ProgramResult(Ask(service.port(),
                               Request(service.port(), "POST /translate_t",
                                       "Authorization: Bearer " + kSecret + "\r\n",
                                       TranslateBody("Hello world")))),
             "Hola Mundo");
    const auto children = ChildrenOf(service.pid());
    CHECK(!children.empty());
    for (const Child& child : children) {
        CAPTURE(child.cmdline);
        CHECK(child.cmdline.find(kSecret) == std::string::npos);
        // The file gives the environment the process was started with, its entries divided by zero
        // bytes. std::string holds these like other characters, so find searches past them to the
        // end.
        CHECK(ReadAll("/proc/" + std::to_string(child.pid) + "/environ").find(kSecret) ==
              std::string::npos);
    }
    // Only the command line is checked for the service itself, because its environment is where
    // the secret was handed to it.
    CHECK(ReadAll("/proc/" + std::to_string(service.pid()) + "/cmdline").find(kSecret) ==
          std::string::npos);
}

TEST_CASE("Secrets that cannot be used end the start with a message") {
    TempDir runtime;
    const std::string log = runtime.path + "/log";
    // The rows lie at the edges of the rule: 31 digits are one too few and 257 one too many, while
    // 32 times g has an allowed length but no hexadecimal digit. The last has 61 characters, 40
    // and 20 digits with a blank between them, so only the blank is wrong.
    for (const std::string& secret : {std::string("short"), std::string(31, 'a'),
                                      std::string(32, 'g'), std::string(257, 'a'),
                                      kSecret.substr(0, 40) + " " + kSecret.substr(0, 20)}) {
        CAPTURE(secret);
        Service service({}, {{"TOLKORAN_SERVICE_SECRET", secret}, {"XDG_RUNTIME_DIR", runtime.path}}, log);
        CHECK_EQ(service.port(), 0);
        int status = 0;
        ::waitpid(service.pid(), &status, 0);
        // Once waitpid has collected the process, its number may be given to a new one, so the
        // Service object has to be told that its pid is spent.
        service.Reaped();
        // WEXITSTATUS has a meaning only after a normal exit, so an end by a signal is ruled out
        // first.
        CHECK(WIFEXITED(status));
        CHECK_EQ(WEXITSTATUS(status), 2);
        CHECK(ReadAll(log).find("32 to 256 hexadecimal digits") != std::string::npos);
    }
}

TEST_CASE("Without a secret the service is open, and says so once") {
    TempDir runtime;
    const std::string log = runtime.path + "/log";
    Service service({}, {{"TOLKORAN_SERVICE_SECRET", ""}, {"XDG_RUNTIME_DIR", runtime.path}}, log);
    REQUIRE(service.port() != 0);
    CHECK_EQ(ProgramResult(Translate(service.port(), "en|es", "Hello world")), "Hola Mundo");
    // The log is read after a translation, so a notice repeated for each request would be in it.
    // The second search begins one character after the first hit and can therefore find only a
    // further copy.
    const std::string said = ReadAll(log);
    const auto first = said.find("every local user can use this service");
    CHECK(first != std::string::npos);
    CHECK(said.find("every local user", first + 1) == std::string::npos);
    CHECK_EQ(ModeOf(runtime.path + "/tolkoran"), 0xffffu); // no address file
}

// A child process plays the other user and sends what it saw through a pipe as text. The checks
// are made in the parent, because doctest's results in a forked child would not reach the parent's
// report.
TEST_CASE("Another user of the machine is refused") {
    if (::geteuid() != 0) {
        MESSAGE("skipped: a second user (nobody) needs the tests to run as root, as in CI");
        return;
    }
    TempDir runtime;
    Service service({}, {{"TOLKORAN_SERVICE_SECRET", kSecret}, {"XDG_RUNTIME_DIR", runtime.path}});
    const unsigned short port = service.port();
    REQUIRE(port != 0);
    // The other user's client: a child that becomes nobody, then asks with
    // no key, with the key it guesses, and reads the address file.
    int out[2];
    REQUIRE(::pipe(out) == 0);
    const pid_t child = ::fork();
    // The child leaves through _exit on each path. If it returned instead, the destructors of its
    // copies of the service and the folder would run there too, while the parent still needs both.
    if (child == 0) {
        ::close(out[0]);
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. Setting the real, effective and saved ids together leaves no way back to root.
        // Status 3 tells the parent that this step failed.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(3);
        std::string said;
        for (const std::string& fields : {std::string(), "Authorization: Bearer " + std::string(64, '0') + "\r\n"}) {
            const Reply reply = Ask(port, Request(port, "POST /translate_t", fields, TranslateBody("Hello world")));
            said += std::to_string(reply.status) + " " +
                    (reply.body.find("Hola") == std::string::npos ? "untranslated" : "translated") + "\n";
        }
        // The attempt has to fail twice over: the runtime folder is root's with mode 0700, and the
        // address file in it has mode 0600.
        said += std::ifstream(runtime.path + "/tolkoran/service").is_open() ? "file read\n" : "file closed\n";
        ::write(out[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buffer[256];
    ssize_t n;
    // read returns 0 only when no write end is open any more. The parent closed its own above and
    // the child's closes when it exits, so the loop ends with the complete text.
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    // The pipe is emptied before the wait, so the child cannot hang on a full pipe while the
    // parent waits for it to end.
    int status = 0;
    ::waitpid(child, &status, 0);
    CHECK(WIFEXITED(status));
    CHECK_EQ(WEXITSTATUS(status), 0);
    CHECK_EQ(said, "403 untranslated\n403 untranslated\nfile closed\n");
}

// The path of the service has to be known before doctest starts, since the tests run that
// executable. Without it no test runs and the exit status is 2.
int main(int argc, char** argv) {
    if (!TakeServicePath(argc, argv))
        return 2;
    return RunTests(argc, argv);
}
