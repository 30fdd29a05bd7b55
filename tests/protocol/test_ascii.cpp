// The ASCII helpers: only A–Z change case, and only the named blanks are
// trimmed.
#include "testsupport.h"

#include "protocol/ascii.h"

#include <string>
#include <string_view>

using namespace tolkoran;

// Runs AsciiLower and TrimAscii over tables of byte strings and compares each result with the
// expected column. The rows fix which bytes may change case and which blanks come off the ends.
TEST_CASE("ASCII lower case leaves every byte but A-Z as it is") {
    struct Row {
        const char* name;
        std::string in;
        std::string out;
    };
    // The NUL row gives its length, 5, because a plain literal would stop at the first NUL.
    const Row rows[] = {
        {"letters and the bytes around A and Z", "@AZ[`az{Content-Type", "@az[`az{content-type"},
        {"UTF-8 letters stay", "\xC3\x84\xC4\xB0I", "\xC3\x84\xC4\xB0i"},
        {"Latin-1 bytes stay", "\xC4\xD6\xDC", "\xC4\xD6\xDC"},
        {"NUL and controls", std::string("A\0B\r\n", 5), std::string("a\0b\r\n", 5)},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        CHECK(AsciiLower(row.in) == row.out);
        // The one-character overload must agree byte for byte, so `in` and `out` need equal
        // lengths in each row.
        for (std::size_t i = 0; i < row.in.size(); ++i)
            CHECK(AsciiLower(row.in[i]) == row.out[i]);
    }
}

TEST_CASE("trimming takes the named blanks at the ends and nothing inside") {
    struct Row {
        const char* name;
        std::string_view in;
        std::string_view blanks;
        std::string_view out;
    };
    // A byte outside `blanks` shields what lies behind it: in "\r a \r" the spaces stay.
    const Row rows[] = {
        {"spaces and tabs by default", " \t a b \t ", " \t", "a b"},
        {"a CR stays unless named", "\r a \r", " \t", "\r a \r"},
        {"a CR of a CR LF line", " a\r", " \t\r", "a"},
        {"line breaks when named", "\r\n a \n", " \t\r\n", "a"},
        {"only blanks", " \t \t", " \t", ""},
        {"empty", "", " \t", ""},
        {"nothing to take", "a", " \t", "a"},
        {"NUL is no blank", std::string_view("\0 a", 3), " \t", std::string_view("\0 a", 3)},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        CHECK(TrimAscii(row.in, row.blanks) == row.out);
    }
    CHECK(TrimAscii(" \ta\t ") == "a");
    // Checked while compiling, so TrimAscii has to stay constexpr.
    static_assert(TrimAscii("  x ") == "x");
}
