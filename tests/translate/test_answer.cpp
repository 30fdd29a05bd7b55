// What the window shows of a word's answer: the translation, then the
// dictionary's entry under its name, from a page the service renders.
#include "translate/answer.h"

#include "protocol/wire.h"

#include <doctest/doctest.h>

#include <string>

using namespace tolkoran;

TEST_CASE("A word's entry follows its translation, under the dictionary's name") {
    const std::string page = std::string(kResultBoxStart) + "Haus" + std::string(kResultBoxEnd) +
                             "\n" +
                             DictionaryBox("FreeDict English\u2013German",
                                           "house /ha\u028as/\nHaus <neut>\n      \"a & b\"");
    CHECK(WithDictionaryEntry("Haus", page) ==
          "Haus\r\n\r\n\u2500\u2500 FreeDict English\u2013German \u2500\u2500\r\n"
          "house /ha\u028as/\r\nHaus <neut>\r\n      \"a & b\"");
    // The senses' last line break is not doubled before the entry.
    CHECK(WithDictionaryEntry("Haus\r\nGeb\u00e4ude\r\n", page) ==
          "Haus\r\nGeb\u00e4ude\r\n\r\n\u2500\u2500 FreeDict English\u2013German \u2500\u2500\r\n"
          "house /ha\u028as/\r\nHaus <neut>\r\n      \"a & b\"");
    // No box, an empty box, or a box without its end: the translation alone.
    CHECK(WithDictionaryEntry("Casa", "<div id=result_box dir=ltr>Casa</div>") == "Casa");
    CHECK(WithDictionaryEntry("x", DictionaryBox("Name", "")) == "x");
    CHECK(WithDictionaryEntry("x", std::string(kDictionaryBoxStart) + "Name<br>entry") == "x");
}
