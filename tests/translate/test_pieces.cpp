// Long texts cut into pieces: the boundaries preferred in order, the size
// limit, and nothing lost or moved.
#include "translate/pieces.h"
#include "testsupport.h"

#include <string>
#include <vector>

using tolkoran::CutIntoPieces;

namespace {

// Gathers the pieces as strings, so a whole list compares with the expected one in a single check.
std::vector<std::string> Cut(const std::string& text, std::size_t limit) {
    std::vector<std::string> out;
    for (const auto piece : CutIntoPieces(text, limit))
        out.emplace_back(piece);
    return out;
}

} // namespace

TEST_CASE("pieces are cut at paragraph, else line, else sentence, else space") {
    struct Row {
        const char* name;
        std::string text;
        // In bytes, not characters: three é are six bytes, so a limit of 5 ends the first piece at
        // 4.
        std::size_t limit;
        std::vector<std::string> pieces;
    };
    // A better boundary wins even when a lesser one would fill the piece further. With a limit of
    // 14, the line break after "Cc." ends at byte 13, yet the cut comes after the blank line at
    // byte 5. The separator stays at the end of the piece before it.
    const Row rows[] = {
        {"short enough: one piece", "One. Two.", 20, {"One. Two."}},
        {"empty text: no piece", "", 10, {}},
        {"paragraph before a later line break", "Aa.\n\nBb.\nCc.\nDd.", 14,
         {"Aa.\n\n", "Bb.\nCc.\nDd."}},
        {"paragraph with CR LF", "Aa.\r\n\r\nBb.\r\nCc.", 12, {"Aa.\r\n\r\n", "Bb.\r\nCc."}},
        {"line break before a later sentence end", "Aa bb\nCc. Dd ee", 12,
         {"Aa bb\n", "Cc. Dd ee"}},
        {"sentence end before a later space", "Aa. Bb cc dd ee", 11, {"Aa. ", "Bb cc dd ee"}},
        {"CJK full stop", "\xE4\xBD\xA0\xE3\x80\x82\xE5\xA5\xBD\xE5\xA5\xBD", 9,
         {"\xE4\xBD\xA0\xE3\x80\x82", "\xE5\xA5\xBD\xE5\xA5\xBD"}},
        {"space when nothing better", "aaaa bbbb cccc", 8, {"aaaa ", "bbbb ", "cccc"}},
        {"a UTF-8 character is never split", "\xC3\xA9\xC3\xA9\xC3\xA9", 5,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"CR LF is never split", "aaaa\r\nbb", 5, {"aaaa", "\r\nbb"}},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        CHECK(Cut(row.text, row.limit) == row.pieces);
    }
}

TEST_CASE("a long mixed text comes back whole, in order, within the limit") {
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        // The literal is split after \xA0 because a hex escape takes in every hex digit that
        // follows, and the "a" of "and" is one.
        text += "Sentence " + std::to_string(i) + " has words\xC2\xA0" "and \xE6\x96\x87\xE5\xAD\x97. ";
        if (i % 7 == 0)
            text += "\r\n";
        if (i % 31 == 0)
            text += "\n\n";
        // A run without any boundary, longer than every limit below but 4096, so it has to be cut
        // inside.
        if (i % 97 == 0)
            text += std::string(300, 'x');
    }
    for (const std::size_t limit : {4u, 17u, 256u, 4096u}) {
        CAPTURE(limit);
        std::string joined;
        for (const auto piece : CutIntoPieces(text, limit)) {
            CHECK(piece.size() <= limit);
            // An empty piece would leave the joined text unchanged, so the comparison at the end
            // could not notice it.
            CHECK_FALSE(piece.empty());
            joined += piece;
        }
        CHECK(joined == text);
    }
}
