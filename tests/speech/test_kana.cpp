// Japanese for espeak-ng: kanji read as hiragana by the real KAKASI, the
// rest of the text kept as it is.
#include "speech/kana.h"
#include "testsupport.h"

#include <string>

using tolkoran::speech::KanaReading;

TEST_CASE("kanji words get their hiragana reading") {
    struct Row {
        const char* text;
        const char* reading;
    };
    const Row rows[] = {
        {"日本語", "にほんご"},
        {"漢字", "かんじ"},
        {"東京", "とうきょう"},
        {"学生", "がくせい"},
        {"新聞", "しんぶん"},
        {"電車", "でんしゃ"},
        {"先生", "せんせい"},
        {"山", "やま"},
        {"花火", "はなび"},
        {"時々", "ときどき"}, // the iteration mark belongs to the word
        {"読む", "よむ"},     // with its kana ending
    };
    for (const Row& row : rows) {
        CAPTURE(row.text);
        CHECK(KanaReading(row.text) == row.reading);
    }
}

TEST_CASE("what is not kanji stays as it is") {
    struct Row {
        const char* text;
        const char* reading;
    };
    const Row rows[] = {
        {"", ""},
        {"Hello, world!", "Hello, world!"},
        {"ひらがな", "ひらがな"},
        {"カタカナ", "カタカナ"},
        {"東京タワー", "とうきょうタワー"},
        {"ABC東京123", "ABCとうきょう123"},
        {"東京。\n学生", "とうきょう。\nがくせい"},
        // Characters EUC-JP cannot hold: an emoji, Hangul, a kanji
        // outside JIS X 0208 (𠮷, four bytes) are kept, their neighbours read.
        {"😀東京😀", "😀とうきょう😀"},
        {"한국 東京", "한국 とうきょう"},
        {"𠮷東京", "𠮷とうきょう"},
        // A broken UTF-8 sequence is passed on, not lost.
        {"\xE6\x9D 東京", "\xE6\x9D とうきょう"},
    };
    for (const Row& row : rows) {
        CAPTURE(row.text);
        CHECK(KanaReading(row.text) == row.reading);
    }
}

TEST_CASE("a long Japanese text is read whole") {
    std::string text;
    std::string reading;
    for (int i = 0; i < 2000; ++i) {
        text += "日本語の新聞。";
        reading += "にほんごのしんぶん。";
    }
    CHECK(KanaReading(text) == reading);
}
