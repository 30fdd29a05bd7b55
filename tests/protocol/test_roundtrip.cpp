// A text's whole way over the wire, each step done by the code that does it
// in the running programs: the program encodes the text and writes the HTTP
// request, the service decodes the form data and renders the answer page,
// the program cuts the result box out and decodes it.
#include "testsupport.h"

#include "net/httprequest.h"
#include "net/spliturl.h"
#include "protocol/wire.h"
#include "service/http/page.h"
#include "service/http/server.h"
#include "translate/answer.h"
#include "translate/request.h"

#include <string>

using tolkoran::testing::Printable;

namespace {

// The program's side up to the bytes it sends.
std::string RequestBytes(const std::string& pairCode, const std::string& text) {
    const std::string address =
        tolkoran::BuildRequestAddress("127.0.0.1:47080", pairCode, tolkoran::EncodeText(text));
    tolkoran::UrlParts parts;
    REQUIRE(tolkoran::SplitUrl(address, parts));
    std::string bytes;
    REQUIRE(tolkoran::BuildRequest(tolkoran::RequestMethod::Post, parts.host, parts.port, parts.uri,
                                   bytes));
    return bytes;
}

} // namespace

TEST_CASE("A text comes back from the service's page as the program sent it") {
    struct Row {
        std::string text;     // as the input editor gives it
        std::string expected; // what the output editor shows
    };
    const Row rows[] = {
        {"Hello world\r\n", "Hello world\r\n"},
        {"", ""},
        // What the query table escapes, and what it lets through.
        {"50% & 1+1 = 2\r\n", "50% & 1+1 = 2\r\n"},
        {"%20 %0D%0A %2B %zz\r\n", "%20 %0D%0A %2B %zz\r\n"},
        {"a?b#c|d=e;f/g\r\n", "a?b#c|d=e;f/g\r\n"},
        // What the result box escapes, and references typed as text.
        {"<b>\"x\" & 'y'</b>\r\n", "<b>\"x\" & 'y'</b>\r\n"},
        {"&amp; &lt; &#39; &nbsp; <br> <BR>\r\n", "&amp; &lt; &#39; &nbsp; <br> <BR>\r\n"},
        {"<div id=result_box dir=ltr>x</div>\r\n", "<div id=result_box dir=ltr>x</div>\r\n"},
        // Line breaks, also next to spaces and one after the other.
        {"one\r\ntwo\r\n\r\nfour\r\n", "one\r\ntwo\r\n\r\nfour\r\n"},
        {"a \r\n b \r\n", "a \r\n b \r\n"},
        {"\r\n\r\n", "\r\n\r\n"},
        // A lone LF travels as it is and comes back as a line break.
        {"a\nb", "a\r\nb"},
        {"Ol\xC3\xA1 mundo, \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80\r\n",
         "Ol\xC3\xA1 mundo, \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80\r\n"},
    };
    for (const Row& row : rows) {
        CAPTURE(Printable(row.text));
        const std::string bytes = RequestBytes("en|pt", row.text);

        // The service: the request goes to the translate path and its body
        // is the form data.
        const std::size_t headEnd = bytes.find("\r\n\r\n");
        REQUIRE(headEnd != std::string::npos);
        const std::string_view requestLine(bytes.data(), bytes.find("\r\n"));
        CHECK(requestLine == "POST " + std::string(tolkoran::kTranslatePath) + " HTTP/1.1");
        const std::string body = bytes.substr(headEnd + 4);
        CHECK(bytes.find("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n") !=
              std::string::npos);
        const auto request = tolkoran::service::ReadTranslateRequest(body);
        REQUIRE(request.status == 200);
        CHECK(request.langPair == "en|pt");
        CHECK(Printable(request.text) == Printable(row.text));
        const std::string page =
            tolkoran::service::RenderResultPage(request.text, {request.text, request.langPair});

        // The program again.
        const auto box = tolkoran::TranslationBox(page, 200);
        REQUIRE(box.has_value());
        CHECK(Printable(tolkoran::DecodeText(*box)) == Printable(row.expected));
    }
}

TEST_CASE("The service's reason comes back from its error page as it said it") {
    const std::string reasons[] = {
        tolkoran::service::NotInstalledMessage("en|de", {"en|es", "es|en"}),
        tolkoran::service::TooLargeMessage(64 * 1024),
        "Nothing at \"/x?a=<b>&c\"; first line\nsecond line",
    };
    for (const std::string& reason : reasons) {
        CAPTURE(reason);
        const std::string page = tolkoran::service::RenderErrorPage(422, reason);
        CHECK_FALSE(tolkoran::TranslationBox(page, 422).has_value());
        std::string expected = reason; // line breaks come back as CR LF
        if (const auto lf = expected.find('\n'); lf != std::string::npos)
            expected.insert(lf, "\r");
        CHECK(tolkoran::NoTranslationReason(page, 422, "Unprocessable Entity") == expected);
    }
}
