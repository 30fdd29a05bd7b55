// The APy client's pure parts: addresses, answers and the blanks around a translation.
#include "testsupport.h"

#include "service/apy.h"
#include "service/modes.h"

using namespace tolkoran::service;
using tolkoran::testing::Join;

TEST_CASE("APy addresses") {
    struct Row {
        const char* url;
        const char* host; // nullptr: refused
        const char* port;
        const char* hostHeader;
        const char* basePath;
    };
    const Row rows[] = {
        {"http://127.0.0.1:2737", "127.0.0.1", "2737", "127.0.0.1:2737", ""},
        {"http://apy.example.org/", "apy.example.org", "80", "apy.example.org", ""},
        {"HTTP://host:8080/apy//", "host", "8080", "host:8080", "/apy"},
        {"http://[::1]:2737/x", "::1", "2737", "[::1]:2737", "/x"},
        {"http://[::1]", "::1", "80", "[::1]", ""},
        {"https://apy.example.org", nullptr, "", "", ""},
        {"127.0.0.1:2737", nullptr, "", "", ""},
        {"http://", nullptr, "", "", ""},
        {"http://:2737", nullptr, "", "", ""},
        {"http://host:", nullptr, "", "", ""},
        {"http://host:0", nullptr, "", "", ""},
        {"http://host:65536", nullptr, "", "", ""},
        {"http://host:99999999999999999999", nullptr, "", "", ""},
        {"http://host:27x", nullptr, "", "", ""},
        {"http://host/translate?x=1", nullptr, "", "", ""},
        {"http://user@host", nullptr, "", "", ""},
        {"http://[::1", nullptr, "", "", ""},
        {"http://[::1]x", nullptr, "", "", ""},
    };
    for (const auto& row : rows) {
        std::string error;
        const auto url = ParseApyUrl(row.url, error);
        CHECK_MESSAGE(url.has_value() == (row.host != nullptr), (row.url + (" " + error)));
        if (!url || !row.host) {
            CHECK_MESSAGE(error.find(row.url) != std::string::npos, error);
            continue;
        }
        CHECK_MESSAGE(url->host == std::string(row.host), row.url);
        CHECK_MESSAGE(url->port == std::string(row.port), row.url);
        CHECK_MESSAGE(url->hostHeader == std::string(row.hostHeader), row.url);
        CHECK_MESSAGE(url->basePath == std::string(row.basePath), row.url);
    }
}

TEST_CASE("APy answers") {
    struct Row {
        int status;
        const char* body;
        bool ok;
        const char* text; // the translation, or a part of the message
    };
    const Row rows[] = {
        {200,
         R"({"responseData": {"translatedText": "Ol\u00e1 \"Mundo\"\n<\/b> \ud83d\ude00"},)"
         R"( "responseDetails": null, "responseStatus": 200})",
         true, "Ol\xC3\xA1 \"Mundo\"\n</b> \xF0\x9F\x98\x80"},
        {200,
         R"({"responseData": {"translatedText": "Olá", "translationChain": ["eng", "spa", "por"]},)"
         R"( "responseDetails": null, "responseStatus": 200})",
         true, "Ol\xC3\xA1"},
        {400,
         R"({"status": "error", "code": 400, "message": "Bad Request",)"
         R"( "explanation": "That pair is not installed"})",
         false, "answered 400: That pair is not installed"},
        {503, R"({"status": "error", "code": 503, "message": "Service Unavailable"})", false,
         "answered 503: Service Unavailable"},
        {502, "<html>proxy error</html>", false, "answered 502"},
        {200, "<html>not json</html>", false, "cannot be read (unknown value at byte 0)"},
        {200, R"({"responseData": {}, "responseStatus": 200})", false, "without a translation"},
        {200, R"({"responseData": {"translatedText": 7}, "responseStatus": 200})", false,
         "without a translation"},
        {200, R"({"responseData": null, "responseDetails": "busy", "responseStatus": 503})", false,
         "answered 503: busy"},
    };
    for (const auto& row : rows) {
        const ApyReply reply = ReadTranslateAnswer(row.status, row.body);
        CHECK_MESSAGE(reply.ok == row.ok, row.body);
        if (row.ok)
            CHECK_MESSAGE(reply.text == std::string(row.text), row.body);
        else
            CHECK_MESSAGE(reply.text.find(row.text) != std::string::npos, reply.text);
    }

    // The pair list becomes names the router takes, with the same routes.
    std::vector<std::string> names;
    std::string error;
    CHECK(ReadPairList(200,
                       R"({"responseData": [{"sourceLanguage": "eng", "targetLanguage": "spa"},)"
                       R"( {"sourceLanguage": "spa", "targetLanguage": "por"},)"
                       R"( {"sourceLanguage": "spa", "targetLanguage": "por_BR"},)"
                       R"( {"sourceLanguage": "x-y", "targetLanguage": "spa"},)"
                       R"( {"sourceLanguage": "fra"}, 7],)"
                       R"( "responseDetails": null, "responseStatus": 200})",
                       names, error));
    CHECK_EQ(Join(names), "eng-spa spa-por spa-por_BR");
    CHECK_EQ(Join(Router(names).Route("en|pt")), "eng-spa spa-por");
    CHECK((!ReadPairList(404, "<html>", names, error) && error.find("404") != std::string::npos));
    CHECK((!ReadPairList(200, R"({"responseData": {}})", names, error) &&
           error.find("no pair list") != std::string::npos));
    CHECK((!ReadPairList(200, "[", names, error) &&
           error.find("cannot be read") != std::string::npos));
}

TEST_CASE("Outer blanks kept") {
    struct Row {
        const char* source;
        const char* translated;
        const char* expected;
    };
    const Row rows[] = {
        {"Hello world\r\n", "Hola Mundo", "Hola Mundo\r\n"},
        {"  Hello\r\n\r\nworld \t", "Hola\r\n\r\nmundo", "  Hola\r\n\r\nmundo \t"},
        {"Hello", " Hola\n", "Hola"},
        {"\r\n", "", "\r\n"},
        {"", "", ""},
        {" x ", "", "  "},
    };
    for (const auto& row : rows)
        CHECK_MESSAGE(KeepOuterBlanks(row.source, row.translated) == std::string(row.expected),
                      row.source);
}
