// The service's pages, read back the way the program reads them.
#include "testsupport.h"

#include "protocol/pairs.h"
#include "protocol/wire.h"
#include "service/http/page.h"

#include <string>
#include <vector>

using namespace tolkoran::service;
using tolkoran::testing::Join;

TEST_CASE("Pages and the program's decoding") {
    // Whatever the service escapes, the program decodes back to the text
    // with CR LF line breaks.
    const std::string texts[] = {
        "Hello world\n",
        "& &amp; &lt; < > \" ' &#39; &quot;",
        "<br> literal, <br/> and <div id=result_box dir=ltr></div>",
        "line one\nline two\r\n\r\nline four",
        "space before \nand after\n indent",
        "  \n \n",
        "\n<br>\n",
    };
    for (const auto& text : texts) {
        // The form behind the box keeps the same text; it must not disturb the cut.
        const std::string page = RenderResultPage(text, {text, "en|es"});
        const auto box = tolkoran::CutResultBox(page);
        CHECK_MESSAGE(box.has_value(), text);
        if (!box)
            continue;
        std::string expected;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                expected += '\r';
            expected += text[i];
        }
        CHECK_MESSAGE(tolkoran::DecodeText(*box) == expected, text);
    }
}

TEST_CASE("Error pages for each failure status") {
    // The status as the heading, the reason in the error box as the program
    // decodes it, never a result box; with a form, the form follows.
    struct Row {
        int status;
        const char* heading;
        std::string reason;
    };
    const Row rows[] = {
        {400, "<h1>400 Bad Request</h1>", "The request lacks the \"text\" key."},
        {404, "<h1>404 Not Found</h1>", "There is nothing at \"/x\"."},
        {405, "<h1>405 Method Not Allowed</h1>", "The form is fetched with GET."},
        {413, "<h1>413 Payload Too Large</h1>", TooLargeMessage(1024 * 1024)},
        {kNotInstalledStatus, "<h1>422 Unprocessable Entity</h1>",
         NotInstalledMessage("en|de", {"en|es"})},
        {500, "<h1>500 Internal Server Error</h1>", "The engine <en-es> & co failed."},
        {502, "<h1>502 Bad Gateway</h1>", "The server at http://h:1 answered 503:\nbusy"},
    };
    const FormState form{"keep <me>", "en|es"};
    for (const Row& row : rows) {
        for (const FormState* withForm : {static_cast<const FormState*>(nullptr), &form}) {
            const std::string page = RenderErrorPage(row.status, row.reason, withForm);
            CAPTURE(page);
            CHECK(!tolkoran::CutResultBox(page).has_value());
            CHECK(page.find(row.heading) != std::string::npos);
            const auto box = tolkoran::CutErrorBox(page);
            REQUIRE(box.has_value());
            std::string expected = row.reason;
            if (const auto lf = expected.find('\n'); lf != std::string::npos)
                expected.replace(lf, 1, "\r\n");
            CHECK(tolkoran::DecodeText(*box) == expected);
            const auto formAt = page.find("<form");
            CHECK((formAt != std::string::npos) == (withForm != nullptr));
            if (withForm) {
                CHECK(page.find(tolkoran::kErrorBoxStart) < formAt);
                CHECK(page.find("keep &lt;me&gt;</textarea>") != std::string::npos);
                CHECK(page.find("<option value=\"en|es\" selected>") != std::string::npos);
            }
        }
    }
    // Markup in a reason is text, not tags.
    CHECK(RenderErrorPage(500, "missing <text> & more").find("missing &lt;text&gt; &amp; more") !=
          std::string::npos);
}

