// Repair of decoded text into valid UTF-8 without NUL.
#include "testsupport.h"

#include "service/utf8.h"

using namespace tolkoran::service;

TEST_CASE("Text sanitising") {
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
        CHECK_MESSAGE(SanitizeText(row.in) == row.out, row.in);
}
