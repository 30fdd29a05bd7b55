// The APy client's pure parts: answers, pair lists and the blanks around a translation.
#include "testsupport.h"

#include "service/remote/apy.h"
#include "service/routes/modes.h"

using namespace tolkoran::service;
using tolkoran::testing::Join;

// The rows pair an HTTP status with a body, because both can report a failure. In the last row
// HTTP says 200, but the responseStatus of 503 in the body makes the answer an error.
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
        {200, "<html>not json</html>", false, "cannot be read (parse error at line 1, column 1"},
        {200, R"({"responseData": {}, "responseStatus": 200})", false, "without a translation"},
        {200, R"({"responseData": {"translatedText": 7}, "responseStatus": 200})", false,
         "without a translation"},
        {200, R"({"responseData": null, "responseDetails": "busy", "responseStatus": 503})", false,
         "answered 503: busy"},
    };
    for (const auto& row : rows) {
        const ApyReply reply = ReadTranslateAnswer(row.status, row.body);
        // `text` holds the translation or the message depending on `ok`, so a translation is
        // compared whole and a message only by a part.
        CHECK_MESSAGE(reply.ok == row.ok, row.body);
        if (row.ok)
            CHECK_MESSAGE(reply.text == std::string(row.text), row.body);
        else
            CHECK_MESSAGE(reply.text.find(row.text) != std::string::npos, reply.text);
    }

    // The pair list becomes names the router takes, with the same routes.
    std::vector<std::string> names;
    std::string error;
    // Six entries give three names, and the call still succeeds: an entry that cannot be used is
    // passed over. The code x-y contains the hyphen that divides the two codes of a name, fra has
    // no target, and 7 is not an object.
    CHECK(ReadPairList(200,
                       R"({"responseData": [{"sourceLanguage": "eng", "targetLanguage": "spa"},)"
                       R"( {"sourceLanguage": "spa", "targetLanguage": "por"},)"
                       R"( {"sourceLanguage": "spa", "targetLanguage": "por_BR"},)"
                       R"( {"sourceLanguage": "x-y", "targetLanguage": "spa"},)"
                       R"( {"sourceLanguage": "fra"}, 7],)"
                       R"( "responseDetails": null, "responseStatus": 200})",
                       names, error));
    CHECK_EQ(Join(names), "eng-spa spa-por spa-por_BR");
    // No pair leads from English to Portuguese directly, so the route goes through Spanish. It
    // takes spa-por, although spa-por_BR is in the list as well.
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
    // The outer blanks come from the source and the words from the translation, whose own outer
    // blanks are dropped: Hello with " Hola\n" gives Hola. Blanks between words stay as
    // translated. A source of blanks alone comes back once, not once as its beginning and again as
    // its end.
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
