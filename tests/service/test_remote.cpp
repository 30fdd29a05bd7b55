// Remote servers' addresses, the back-off of a server that is down, and
// LibreTranslate's requests, answers and language codes.
#include "protocol/port.h"
#include "service/remote/libretranslate.h"
#include "service/remote/client.h"
#include "service/remote/remoteengine.h"

#include "testsupport.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace tolkoran::service;

// Port text has to be digits throughout: a sign, a space at either end or a letter refuses it, and
// so do empty text and a value above 65535. Zero passes only when allowZero is set.
TEST_CASE("ports") {
    struct Row {
        const char* text;
        bool allowZero;
        int expected; // -1: refused
    };
    // Length counts as well as value: "08080" has five digits and gives 8080, while "000080" has
    // six and is refused although its value would be 80. The twenty-digit row has to be refused
    // too, not wrapped round to some port in range.
    const Row rows[] = {
        {"80", false, 80},     {"1", false, 1},       {"65535", false, 65535},
        {"08080", false, 8080}, {"0", true, 0},        {"0", false, -1},
        {"65536", false, -1},  {"", false, -1},       {"-1", true, -1},
        {"+80", false, -1},    {" 80", false, -1},    {"80 ", false, -1},
        {"8o", false, -1},     {"000080", false, -1}, {"99999999999999999999", false, -1},
    };
    for (const Row& row : rows) {
        const std::string context = row.text;
        CAPTURE(context);
        const auto port = tolkoran::ParsePort(row.text, row.allowZero);
        CHECK(port.has_value() == (row.expected >= 0));
        // Keeps the dereference from an empty result; a wrong refusal has already failed the check
        // above.
        if (port && row.expected >= 0)
            CHECK(*port == row.expected);
    }
}

// An address with a query, a user name, an empty port or port 0 is refused whole, not trimmed to
// the part that could be used.
TEST_CASE("remote server addresses") {
    struct Row {
        const char* url;
        const char* host; // nullptr: refused
        const char* port;
        const char* hostHeader;
        const char* basePath;
        bool tls;
    };
    // The scheme is matched in either case and gives the port when none is written, 80 or 443. An
    // IPv6 host loses its brackets, while hostHeader keeps them; a port that was not written stays
    // out of hostHeader. Trailing slashes go from the path, so "/apy//" becomes "/apy" and "/"
    // becomes empty.
    const Row rows[] = {
        {"http://127.0.0.1:2737", "127.0.0.1", "2737", "127.0.0.1:2737", "", false},
        {"http://apy.example.org/", "apy.example.org", "80", "apy.example.org", "", false},
        {"HTTP://host:8080/apy//", "host", "8080", "host:8080", "/apy", false},
        {"http://[::1]:2737/x", "::1", "2737", "[::1]:2737", "/x", false},
        {"http://[::1]", "::1", "80", "[::1]", "", false},
        {"https://lt.example.org", "lt.example.org", "443", "lt.example.org", "", true},
        {"HTTPS://lt.example.org:5000/lt/", "lt.example.org", "5000", "lt.example.org:5000",
         "/lt", true},
        {"https://[::1]:8443", "::1", "8443", "[::1]:8443", "", true},
        {"127.0.0.1:2737", nullptr, "", "", "", false},
        {"ftp://host", nullptr, "", "", "", false},
        {"http://", nullptr, "", "", "", false},
        {"https://", nullptr, "", "", "", false},
        {"http://:2737", nullptr, "", "", "", false},
        {"http://host:", nullptr, "", "", "", false},
        {"http://host:0", nullptr, "", "", "", false},
        {"http://host:65536", nullptr, "", "", "", false},
        {"http://host:99999999999999999999", nullptr, "", "", "", false},
        {"http://host:27x", nullptr, "", "", "", false},
        {"http://host/translate?x=1", nullptr, "", "", "", false},
        {"http://user@host", nullptr, "", "", "", false},
        {"http://[::1", nullptr, "", "", "", false},
        {"http://[::1]x", nullptr, "", "", "", false},
    };
    for (const Row& row : rows) {
        const std::string context = row.url;
        CAPTURE(context);
        std::string error;
        const auto url = ParseRemoteUrl(row.url, error);
        CHECK(url.has_value() == (row.host != nullptr));
        // A refusal has to quote the address in its error. Leaving the round here also keeps a
        // wrongly refused row from dereferencing an empty result below.
        if (!url || !row.host) {
            CHECK(error.find(row.url) != std::string::npos);
            continue;
        }
        CHECK(url->host == row.host);
        CHECK(url->port == row.port);
        CHECK(url->hostHeader == row.hostHeader);
        CHECK(url->basePath == row.basePath);
        CHECK(url->tls == row.tls);
    }
}

