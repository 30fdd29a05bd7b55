// The service's pure parts: form decoding, mode files and routes, plain-text
// formatting, splitting and the pages, each against its edge cases.
#include "check.h"

#include "protocol/resultbox.h"
#include "service/apy.h"
#include "service/form.h"
#include "service/json.h"
#include "service/modes.h"
#include "service/page.h"
#include "service/plaintext.h"
#include "translate/textsubst.h"

#include "protocol/pairs.h"

#include <numeric>

using namespace tolkoran::service;

namespace {

// The separator is left out while the result is still empty, so empty words at the front leave no
// trace, whereas an empty word at the end shows as a trailing separator.
std::string Join(const std::vector<std::string>& words, const char* sep = " ") {
    std::string out;
    for (const auto& w : words)
        out += (out.empty() ? "" : sep) + w;
    return out;
}

} // namespace

// Covers field order, stray "&", a key without "=", and a repeated key, whose first value wins. In
// the second row "a+b%2Bc%25d%26e" becomes "a b+c%d&e": a bare plus is a space, and an escaped "&"
// does not end the field.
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
        // Presence is checked apart from the value, because an empty text and an absent one are
        // different results.
        CHECK_EQ_CTX(lp.has_value(), row.langpair != nullptr, row.data);
        CHECK_EQ_CTX(text.has_value(), row.text != nullptr, row.data);
        if (lp && row.langpair)
            CHECK_EQ_CTX(*lp, std::string(row.langpair), row.data);
        if (text && row.text)
            CHECK_EQ_CTX(*text, std::string(row.text), row.data);
    }
}

// The escapes are cut off after no digit or one digit, hold a character that is not hexadecimal,
// or stand in a later field or in a key.
TEST(FormMalformedEscapes) {
    const char* rows[] = {"text=%", "text=%4", "text=%G0", "text=ok&langpair=en%7", "te%zzxt=1"};
    for (const char* data : rows) {
        const Form form = ParseForm(data);
        CHECK_CTX(!form.ok(), data);
        CHECK_CTX(form.error.find("percent") != std::string::npos, data);
        // One bad escape discards the whole form: "text=ok" comes first in the fourth row, yet no
        // field may remain.
        CHECK_CTX(form.fields.empty(), data);
    }
}

// Each byte that belongs to no valid character is replaced on its own, so the three bytes of an
// encoded surrogate give three marks. A good byte behind a broken start is kept: C3 followed by
// "(" gives one mark and then the bracket.
TEST(TextSanitising) {
    struct Row {
        std::string in, out;
    };
    // U+FFFD, the replacement character, in UTF-8.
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

// Each stage gets -z as its first argument, even one that has no arguments in the file. In the
// expected words $1 has become -g, and $2 has disappeared without leaving an empty argument.
TEST(ModeFileParsing) {
    const ModeParse real = ParseModeFile(
        "lt-proc '/usr/share/apertium/apertium-es-pt/es-pt.automorf.bin' | apertium-tagger -g $2 "
        "'/x/es-pt.prob' | apertium-pretransfer | lt-proc $1 '/x/es-pt.autogen.bin'\n");
    CHECK(real.error.empty());
    CHECK_EQ(real.stages.size(), 4u);
    // A failed check does not stop the test, so the size is tested again before the stages are
    // indexed.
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
    // An open quote, an empty stage in the middle or at the front, and an empty file are errors,
    // and no stages found before the error are handed out.
    for (const char* bad : {"prog 'open", "a | | b", "", "| b"}) {
        const ModeParse parse = ParseModeFile(bad);
        CHECK_CTX(!parse.error.empty(), bad);
        CHECK_CTX(parse.stages.empty(), bad);
    }
}

// Routes may mix names with two-letter and three-letter codes: en|pt has no direct entry here and
// becomes "eng-spa es-pt", joined at Spanish. Names with a variant or an additional part are in
// the list to show that they are not picked for the plain pairs.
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
    // The order counts as well as the content. fr|pt has a route above but is missing here, so
    // having a route is not enough to be listed.
    CHECK_EQ(Join(router.InstalledProgramPairs()),
             "en|fr en|it en|pt en|es fr|en it|en pt|en es|en");
    CHECK(Router({}).InstalledProgramPairs().empty());
}

