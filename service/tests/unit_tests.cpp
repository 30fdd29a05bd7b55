// The service's pure parts: form decoding, mode files and routes, plain-text
// formatting, splitting and the pages, each against its edge cases.
#include "check.h"

#include "protocol/resultbox.h"
#include "service/form.h"
#include "service/modes.h"
#include "service/page.h"
#include "service/plaintext.h"
#include "translate/textsubst.h"

#include <numeric>

using namespace tolkoran::service;

namespace {

std::string Join(const std::vector<std::string>& words, const char* sep = " ") {
    std::string out;
    for (const auto& w : words)
        out += (out.empty() ? "" : sep) + w;
    return out;
}

} // namespace

TEST(FormDecoding) {
    struct Row {
        const char* data;
        const char* langpair; // expected value, or nullptr when absent
        const char* text;
    };
    const Row rows[] = {
        // exactly what the program sends: raw "|", escaped CR LF
        {"langpair=en|pt&text=Hello%20world%0D%0A", "en|pt", "Hello world\r\n"},
        {"text=a+b%2Bc%25d%26e&langpair=es%7Cen", "es|en", "a b+c%d&e"},
        {"langpair=en|es&text=", "en|es", ""},
        {"langpair=en|es&text", "en|es", ""},
        {"&&langpair=en|es&&text=x&", "en|es", "x"},
        {"langpair=en|es&text=first&text=second", "en|es", "first"},
        {"langpair=en|es&text=caf\xC3\xA9 %C3%A9", "en|es", "caf\xC3\xA9 \xC3\xA9"},
        {"text=a=b", nullptr, "a=b"},
        {"", nullptr, nullptr},
    };
    for (const auto& row : rows) {
        const Form form = ParseForm(row.data);
        CHECK_CTX(form.ok(), row.data);
        const auto lp = form.Get("langpair");
        const auto text = form.Get("text");
        CHECK_EQ_CTX(lp.has_value(), row.langpair != nullptr, row.data);
        CHECK_EQ_CTX(text.has_value(), row.text != nullptr, row.data);
        if (lp && row.langpair)
            CHECK_EQ_CTX(*lp, std::string(row.langpair), row.data);
        if (text && row.text)
            CHECK_EQ_CTX(*text, std::string(row.text), row.data);
    }
}

TEST(FormMalformedEscapes) {
    const char* rows[] = {"text=%", "text=%4", "text=%G0", "text=ok&langpair=en%7", "te%zzxt=1"};
    for (const char* data : rows) {
        const Form form = ParseForm(data);
        CHECK_CTX(!form.ok(), data);
        CHECK_CTX(form.error.find("percent") != std::string::npos, data);
        CHECK_CTX(form.fields.empty(), data);
    }
}

