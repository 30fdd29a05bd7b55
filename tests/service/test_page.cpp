// The service's pages, read back the way the program reads them.
#include "testsupport.h"

#include "protocol/pairs.h"
#include "protocol/resultbox.h"
#include "service/page.h"
#include "translate/textsubst.h"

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
    const std::string error = RenderErrorPage(400, "Bad Request", "missing <text> & more");
    CHECK(!tolkoran::CutResultBox(error).has_value());
    CHECK(error.find("missing &lt;text&gt; &amp; more") != std::string::npos);

    CHECK_EQ(NotInstalledMessage("fr|de", {"en|es", "en|pt", "es|en"}),
             "The language pair \"fr|de\" is not installed; the installed pairs are en|es, en|pt "
             "and es|en.");
    CHECK_EQ(NotInstalledMessage("en|es", {}),
             "The language pair \"en|es\" is not installed, and no pairs are installed.");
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

    // An error page keeps the text when asked to, and has no result box.
    const FormState form{"keep <me>", "en|es"};
    const std::string error = RenderErrorPage(502, "Bad Gateway", "down", &form);
    CHECK(!tolkoran::CutResultBox(error).has_value());
    CHECK(error.find("keep &lt;me&gt;</textarea>") != std::string::npos);
    CHECK(RenderErrorPage(400, "Bad Request", "x").find("<form") == std::string::npos);
}