// The end of the text and a blank line get a full stop and an empty block, ".[]", while a single
// line break becomes a block within the sentence. So "a\r\nb" gives "a[\n]b.[]", but with two
// breaks "a" is closed by ".[]" first. Text made of blanks alone gets no full stop.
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

// Undoes the formatting: the added full stop goes together with its empty block, so "Hola..[][\n]"
// keeps one of its two stops. Bare marks in front of words are dropped, escaped ones stay, and
// "[]" without a stop before it simply vanishes.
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
    // The texts use bare LF, because formatting turns CR LF into LF and the round trip could not
    // bring the CR back.
    for (const auto& text : texts)
        CHECK_EQ_CTX(UnformatFromApertium(FormatForApertium(text)), text, text);
}

// The limit counts bytes, and the best break within it is used: a line break, then a sentence end,
// then a space, then any character boundary. "One. Two. " is exactly 10 bytes and so fits the
// limit of 10.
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
        // With a limit of 4, "abc\r\ndef" cannot be cut after the CR, so the first piece has 3
        // bytes. A single character larger than the limit is passed on whole.
        const auto pieces = SplitForTranslation(row.text, row.limit);
        std::vector<std::string> got(pieces.begin(), pieces.end());
        CHECK_EQ_CTX(Join(got, "|"), Join(row.pieces, "|"), row.text);
    }
    // A long text of sentences: pieces in bounds, concatenation is the text.
    std::string text;
    // Line breaks come after numbers 0, 7, 14 and so on, the other sentences end in a space, so
    // both kinds of break occur.
    for (int i = 0; i < 3000; ++i)
        text += "Sentence number " + std::to_string(i) + (i % 7 ? " ends here. " : ".\r\n");
    const auto pieces = SplitForTranslation(text, 1000);
    std::string joined;
    for (auto piece : pieces) {
        // An empty piece would add nothing to the joined text, so the comparison below could not
        // reveal it.
        CHECK(piece.size() <= 1000 && !piece.empty());
        joined.append(piece);
    }
    CHECK(joined == text);
}

// Renders a text, cuts the result box out as the program does, and decodes it. Texts that contain
// <br> or the markup of the result box itself show that literal markup is not taken for the page's
// own.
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
        // The form behind the box keeps the same text; it must not disturb the cut.
        const std::string page = RenderResultPage(text, {text, "en|es"});
        const auto box = tolkoran::CutResultBox(page);
        CHECK_CTX(box.has_value(), text);
        if (!box)
            continue;
        // Each LF without a CR before it gains one, and an existing CR LF is left alone:
        // "a\nb\r\n" is expected back as "a\r\nb\r\n".
        std::string expected;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                expected += '\r';
            expected += text[i];
        }
        CHECK_EQ_CTX(tolkoran::DecodeText(*box), expected, text);
    }
    const std::string error = RenderErrorPage(400, "Bad Request", "missing <text> & more");
    // A page without a result box gives the program no text that it could take for a translation.
    CHECK(!tolkoran::CutResultBox(error).has_value());
    CHECK(error.find("missing &lt;text&gt; &amp; more") != std::string::npos);

    // Checks the joining of the list: commas between the pairs and "and" before the last. The
    // empty list below has wording of its own.
    CHECK_EQ(NotInstalledMessage("fr|de", {"en|es", "en|pt", "es|en"}),
             "The language pair \"fr|de\" is not installed; the installed pairs are en|es, en|pt "
             "and es|en.");
    CHECK_EQ(NotInstalledMessage("en|es", {}),
             "The language pair \"en|es\" is not installed, and no pairs are installed.");
}

