// The voice a language is read with, among what speech-dispatcher's
// espeak-ng module offers Qt (names and locales as it reports them).
#include "speech/voice.h"
#include "testsupport.h"

#include <string>
#include <vector>

using tolkoran::speech::ChooseVoice;
using tolkoran::speech::OfferedVoice;
using tolkoran::speech::WishFor;

namespace {
// A slice of what the service offers: variants carry "+name", Mandarin has
// no locale ("C"), and English's first voice is the Caribbean one.
const std::vector<OfferedVoice> kOffered = {
    {"English (Caribbean)", "en_US"},          // 0
    {"English (Caribbean)+Max", "en_US"},      // 1
    {"English (Great Britain)", "en_GB"},      // 2
    {"German+Klaus", "de_DE"},                 // 3
    {"German", "de_DE"},                       // 4
    {"Portuguese (Brazil)", "pt_BR"},          // 5
    {"Portuguese (Portugal)", "pt_BR"},        // 6
    {"Chinese (Cantonese)", "yue_HK"},         // 7
    {"Chinese (Mandarin, latin as English)", "C"}, // 8
    {"Japanese", "ja_JP"},                     // 9
    {"Russian+Annie", "ru_RU"},                // 10
    {"Korean", "ko_KR"},                       // 11
};
} // namespace

TEST_CASE("each language's voice is chosen by name first, then by locale") {
    struct Row {
        const char* language;
        int voice;
    };
    const Row rows[] = {
        {"en", 2},     // the named voice, not the service's first
        {"de", 4},     // the plain voice before a variant
        {"pt", 6},     // Portugal's voice though Qt calls its locale pt_BR
        {"zh", 8},     // Mandarin by name, not Cantonese
        {"zh_TW", 8},  // the script's code does not matter
        {"zh-Hans", 8},
        {"ja", 9},
        {"ru", 10},    // only a variant: taken rather than nothing
        {"ko", 11},
        {"fr", -1},    // no French voice offered
        {"ar", -1},
        {"xx", -1},    // a language the program does not read
        {"", -1},
    };
    for (const Row& row : rows) {
        CAPTURE(row.language);
        CHECK(ChooseVoice(row.language, kOffered) == row.voice);
    }
}

TEST_CASE("Chinese never falls back on another language's voice") {
    // Without Mandarin the service's Cantonese or any voice without a
    // locale is not taken for it.
    const std::vector<OfferedVoice> offered = {{"Chinese (Cantonese)", "yue_HK"},
                                               {"Klingon", "C"}};
    CHECK(ChooseVoice("zh", offered) == -1);
    CHECK(ChooseVoice("en", {}) == -1);
}

TEST_CASE("every language of the pairs has a locale to ask for") {
    for (const char* language : {"en", "de", "fr", "it", "pt", "es", "nl", "el", "ru", "ar", "ja",
                                 "ko", "zh"}) {
        CAPTURE(language);
        const auto wish = WishFor(language);
        CHECK(wish.locale.substr(0, 2) == std::string(language));
        CHECK_FALSE(wish.names.empty());
    }
    CHECK(WishFor("tlh").locale.empty());
}
