// Text to and from the engine's stream format, and the splitting of long texts.
#include "testsupport.h"

#include "service/local/plaintext.h"

using namespace tolkoran::service;
using tolkoran::testing::Join;

TEST_CASE("Formatting for the engine") {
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
        CHECK_MESSAGE(FormatForApertium(row.text) == std::string(row.stream), row.text);
}

TEST_CASE("Unformatting engine output") {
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
        // Analysis tags: a word without a lemma (French "y") generated as its
        // first tag behind "#", and tags the stream left unescaped; the
        // text's own escaped "<...>" stays.
        {"x[\\~]#\\<prn\\>.[]", "x~"},
        {"#\\<prn\\> #\\<adv\\>[ \n]a", "  \na"},
        {"#\\<a\\>b \\<n\\> a<n><sg> b", "<a>b <n> a b"},
    };
    for (const auto& row : rows)
        CHECK_MESSAGE(UnformatFromApertium(row.stream) == std::string(row.text), row.stream);

    // What goes in comes out when the engine copies its input.
    const std::string texts[] = {"Plain.", "[ ] ^ $ / \\ @ * # < > { } & \" '", "a\n\n b \nc\n",
                                 ".[] \\[\\] *x* #1 @y", "x  \n\n\n  y  "};
    for (const auto& text : texts)
        CHECK_MESSAGE(UnformatFromApertium(FormatForApertium(text)) == text, text);
}

TEST_CASE("Splitting long texts") {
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
        CHECK_MESSAGE(Join(got, "|") == Join(row.pieces, "|"), row.text);
    }
    // A long text of sentences: pieces in bounds, concatenation is the text.
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "Sentence number " + std::to_string(i) + (i % 7 ? " ends here. " : ".\r\n");
    const auto pieces = SplitForTranslation(text, 1000);
    std::string joined;
    for (auto piece : pieces) {
        CHECK((piece.size() <= 1000 && !piece.empty()));
        joined.append(piece);
    }
    CHECK(joined == text);
}
