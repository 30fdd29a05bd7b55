// A text's language told from its writing system and, for Latin script,
// from its words; and the pair that then suits it.
#include "translate/language.h"
#include "protocol/pairs.h"
#include "testsupport.h"

#include <string>

using tolkoran::FindLangPair;
using tolkoran::PairForLanguage;
using tolkoran::ReversePair;
using tolkoran::TellLanguage;
using tolkoran::testing::Printable;

TEST_CASE("the language of texts in the list's 13 languages, mixed, short and unclear ones") {
    struct Row {
        const char* text;
        const char* language; // "" when it must be left unclear
    };
    const Row rows[] = {
        // Latin script, each language in a short and a longer sentence.
        {"The child is happy today", "en"},
        {"My brother works in a bank near the river.", "en"},
        {"Das Kind ist heute glücklich", "de"},
        {"Mein Bruder arbeitet in einer Bank am Fluss.", "de"},
        {"L'enfant est heureux aujourd'hui", "fr"},
        {"Mon frère travaille dans une banque près de la rivière.", "fr"},
        {"El niño está feliz hoy", "es"},
        {"Quisiera una taza de café, por favor.", "es"},
        {"A criança está feliz hoje", "pt"},
        {"Eu gostaria de uma xícara de café, por favor.", "pt"},
        {"Il bambino è felice oggi", "it"},
        {"Mio fratello lavora in una banca vicino al fiume.", "it"},
        {"Het kind is vandaag blij", "nl"},
        {"Mijn broer werkt bij een bank vlak bij de rivier.", "nl"},
        // Other writing systems.
        {"الطفل سعيد اليوم", "ar"},
        {"Το παιδί είναι χαρούμενο σήμερα", "el"},
        {"Ребёнок сегодня счастлив", "ru"},
        {"아이는 오늘 행복하다", "ko"},
        {"子供は今日幸せです", "ja"},
        {"カタカナ", "ja"},
        {"孩子今天很高兴", "zh"},
        {"孩子今天很高興", "zh"},
        {"猫", "zh"},
        // A few foreign words or digits do not change the writing system.
        {"Москва — столица России, 12 миллионов жителей (2021).", "ru"},
        {"Я купил iPhone вчера в магазине", "ru"},
        // Short, mixed or not language at all: unclear.
        {"", ""},
        {"Hello", ""},
        {"OK", ""},
        {"Angela Merkel", ""},
        {"2024-05-01 12:30", ""},
        {"1 + 1 = 2 !!!", ""},
        {"д", ""},
        {"Hello мир привет world", ""},
        {"東京 Tokyo Berlin Paris", ""},
        // Broken UTF-8 is looked at only up to the fault.
        {"\xff\xfe garbage", ""},
    };
    for (const auto& row : rows) {
        CAPTURE(Printable(row.text));
        CHECK(std::string(TellLanguage(row.text)) == row.language);
    }
}

TEST_CASE("a long text is told by its start, and a character cut at the limit is not misread") {
    std::string text;
    while (text.size() < 4 * 1024 * 1024)
        text += "Der Zug nach Berlin fährt heute später ab, weil es geschneit hat. ";
    CHECK(TellLanguage(text) == "de");

    // Cyrillic letters are two bytes: one straddles the 1024-byte mark.
    std::string cyrillic = "x";
    while (cyrillic.size() < 2000)
        cyrillic += "привет ";
    CHECK(TellLanguage(cyrillic) == "ru");
}

TEST_CASE("the pair that suits a text's language") {
    struct Row {
        const char* chosen;
        const char* language;
        const char* pair; // "" for no change
    };
    const Row rows[] = {
        {"es|en", "es", ""},          // already from Spanish
        {"zh-CN|zh-TW", "zh", ""},    // Chinese is Simplified or Traditional Chinese's source
        {"en|pt", "", ""},            // unclear: no change
        {"es|en", "pt", "pt|en"},     // to the chosen target
        {"en|fr", "de", "de|fr"},     // to the chosen target
        {"en|pt", "de", "de|en"},     // no German to Portuguese: to English
        {"en|zh-TW", "zh", "zh|en"},  // Chinese to English
        {"en|ko", "ja", "ja|en"},     // Japanese to English
        {"de|en", "en", "en|de"},     // the chosen pair turned round
        {"ar|en", "en", "en|ar"},     // the chosen pair turned round
        {"en|pt", "ko", "ko|en"},     // Korean to English
    };
    for (const auto& row : rows) {
        CAPTURE(row.chosen);
        CAPTURE(row.language);
        const int chosen = FindLangPair(row.chosen);
        REQUIRE(chosen >= 0);
        const int expected = *row.pair ? FindLangPair(row.pair) : -1;
        REQUIRE((expected >= 0 || !*row.pair));
        CHECK(PairForLanguage(chosen, row.language) == expected);
    }
    CHECK(PairForLanguage(-1, "de") == -1);
    CHECK(PairForLanguage(29, "de") == -1);
}

TEST_CASE("the pair the other way round, for Swap") {
    struct Row {
        const char* pair;
        const char* reverse; // "" for none in the list
    };
    const Row rows[] = {
        {"en|de", "de|en"},
        {"de|en", "en|de"},
        {"fr|de", "de|fr"},
        {"zh-CN|zh-TW", "zh-TW|zh-CN"},
        {"en|zh-CN", ""}, // Chinese to English has no Simplified side
        {"zh|en", ""},    // English to Chinese is Simplified or Traditional
        {"nl|en", "en|nl"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.pair);
        const int index = FindLangPair(row.pair);
        REQUIRE(index >= 0);
        CHECK(ReversePair(index) == (*row.reverse ? FindLangPair(row.reverse) : -1));
    }
    CHECK(ReversePair(-1) == -1);
    CHECK(ReversePair(29) == -1);
}