// Due and Failed are handed the time, so the test goes through seconds of waiting without
// sleeping.
TEST_CASE("back-off doubles up to its longest wait and ends with a success") {
    using namespace std::chrono;
    Backoff backoff(seconds(1), seconds(4));
    const Backoff::Clock::time_point t0{};
    CHECK(backoff.Due(t0));
    // With a first wait of 1 s and a longest of 4 s, failures at 100, 101, 103 and 107 s wait 1,
    // 2, 4 and 4 s; the last would have doubled to 8 but is capped.
    const int expected[] = {1, 2, 4, 4};
    Backoff::Clock::time_point now = t0 + seconds(100);
    for (int wait : expected) {
        backoff.Failed(now);
        CHECK(backoff.Wait() == seconds(wait));
        // The edge is exact: not due one millisecond before the wait ends, due at the very moment
        // it does.
        CHECK_FALSE(backoff.Due(now + seconds(wait) - milliseconds(1)));
        CHECK(backoff.Due(now + seconds(wait)));
        now += seconds(wait);
    }
    // A success also has to forget the doubling: the next failure waits 1 s again, not the 4 s
    // reached above.
    backoff.Succeeded();
    CHECK(backoff.Due(now));
    backoff.Failed(now);
    CHECK(backoff.Wait() == seconds(1));
}

TEST_CASE("LibreTranslate language codes follow what the server lists") {
    LibreLanguages newer, older, error;
    std::string why;
    REQUIRE(ReadLanguages(200,
                          R"j([{"code": "en", "name": "English", "targets": ["zh-Hans", "zh-Hant", "de"]},
                              {"code": "zh-Hans", "name": "Chinese", "targets": ["en", "zh-Hant"]},
                              {"code": "zh-Hant", "name": "Chinese (traditional)", "targets": ["en"]},
                              {"code": "de", "name": "German", "targets": ["en"]}])j",
                          newer, why));
    // The last two entries, an object without a code and a bare number, must be passed over
    // without costing the server its good entries.
    REQUIRE(ReadLanguages(200,
                          R"j([{"code": "en", "name": "English", "targets": ["zh", "zt", "de"]},
                              {"code": "zh", "name": "Chinese", "targets": ["en", "zt"]},
                              {"code": "zt", "name": "Chinese (traditional)", "targets": ["en"]},
                              {"code": "de", "name": "German", "targets": ["en"]},
                              {"name": "no code"}, 7])j",
                          older, why));
    // The code the program uses, then what each of the two servers must be sent for it; an empty
    // string means the server does not list the language.
    struct Row {
        const char* program;
        const char* newer;
        const char* older;
    };
    // Both "zh-CN" and plain "zh" go to the simplified code, "zh-Hans" or "zh", and "zh-TW" to the
    // traditional one, "zh-Hant" or "zt".
    const Row rows[] = {
        {"zh-CN", "zh-Hans", "zh"}, {"zh", "zh-Hans", "zh"}, {"zh-TW", "zh-Hant", "zt"},
        {"en", "en", "en"},         {"de", "de", "de"},      {"ja", "", ""},
    };
    for (const Row& row : rows) {
        const std::string context = row.program;
        CAPTURE(context);
        CHECK(LibreCode(row.program, newer) == row.newer);
        CHECK(LibreCode(row.program, older) == row.older);
    }
    // Valid JSON that is not an array is no language list, even with status 200.
    CHECK_FALSE(ReadLanguages(200, R"({"error": "x"})", error, why));
    CHECK(why == "sent no language list");
    CHECK_FALSE(ReadLanguages(500, R"({"error": "Boom"})", error, why));
    CHECK(why == "answered 500: Boom to the language list request");
    CHECK_FALSE(ReadLanguages(200, "<html>", error, why));
}