TEST(FormPages) {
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
        CHECK_CTX(!tolkoran::CutResultBox(page).has_value(), row.langPair);
        // Moves behind each option found, so the search for the next one succeeds only if the
        // options stand in the order of kLangPairs.
        std::size_t at = 0;
        for (const auto& pair : tolkoran::kLangPairs) {
            const std::string option = "<option value=\"" + std::string(pair.code) + "\"" +
                                       (pair.code == row.selected ? " selected" : "") + ">" +
                                       std::string(pair.caption) + "</option>";
            const auto hit = page.find(option, at);
            // The brackets make " " + option a std::string first; adding two plain C strings would
            // not compile.
            CHECK_CTX(hit != std::string::npos, row.langPair + (" " + option));
            if (hit != std::string::npos)
                at = hit + option.size();
        }
        // The first and the last occurrence are at the same place, so no second option is
        // selected.
        CHECK_EQ_CTX(page.find(" selected>"), page.rfind(" selected>"), row.langPair);
        // Nothing is fetched from elsewhere.
        CHECK_CTX(page.find("src=") == std::string::npos && page.find("href=") == std::string::npos,
                  row.langPair);
    }
    CHECK(RenderFormPage({"", ""}).find("\"English to Portuguese\"") == std::string::npos);
    CHECK(RenderFormPage({"", ""}).find("selected>English to Portuguese</option>") !=
          std::string::npos);

    // The kept text is escaped; its first line break survives the HTML
    // parser, which drops one right behind <textarea>.
    const std::string page = RenderResultPage("x", {"\n<b>a & \"b\" 'c'</textarea>", "fr|en"});
    // Two line breaks are expected behind the tag: the HTML parser drops the first, and the second
    // is the text's own. The text's "</textarea>" has to be escaped, or it would end the field
    // early.
    CHECK(
        page.find(">\n\n&lt;b&gt;a &amp; &quot;b&quot; &#39;c&#39;&lt;/textarea&gt;</textarea>") !=
        std::string::npos);
    CHECK(page.find("<option value=\"fr|en\" selected>") != std::string::npos);
    // The result box stands before the form, so the form's copy of the text comes after it.
    CHECK(page.find(tolkoran::kResultBoxStart) < page.find("<form"));

    // An error page keeps the text when asked to, and has no result box.
    const FormState form{"keep <me>", "en|es"};
    const std::string error = RenderErrorPage(502, "Bad Gateway", "down", &form);
    CHECK(!tolkoran::CutResultBox(error).has_value());
    CHECK(error.find("keep &lt;me&gt;</textarea>") != std::string::npos);
    // Without a form state the error page offers no form at all.
    CHECK(RenderErrorPage(400, "Bad Request", "x").find("<form") == std::string::npos);
}

// Sends each text through the encoder and the form parser. The samples include a NUL byte,
// characters of several bytes and the characters that have a meaning in a form.
TEST(FormEncodingRoundTrip) {
    const std::string texts[] = {
        "Hello world\r\n",
        "a+b&c=d%e|f",
        "caf\xC3\xA9 \xF0\x9F\x98\x80",
        std::string("\0x", 2),
        "-._~ azAZ09 !*'();:@$,/?#[]",
    };
    for (const auto& text : texts) {
        const std::string encoded = EncodeFormComponent(text);
        // The first of these characters, if there is one, must be the percent sign that starts an
        // escape. When the encoded text has none of them, both searches give npos and still agree.
        CHECK_CTX(encoded.find_first_of("&=+ |%") == encoded.find('%'), encoded);
        // A second field follows so that the value has to end at the right separator and not
        // merely at the end of the data.
        const Form form = ParseForm("q=" + encoded + "&x=1");
        CHECK_EQ_CTX(form.Get("q").value_or("<none>"), text, encoded);
    }
    // A space becomes %20 rather than a plus, and a real plus becomes %2B, so the two cannot be
    // confused.
    CHECK_EQ(EncodeFormComponent("en|es a+b"), "en%7Ces%20a%2Bb");
}

