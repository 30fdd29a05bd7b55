// The result box and the error box: how they are cut out of a page, and the
// error box's text read back the way the program decodes it.
#include "testsupport.h"

#include "protocol/wire.h"

#include <optional>
#include <string>
#include <string_view>

using tolkoran::testing::Printable;

TEST_CASE("Both boxes are cut by the same rules") {
    struct Row {
        std::string_view page;
        std::optional<std::string> result;
        std::optional<std::string> error;
    };
    const Row rows[] = {
        {"<div id=result_box dir=ltr>a</div>", "a", std::nullopt},
        {"<div id=error_box>why</div>", std::nullopt, "why"},
        {"<div id=error_box></div>", std::nullopt, ""},
        // Quoted or upper-case markers are other markers.
        {"<div id=\"error_box\">why</div>", std::nullopt, std::nullopt},
        {"<DIV id=error_box>why</DIV>", std::nullopt, std::nullopt},
        // No end marker: no box.
        {"<div id=error_box>why", std::nullopt, std::nullopt},
        // The first box, up to the first end marker behind it.
        {"<div id=error_box>a<div>b</div></div><div id=error_box>c</div>", std::nullopt, "a<div>b"},
        // Each box is found on its own, whatever comes first.
        {"<div id=error_box>e</div><div id=result_box dir=ltr>r</div>", "r", "e"},
    };
    for (const Row& row : rows) {
        const auto result = tolkoran::CutResultBox(row.page);
        const auto error = tolkoran::CutErrorBox(row.page);
        CHECK_MESSAGE(result.has_value() == row.result.has_value(), std::string(row.page));
        CHECK_MESSAGE(error.has_value() == row.error.has_value(), std::string(row.page));
        if (result && row.result)
            CHECK_MESSAGE(std::string(*result) == *row.result, std::string(row.page));
        if (error && row.error)
            CHECK_MESSAGE(std::string(*error) == *row.error, std::string(row.page));
    }
}

TEST_CASE("The error box gives its reason back through the program's decoding") {
    const std::string reasons[] = {
        "The text is longer than the service accepts.",
        "& &amp; &lt; < > \" ' &#39; &quot;",
        "a reason that holds </div> and <div id=error_box> and <br>",
        "<div id=result_box dir=ltr>not a translation</div>",
        "first line\nsecond line\r\n\r\nfourth",
        "space before \nand after\n indent",
        "",
    };
    for (const std::string& reason : reasons) {
        const std::string page = "<h1>500</h1>\n" + tolkoran::ErrorBox(reason) + "\n<form></form>";
        // A reason can never make the page look like a translation.
        CHECK_MESSAGE(!tolkoran::CutResultBox(page).has_value(), Printable(reason));
        const auto box = tolkoran::CutErrorBox(page);
        REQUIRE_MESSAGE(box.has_value(), Printable(reason));
        std::string expected; // line breaks come back as CR LF
        for (std::size_t i = 0; i < reason.size(); ++i) {
            if (reason[i] == '\n' && (i == 0 || reason[i - 1] != '\r'))
                expected += '\r';
            expected += reason[i];
        }
        CHECK_MESSAGE(tolkoran::DecodeText(*box) == expected, Printable(reason));
    }
}