TEST(TextSanitising) {
    struct Row {
        std::string in, out;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Row rows[] = {
        {"plain ascii\r\n", "plain ascii\r\n"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"caf\xE9!", "caf" + fffd + "!"},                // Latin-1 byte
        {"\xC3", fffd},                                  // cut sequence at the end
        {"\xC3(", fffd + "("},                           // bad continuation
        {"\xC0\xAF", fffd + fffd},                       // overlong
        {"\xED\xA0\x80", fffd + fffd + fffd},            // surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd}, // above U+10FFFF
        {std::string("a\0b", 3), "a" + fffd + "b"},      // NUL is the engine's flush mark
    };
    for (const auto& row : rows)
        CHECK_EQ_CTX(SanitizeText(row.in), row.out, row.in);
}

TEST(ModeFileParsing) {
    const ModeParse real = ParseModeFile(
        "lt-proc '/usr/share/apertium/apertium-es-pt/es-pt.automorf.bin' | apertium-tagger -g $2 "
        "'/x/es-pt.prob' | apertium-pretransfer | lt-proc $1 '/x/es-pt.autogen.bin'\n");
    CHECK(real.error.empty());
    CHECK_EQ(real.stages.size(), 4u);
    if (real.stages.size() == 4) {
        CHECK_EQ(Join(real.stages[0], "|"),
                 "lt-proc|-z|/usr/share/apertium/apertium-es-pt/es-pt.automorf.bin");
        CHECK_EQ(Join(real.stages[1], "|"), "apertium-tagger|-z|-g|/x/es-pt.prob");
        CHECK_EQ(Join(real.stages[2], "|"), "apertium-pretransfer|-z");
        CHECK_EQ(Join(real.stages[3], "|"), "lt-proc|-z|-g|/x/es-pt.autogen.bin");
    }
    // Quotes protect "|" and spaces; backslashes and double quotes work too.
    const ModeParse quoted = ParseModeFile("prog 'a | b' \"c d\" e\\ f \"g\\\"h\" '' | next 'x'y");
    CHECK(quoted.error.empty());
    CHECK_EQ(quoted.stages.size(), 2u);
    if (quoted.stages.size() == 2) {
        CHECK_EQ(Join(quoted.stages[0], "|"), "prog|-z|a | b|c d|e f|g\"h|");
        CHECK_EQ(Join(quoted.stages[1], "|"), "next|-z|xy");
    }
    for (const char* bad : {"prog 'open", "a | | b", "", "| b"}) {
        const ModeParse parse = ParseModeFile(bad);
        CHECK_CTX(!parse.error.empty(), bad);
        CHECK_CTX(parse.stages.empty(), bad);
    }
}

TEST(Routing) {
    const Router router({"eco-es-fr", "eco-fr-es", "eng-spa", "es-fr", "es-pt", "es-pt_BR", "fr-es",
                         "ita-spa", "pt-es", "spa-eng", "spa-eng_US", "spa-ita"});
    struct Row {
        const char* pair;
        const char* route;
    };
    const Row rows[] = {
        {"en|es", "eng-spa"},
        {"es|en", "spa-eng"},
        {"en|pt", "eng-spa es-pt"},
        {"pt|en", "pt-es spa-eng"},
        {"en|fr", "eng-spa es-fr"},
        {"fr|en", "fr-es spa-eng"},
        {"en|it", "eng-spa spa-ita"},
        {"it|en", "ita-spa spa-eng"},
        {"fr|pt", "fr-es es-pt"},
        {"fr|de", ""},
        {"en|en", ""},
        {"zh-CN|zh-TW", ""},
        {"en", ""},
        {"", ""},
        {"en|pt_BR", ""},
    };
    for (const auto& row : rows)
        CHECK_EQ_CTX(Join(router.Route(row.pair)), std::string(row.route), row.pair);
    CHECK_EQ(Join(router.InstalledProgramPairs()),
             "en|fr en|it en|pt en|es fr|en it|en pt|en es|en");
    CHECK(Router({}).InstalledProgramPairs().empty());
}

TEST(FormattingForTheEngine) {
    struct Row {
        const char* text;
        const char* stream;
    };
    const Row rows[] = {
        {"Hello world", "Hello world.[]"},
        {"Hello world\r\n", "Hello world.[][\n]"},
        {"a\r\nb", "a[\n]b.[]"},
        {"a  \n  b", "a[  \n  ]b.[]"},
        {"a\r\n\r\nb\n", "a.[][\n\n]b.[][\n]"},
        {"a\rb", "a[\n]b.[]"},
        {"[x] ^$/\\<>{}", "\\[x\\] \\^\\$\\/\\\\\\<\\>\\{\\}.[]"},
        {"*a@b#", "[\\*]a[\\@]b[\\#].[]"},
        {"", ""},
        {" \r\n", "[ \n]"},
    };
    for (const auto& row : rows)
        CHECK_EQ_CTX(FormatForApertium(row.text), std::string(row.stream), row.text);
}

TEST(UnformattingEngineOutput) {
    struct Row {
        const char* stream;
        const char* text;
    };
    const Row rows[] = {
        {"Hola Mundo.[]", "Hola Mundo"},
        {"Hola..[][\n]", "Hola.\n"},
        {"*Kxqzt y @gato #perro", "Kxqzt y gato perro"}, // unknown-word marks
        {"\\[x\\] \\@ \\*", "[x] @ *"},
        {"a[\\*]b[  \n  ]c", "a*b  \n  c"},
        {"a[]b", "ab"},
    };
    for (const auto& row : rows)
        CHECK_EQ_CTX(UnformatFromApertium(row.stream), std::string(row.text), row.stream);

    // What goes in comes out when the engine copies its input.
    const std::string texts[] = {"Plain.", "[ ] ^ $ / \\ @ * # < > { } & \" '", "a\n\n b \nc\n",
                                 ".[] \\[\\] *x* #1 @y", "x  \n\n\n  y  "};
    for (const auto& text : texts)
        CHECK_EQ_CTX(UnformatFromApertium(FormatForApertium(text)), text, text);
}

TEST(SplittingLongTexts) {
    struct Row {
        std::string text;
        std::size_t limit;
        std::vector<std::string> pieces;
    };
    const Row rows[] = {
        {"short", 10, {"short"}},
        {"", 10, {}},
        {"One. Two. Three.", 10, {"One. Two. ", "Three."}},
        {"aaa\nbbb. ccc\ndd", 12, {"aaa\n", "bbb. ccc\ndd"}}, // line break before sentence end
        {"abc def ghi", 9, {"abc def ", "ghi"}},              // space when no sentence end
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab\xC3\xA9\xC3\xA9", 4, {"ab\xC3\xA9", "\xC3\xA9"}}, // never inside a character
        {"abc\r\ndef", 4, {"abc", "\r\n", "def"}},             // never inside CR LF
        {"\xF0\x9F\x98\x80x", 2, {"\xF0\x9F\x98\x80", "x"}},   // one character over the limit
    };
    for (const auto& row : rows) {
        const auto pieces = SplitForTranslation(row.text, row.limit);
        std::vector<std::string> got(pieces.begin(), pieces.end());
        CHECK_EQ_CTX(Join(got, "|"), Join(row.pieces, "|"), row.text);
    }
    // A long text of sentences: pieces in bounds, concatenation is the text.
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "Sentence number " + std::to_string(i) + (i % 7 ? " ends here. " : ".\r\n");
    const auto pieces = SplitForTranslation(text, 1000);
    std::string joined;
    for (auto piece : pieces) {
        CHECK(piece.size() <= 1000 && !piece.empty());
        joined.append(piece);
    }
    CHECK(joined == text);
}

TEST(PagesAndTheProgramsDecoding) {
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
        const std::string page = RenderResultPage(text);
        const auto box = tolkoran::CutResultBox(page);
        CHECK_CTX(box.has_value(), text);
        if (!box)
            continue;
        std::string expected;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                expected += '\r';
            expected += text[i];
        }
        CHECK_EQ_CTX(tolkoran::DecodeText(*box), expected, text);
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

int main(int argc, char** argv) {
    return check::RunAll(argc, argv);
}