// Surrogate pairs are joined into one character: D83D and DE00 give 0x10000 + 0x3D * 0x400 + 0x200
// = 0x1F600, four bytes in UTF-8. A surrogate without its partner becomes U+FFFD, and what follows
// it is still read; of two highs before a low, the second forms the pair.
TEST(JsonStrings) {
    struct Row {
        const char* body; // between the quotes
        const char* expected;
    };
    const Row rows[] = {
        {"plain", "plain"},
        {"", ""},
        {R"(\"\\\/\b\f\n\r\t)", "\"\\/\b\f\n\r\t"},
        {R"(Ol\u00e1 \u00E1)", "Ol\xC3\xA1 \xC3\xA1"},
        {R"(\u0041\u07ff\u0800\uffff)", "A\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {R"(\ud83d\ude00!)", "\xF0\x9F\x98\x80!"}, // a surrogate pair
        {R"(\uDBFF\uDFFF)", "\xF4\x8F\xBF\xBF"},   // the highest one
        {R"(\ud83d)", "\xEF\xBF\xBD"},             // high, text ends
        {R"(\ud83dx)", "\xEF\xBF\xBDx"},           // high, no escape behind
        {R"(\ud83d\u0041)", "\xEF\xBF\xBD"
                            "A"},                                  // high, no low behind
        {R"(\ud83d\ud83d\ude00)", "\xEF\xBF\xBD\xF0\x9F\x98\x80"}, // two highs, then a low
        {R"(\ude00x)", "\xEF\xBF\xBDx"},                           // a low on its own
        {"raw \xC3\xA1 \xF0\x9F\x98\x80", "raw \xC3\xA1 \xF0\x9F\x98\x80"},
    };
    for (const auto& row : rows) {
        std::string out, error;
        CHECK_CTX(UnescapeJsonString(row.body, out, error), row.body + (" " + error));
        CHECK_EQ_CTX(out, std::string(row.expected), row.body);
    }
    std::string out, error;
    // Kept out of the table, whose expected values are C strings and would end at the NUL.
    CHECK(UnescapeJsonString(R"(\u0000)", out, error) && out == std::string(1, '\0'));

    // Includes a raw quote and a raw tab, which have to be escaped inside a string. In the last
    // entry the second escape is cut short, which is an error and not a lone surrogate to be
    // replaced.
    const char* bad[] = {R"(\x)", "\\",        R"(\u12)",      R"(\u12G4)",
                         "a\"b",  "tab\there", R"(\ud83d\u12)"};
    for (const char* body : bad) {
        std::string result, why;
        CHECK_CTX(!UnescapeJsonString(body, result, why), body);
        CHECK_CTX(why.find("at byte") != std::string::npos, body + (" " + why));
    }
}

// Reads one document with every kind of value, blanks around it and the key "a" twice. Member
// finds the first of the two, the array, and not the later 0.
TEST(JsonDocuments) {
    std::string error;
    const auto doc =
        ParseJson(" {\"a\": [1, -2.5e3, true, false, null, \"s\\\"\", {}], \"b\": {\"c\": \"d\"},"
                  " \"a\": 0, \"n\": 0.25E-1 }\r\n",
                  error);
    CHECK_CTX(doc.has_value(), error);
    if (doc) {
        const JsonValue* a = doc->Member("a");
        CHECK(a && a->type == JsonValue::Type::Array && a->items.size() == 7);
        // Repeats the condition because CHECK does not stop the test, and the items are indexed
        // next.
        if (a && a->items.size() == 7) {
            CHECK_EQ(a->items[1].number, -2500.0);
            CHECK(a->items[2].boolean && !a->items[3].boolean);
            CHECK(a->items[4].type == JsonValue::Type::Null);
            CHECK_EQ(a->items[5].string, "s\"");
            CHECK(a->items[6].type == JsonValue::Type::Object && a->items[6].members.empty());
        }
        const JsonValue* b = doc->Member("b");
        CHECK(b && b->Member("c") && b->Member("c")->string == "d");
        CHECK_EQ(doc->Member("n")->number, 0.025);
        CHECK(doc->Member("missing") == nullptr);
        // Asking a value that is not an object for a member gives null rather than an error, so
        // lookups can be chained with a null test.
        CHECK(a && a->Member("x") == nullptr); // not an object
    }

    // Among these are a leading zero, numbers that stop too early, commas without a value behind
    // them, text after the end of the document, and a string whose last quote is escaped and so
    // does not close it.
    const char* bad[] = {
        "",  "{",  "{\"a\" 1}", "{\"a\":1,}", "[1,]", "[1 2]", "01",        "1.",
        "-", "1e", "tru",       "\"open",     "{} x", "{a:1}", "[\"\\q\"]", "\"a\\\"",
    };
    for (const char* text : bad) {
        std::string why;
        CHECK_CTX(!ParseJson(text, why).has_value(), text);
        CHECK_CTX(why.find("at byte") != std::string::npos, text + (" " + why));
    }
    // Deep nesting is refused instead of exhausting the stack.
    std::string why;
    // The brackets are never closed either, so the message is checked too: the depth must be what
    // stops the parser. The 60 levels below have to pass.
    CHECK(!ParseJson(std::string(100000, '['), why).has_value());
    CHECK(why.find("nested too deeply") != std::string::npos);
    CHECK(ParseJson(std::string(60, '[') + std::string(60, ']'), why).has_value());
}

// A missing port means 80 and is then left out of the Host header. Brackets around an IPv6 address
// stay in that header but not in the host, and slashes at the end of the path are dropped, so
// "/apy//" becomes "/apy".
TEST(ApyAddresses) {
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
        CHECK_EQ_CTX(url.has_value(), row.host != nullptr, row.url + (" " + error));
        if (!url || !row.host) {
            // A refusal has to quote the address, so that the message shows which setting is
            // meant.
            CHECK_CTX(error.find(row.url) != std::string::npos, error);
            continue;
        }
        CHECK_EQ_CTX(url->host, std::string(row.host), row.url);
        CHECK_EQ_CTX(url->port, std::string(row.port), row.url);
        CHECK_EQ_CTX(url->hostHeader, std::string(row.hostHeader), row.url);
        CHECK_EQ_CTX(url->basePath, std::string(row.basePath), row.url);
    }
}