TEST_CASE("LibreTranslate requests and answers") {
    using nlohmann::json;
    // Parsed before comparing, so key order and the style of escaping do not matter; quotes, CR LF
    // and UTF-8 in the text must come through unchanged.
    const json withKey = json::parse(LibreRequest("a \"b\"\r\n\xC3\xA9", "en", "zh-Hans", "k"));
    CHECK(withKey == json{{"q", "a \"b\"\r\n\xC3\xA9"},
                          {"source", "en"},
                          {"target", "zh-Hans"},
                          {"format", "text"},
                          {"api_key", "k"}});
    const json withoutKey = json::parse(LibreRequest("x", "de", "en", ""));
    // The member has to be absent, not present with an empty value.
    CHECK_FALSE(withoutKey.contains("api_key"));

    // The text is the translation when ok is true, and otherwise the start of the reason.
    struct Row {
        int status;
        const char* body;
        bool ok;
        const char* text;
    };
    // A failed status is reported with the server's own error when the body holds one, and by its
    // number alone when it does not, as with the HTML of the 502. With status 200, unreadable JSON
    // and JSON lacking a translated string give different reasons.
    const Row rows[] = {
        {200, R"({"translatedText": "Hallo \"Welt\"\n\u00e9"})", true, "Hallo \"Welt\"\n\xC3\xA9"},
        {400, R"({"error": "zz is not supported"})", false, "answered 400: zz is not supported"},
        {403, R"({"error": "Invalid API key"})", false, "answered 403: Invalid API key"},
        {429, R"({"error": "Slowdown: 10 per 1 minute"})", false,
         "answered 429: Slowdown: 10 per 1 minute"},
        {500, R"({"error": "Cannot translate text: boom"})", false,
         "answered 500: Cannot translate text: boom"},
        {502, "<html>Bad Gateway</html>", false, "answered 502"},
        {200, "not json", false, "sent an answer that cannot be read"},
        {200, R"({"translatedText": 5})", false, "sent an answer without a translation"},
        {200, R"(["x"])", false, "sent an answer without a translation"},
    };
    for (const Row& row : rows) {
        const std::string context = row.body;
        CAPTURE(context);
        const LibreReply reply = ReadLibreAnswer(row.status, row.body);
        CHECK(reply.ok == row.ok);
        // A translation must match exactly, a reason only from its first character, so more may
        // follow it.
        if (row.ok)
            CHECK(reply.text == row.text);
        else
            CHECK(reply.text.find(row.text) == 0);
    }
}

TEST_CASE("a LibreTranslate server's file types and where its files may be fetched") {
    struct TypesRow {
        int status;
        const char* body;
        bool enabled;
        std::vector<std::string> extensions;
    };
    // The order matters, because the vectors are compared element by element.
    const std::vector<std::string> documented = {".txt",  ".odt",  ".odp", ".docx", ".pptx",
                                                 ".epub", ".html", ".srt", ".pdf"};
    // An empty list turns file translation off even without the flag, whereas a missing list or an
    // unreadable answer leaves it on with the documented types.
    const TypesRow types[] = {
        {200, R"({"filesTranslation": true, "supportedFilesFormat": [".txt", ".docx"]})", true,
         {".txt", ".docx"}},
        // Switched off, it lists none.
        {200, R"({"filesTranslation": false, "supportedFilesFormat": []})", false, {}},
        {200, R"({"supportedFilesFormat": []})", false, {}},
        // No list: what LibreTranslate documents.
        {200, R"({"charLimit": 2000})", true, documented},
        {404, "<title>404 Not Found</title>", true, documented},
        {200, "not json", true, documented},
    };
    for (const TypesRow& row : types) {
        CAPTURE(std::string(row.body));
        const LibreFileFormats formats = ReadFileFormats(row.status, row.body);
        CHECK(formats.enabled == row.enabled);
        CHECK(formats.extensions == row.extensions);
    }

    struct SameRow {
        const char* url;
        bool same;
    };
    // Scheme, host and port decide: case is ignored, and a written port 80 equals the http
    // default. The host must match whole, so neither its parent domain nor a longer name beginning
    // with it counts. The path plays no part: the server's "/libre" is in none of these addresses.
    const SameRow same[] = {
        {"http://Translate.Example.org:80/download_file/a.docx", true},
        {"http://translate.example.org/x", true},
        {"https://translate.example.org/x", false},
        {"http://translate.example.org:8080/x", false},
        {"http://example.org/x", false},
        {"http://translate.example.org.evil.net/x", false},
    };
    std::string error;
    const auto server = ParseRemoteUrl("http://translate.example.org/libre", error);
    REQUIRE(server);
    for (const SameRow& row : same) {
        CAPTURE(std::string(row.url));
        const auto url = ParseRemoteUrl(row.url, error);
        REQUIRE(url);
        CHECK(SameServer(*server, *url) == row.same);
    }

    // The same text field carries the file's address on success and the reason on failure.
    CHECK(ReadTranslateFileAnswer(200, R"({"translatedFileUrl": "http://h/download_file/x"})")
              .text == "http://h/download_file/x");
    CHECK(ReadTranslateFileAnswer(200, R"({"translatedText": "x"})").text ==
          "sent an answer without the translated file's address");
    CHECK(ReadTranslateFileAnswer(400, R"({"error": "Invalid request: file format not supported"})")
              .text == "answered 400: Invalid request: file format not supported");
}
