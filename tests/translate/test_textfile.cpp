// Text files into Unicode: byte-order marks, UTF-8, detection, the locale's
// code page, and the files that are refused.
#include "translate/textfile.h"
#include "testsupport.h"

#include <string>

using tolkoran::DecodeTextFile;
using tolkoran::testing::Printable;

namespace {

// Takes ints so that values above 0x7F need no cast in the lists, and keeps zero bytes, at which a
// string made from a plain literal would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

} // namespace

TEST_CASE("text files are read into UTF-8 with the encoding they were in") {
    struct Row {
        const char* name;
        std::string bytes;
        std::string text;
        std::string encoding;
    };
    // Each \xe9 or \xe0 here is followed by an ASCII byte, which UTF-8 does not allow, so the text
    // cannot pass for UTF-8.
    const std::string latin1French = "Le caf\xe9 de l'\xe9t\xe9 est tr\xe8s bon, n'est-ce pas? "
                                     "C'est l\xe0 que nous d\xe9jeunons \xe0 midi.\n";
    // The mark itself is not part of the expected text. FF FE 00 00 begins with UTF-16LE's mark FF
    // FE, so the longer mark has to be recognised first. In the UTF-16LE row, 3D D8 00 DE is the
    // surrogate pair D83D DE00, which is U+1F600 and four bytes in UTF-8.
    const Row rows[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBFna\xC3\xAFve", "na\xC3\xAFve", "UTF-8"},
        {"UTF-16LE with its mark", Bytes({0xFF, 0xFE, 'h', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}),
         "h\xC3\xA9\xF0\x9F\x98\x80", "UTF-16LE"},
        {"UTF-16BE with its mark", Bytes({0xFE, 0xFF, 0, 'o', 0, 'k'}), "ok", "UTF-16BE"},
        {"UTF-32LE with its mark, not taken for UTF-16LE",
         Bytes({0xFF, 0xFE, 0, 0, 'a', 0, 0, 0, 0xE9, 0, 0, 0}), "a\xC3\xA9", "UTF-32LE"},
        {"UTF-32BE with its mark", Bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 'z'}), "z", "UTF-32BE"},
        {"valid UTF-8 without a mark", "\xE4\xBD\xA0\xE5\xA5\xBD, \xC3\xA9t\xC3\xA9",
         "\xE4\xBD\xA0\xE5\xA5\xBD, \xC3\xA9t\xC3\xA9", "UTF-8"},
        {"plain ASCII", "plain\r\ntext", "plain\r\ntext", "UTF-8"},
        {"an empty file", "", "", "UTF-8"},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        const auto decoded = DecodeTextFile(row.bytes, "UTF-8");
        REQUIRE_MESSAGE(decoded.ok, decoded.error);
        // Both sides are escaped so that a failure shows the bytes that differ.
        CHECK(Printable(decoded.text) == Printable(row.text));
        CHECK(decoded.encoding == row.encoding);
    }

    // doctest runs the test case again for each subcase, so the rows above are checked on both
    // passes.
    SUBCASE("an 8-bit text is detected (uchardet)") {
        const auto decoded = DecodeTextFile(latin1French, "UTF-8");
        REQUIRE_MESSAGE(decoded.ok, decoded.error);
        CHECK(decoded.text.find("caf\xC3\xA9 de l'\xC3\xA9t\xC3\xA9") != std::string::npos);
        // The detected name is left open, since more than one 8-bit encoding reads these bytes as
        // the same letters.
        CHECK(decoded.encoding != "UTF-8");
    }
    SUBCASE("the locale's code page is the last resort") {
        // Too short for detection to name an encoding that takes byte 0x81.
        const std::string bytes = "\x81";
        // A lone 0x81 is a continuation byte, so a UTF-8 locale cannot read it either and nothing
        // is left to try.
        CHECK_FALSE(DecodeTextFile(bytes, "UTF-8").ok);
        const auto decoded = DecodeTextFile(bytes, "CP1251");
        REQUIRE_MESSAGE(decoded.ok, decoded.error);
        CHECK(decoded.encoding == "CP1251");
        CHECK(Printable(decoded.text) == Printable("\xD0\x83")); // U+0403
    }
}

TEST_CASE("files that are not text, or too large, are refused with the reason") {
    struct Row {
        const char* name;
        std::string bytes;
        // A part of the expected error message, looked for anywhere in it.
        const char* reason;
    };
    // The explicit length 6 keeps the bytes after the first NUL, without which the row would be
    // the valid text "PNG". A mark settles the encoding: the broken UTF-8 after one is refused,
    // not tried as an 8-bit text.
    const Row rows[] = {
        {"NUL bytes", std::string("PNG\0\0\x01", 6), "NUL"},
        {"NUL inside UTF-16", Bytes({0xFF, 0xFE, 'a', 0, 0, 0}), "NUL"},
        {"a broken UTF-8 after its mark", "\xEF\xBB\xBF\xC3(", "not valid UTF-8"},
        {"an odd byte in UTF-16", Bytes({0xFF, 0xFE, 'a'}), "cannot be read as UTF-16LE"},
        {"a lone surrogate in UTF-16", Bytes({0xFE, 0xFF, 0xD8, 0x00, 0, 'a'}),
         "cannot be read as UTF-16BE"},
        {"over 64 MiB", std::string(tolkoran::kMaxTextFile + 1, 'a'), "64 MiB"},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        const auto decoded = DecodeTextFile(row.bytes, "UTF-8");
        CHECK_FALSE(decoded.ok);
        // No partial text comes with a refusal, even where characters before the fault were
        // readable, as the "a" before the UTF-16 NUL.
        CHECK(decoded.text.empty());
        CHECK_MESSAGE(decoded.error.find(row.reason) != std::string::npos, decoded.error);
    }
    // The limit is inclusive: exactly kMaxTextFile bytes are read, one more is refused above.
    CHECK(DecodeTextFile(std::string(tolkoran::kMaxTextFile, 'a'), "UTF-8").ok);
}