// A translation counts only if both the HTTP status and the status inside the body allow it: the
// last row arrives as 200 but carries 503 and is a failure. Where a failure has an explanation it
// is preferred to the general message, and a body that is not JSON still yields the status.
TEST(ApyAnswers) {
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
        CHECK_EQ_CTX(reply.ok, row.ok, row.body);
        if (row.ok)
            CHECK_EQ_CTX(reply.text, std::string(row.text), row.body);
        else
            CHECK_CTX(reply.text.find(row.text) != std::string::npos, reply.text);
    }

    // The pair list becomes names the router takes, with the same routes.
    std::vector<std::string> names;
    std::string error;
    // Entries that cannot become a name are skipped and do not spoil the list: a code with a
    // hyphen, which is the separator within names, an entry without a target, and a bare number.
    // Three of the six remain.
    CHECK(ReadPairList(200,
                       R"({"responseData": [{"sourceLanguage": "eng", "targetLanguage": "spa"},)"
                       R"( {"sourceLanguage": "spa", "targetLanguage": "por"},)"
                       R"( {"sourceLanguage": "spa", "targetLanguage": "por_BR"},)"
                       R"( {"sourceLanguage": "x-y", "targetLanguage": "spa"},)"
                       R"( {"sourceLanguage": "fra"}, 7],)"
                       R"( "responseDetails": null, "responseStatus": 200})",
                       names, error));
    CHECK_EQ(Join(names), "eng-spa spa-por spa-por_BR");
    // Feeds the names to a Router to show that lists from a server and names of local modes are
    // routed alike.
    CHECK_EQ(Join(Router(names).Route("en|pt")), "eng-spa spa-por");
    // The status is reported before the body is looked at as JSON; the next two cases have status
    // 200, one with an object in place of the list and one with broken JSON.
    CHECK(!ReadPairList(404, "<html>", names, error) && error.find("404") != std::string::npos);
    CHECK(!ReadPairList(200, R"({"responseData": {}})", names, error) &&
          error.find("no pair list") != std::string::npos);
    CHECK(!ReadPairList(200, "[", names, error) &&
          error.find("cannot be read") != std::string::npos);
}

// The blanks at both ends come from the source and those inside from the translation, so the
// engine's own outer blanks in " Hola\n" are dropped. A source of blanks alone is returned once,
// not doubled, and " x " with an empty translation leaves its two spaces.
TEST(OuterBlanksKept) {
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
        CHECK_EQ_CTX(KeepOuterBlanks(row.source, row.translated), std::string(row.expected),
                     row.source);
}

// The exit code is 1 if any check failed; an argument limits the run to tests whose names contain
// it.
int main(int argc, char** argv) {
    return check::RunAll(argc, argv);
}