TEST_CASE("Messages of the service's own failures") {
    // The settings file at the path the service reads, written out.
    ::setenv("XDG_CONFIG_HOME", "/home/u/.config", 1);
    const std::string kServer =
        " with the service's --remote or --apy option or in /home/u/.config/tolkoran/service.conf.";
    const std::string kEnEs = "Installing apertium-eng-spa from Debian brings it, or an Apertium "
                              "APy or LibreTranslate server that offers it can be named" +
                              kServer;
    const std::string kNoPackage = "Debian has no package for it; an Apertium APy or "
                                   "LibreTranslate server that offers it can be named" +
                                   kServer;
    struct Row {
        const char* pair;
        std::vector<std::string> installed;
        std::string message;
    };
    const Row rows[] = {
        {"fr|de",
         {"en|es", "en|pt", "es|en"},
         std::string("The language pair French to German (fr|de) is not available on this "
                     "machine; the pairs available are English to Spanish, English to "
                     "Portuguese and Spanish to English. ") +
             kNoPackage},
        {"en|es",
         {"es|en"},
         std::string("The language pair English to Spanish (en|es) is not available on this "
                     "machine; the pairs available are Spanish to English. ") +
             kEnEs},
        {"en|es",
         {},
         std::string("The language pair English to Spanish (en|es) is not available on this "
                     "machine, where no pairs are installed. ") +
             kEnEs},
        // Both ways of a pair, and a pair that goes through Spanish.
        {"pt|en",
         {},
         std::string("The language pair Portuguese to English (pt|en) is not available on this "
                     "machine, where no pairs are installed. Installing apertium-eng-spa "
                     "apertium-es-pt from Debian brings it, or an Apertium APy or LibreTranslate "
                     "server that offers it can be named") +
             kServer},
        {"zh-TW|zh-CN",
         {"en|es"},
         "The language pair Chinese (Traditional to Simplified) (zh-TW|zh-CN) is not available "
         "on this machine; the pairs available are English to Spanish. Installing "
         "libopencc-data from Debian brings it, or an Apertium APy or LibreTranslate server "
         "that offers it can be named" +
             kServer},
        // A code outside the program's list is named as it came.
        {"xx|yy",
         {"en|es", "xx|zz"},
         std::string("The language pair \"xx|yy\" is not available on this machine; the pairs "
                     "available are English to Spanish and xx|zz. ") +
             kNoPackage},
    };
    for (const Row& row : rows)
        CHECK(NotInstalledMessage(row.pair, row.installed) == row.message);
    CHECK(TooLargeMessage(1024 * 1024) ==
          "The text is longer than the service accepts (at most 1024 KiB per request, a space or "
          "line break counting three bytes); please translate it in smaller parts.");
}

TEST_CASE("Form pages") {
    // The form on its own: every pair of the program's list in its order, one
    // of them selected; a code outside the list selects the default pair.
    struct Row {
        const char* langPair;
        const char* selected;
    };
    const Row rows[] = {
        {"", "en|pt"}, {"es|en", "es|en"}, {"xx|yy", "en|pt"}, {"en|es\"", "en|pt"}};
    for (const auto& row : rows) {
        const std::string page = RenderFormPage({"", row.langPair});
        CHECK_MESSAGE(!tolkoran::CutResultBox(page).has_value(), row.langPair);
        std::size_t at = 0;
        for (const auto& pair : tolkoran::kLangPairs) {
            const std::string option = "<option value=\"" + std::string(pair.code) + "\"" +
                                       (pair.code == row.selected ? " selected" : "") + ">" +
                                       std::string(pair.caption) + "</option>";
            const auto hit = page.find(option, at);
            CHECK_MESSAGE(hit != std::string::npos, (row.langPair + (" " + option)));
            if (hit != std::string::npos)
                at = hit + option.size();
        }
        CHECK_MESSAGE(page.find(" selected>") == (page.rfind(" selected>")), row.langPair);
        // Nothing is fetched from elsewhere.
        CHECK_MESSAGE(
            (page.find("src=") == std::string::npos && page.find("href=") == std::string::npos),
            row.langPair);
    }
    CHECK(RenderFormPage({"", ""}).find("\"English to Portuguese\"") == std::string::npos);
    CHECK(RenderFormPage({"", ""}).find("selected>English to Portuguese</option>") !=
          std::string::npos);

    // The kept text is escaped; its first line break survives the HTML
    // parser, which drops one right behind <textarea>.
    const std::string page = RenderResultPage("x", {"\n<b>a & \"b\" 'c'</textarea>", "fr|en"});
    CHECK(
        page.find(">\n\n&lt;b&gt;a &amp; &quot;b&quot; &#39;c&#39;&lt;/textarea&gt;</textarea>") !=
        std::string::npos);
    CHECK(page.find("<option value=\"fr|en\" selected>") != std::string::npos);
    CHECK(page.find(tolkoran::kResultBoxStart) < page.find("<form"));
}
