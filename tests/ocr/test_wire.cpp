// The pipe between the program and tolkoran-ocr: answers taken whole as
// their bytes arrive, malformed ones refused; the names and packages of the
// languages; the size read from a PNG's header; the layout by the area's
// shape; the recognised text tidied.
#include "ocr/ocrwire.h"
#include "protocol/pairs.h"
#include "testsupport.h"

#include <string>

using namespace tolkoran::ocr;

// TakeAnswer() cuts a complete answer off the front of the buffer and returns nothing while bytes
// are still missing. The broken flag is separate, so "not yet" and "never" can be told apart.
TEST_CASE("answers are taken whole, byte by byte as they come, and malformed ones break the stream") {
    SUBCASE("two answers arriving a byte at a time") {
        // Lengths count bytes, not characters: "Grüße, 世界" has 9 characters but 15 bytes in UTF-8.
        // Feeding single bytes also cuts inside characters.
        const std::string bytes = EncodeAnswer({Status::Text, "Grüße, 世界"}) +
                                  EncodeAnswer({Status::MissingLanguage, "tesseract-ocr-jpn"});
        std::string buffer;
        std::vector<Answer> taken;
        for (const char c : bytes) {
            buffer += c;
            // Starts as true, so the check below passes only if TakeAnswer() clears it, also on
            // calls that return no answer.
            bool broken = true;
            if (auto answer = TakeAnswer(buffer, &broken))
                taken.push_back(*answer);
            CHECK_FALSE(broken);
        }
        REQUIRE(taken.size() == 2);
        CHECK(taken[0].status == Status::Text);
        CHECK(taken[0].text == "Grüße, 世界");
        CHECK(taken[1].status == Status::MissingLanguage);
        CHECK(taken[1].text == "tesseract-ocr-jpn");
        // Each taken answer must leave the buffer with nothing of itself, or the next header would
        // be read from the wrong place.
        CHECK(buffer.empty());
    }
    // A header with length 0 is already complete. It must come back as an answer with empty text,
    // not be held as one still waiting for its body.
    SUBCASE("an empty text is an answer too") {
        std::string buffer = EncodeAnswer({Status::Text, ""});
        bool broken = true;
        const auto answer = TakeAnswer(buffer, &broken);
        REQUIRE(answer);
        CHECK(answer->text.empty());
        CHECK_FALSE(broken);
    }
    struct Row {
        const char* name;
        std::string bytes;
    };
    // Each row is just the five header bytes, so the refusal has to come from the header, without
    // waiting for a body. The explicit size 5 keeps the zero bytes, at which a plain literal would
    // end.
    const Row rows[] = {
        {"an unknown status byte", std::string("X\0\0\0\0", 5)},
        {"a length above the bound", std::string("T") + LengthPrefix(kMaxAnswerBytes + 1)},
        {"the largest length", std::string("T") + LengthPrefix(0xFFFFFFFFu)},
    };
    for (const Row& row : rows) {
        CAPTURE(row.name);
        std::string buffer = row.bytes;
        // The opposite start value to the cases above: here TakeAnswer() has to set it.
        bool broken = false;
        const auto answer = TakeAnswer(buffer, &broken);
        // A broken stream still yields an answer, with status Error, so a caller that looks at the
        // answer alone also learns of the failure.
        REQUIRE(answer);
        CHECK(answer->status == Status::Error);
        CHECK(broken);
    }
}

TEST_CASE("a request is the language and the picture, each after its length") {
    const std::string request = EncodeRequest("chi_sim+chi_tra", std::string("\x89PNG\0x", 6));
    // 29 bytes in all: the language starts at 4, the picture's length at 19 and the picture at 23.
    // The picture holds a zero byte, which shows that the length and not a terminator marks its
    // end.
    REQUIRE(request.size() == 4 + 15 + 4 + 6);
    CHECK(ReadLength(reinterpret_cast<const unsigned char*>(request.data())) == 15);
    CHECK(request.substr(4, 15) == "chi_sim+chi_tra");
    CHECK(ReadLength(reinterpret_cast<const unsigned char*>(request.data() + 19)) == 6);
    CHECK(request.substr(23) == std::string("\x89PNG\0x", 6));
}

TEST_CASE("language names the helper looks up, and the package of each") {
    // Up to four names may be joined with '+'; the list below has five and is refused.
    for (const char* good : {"eng", "chi_sim", "chi_sim+chi_tra", "a+b+c+d"})
        CHECK_MESSAGE(IsLanguageName(good), good);
    // Slashes and dots are refused, so a name cannot lead out of the data folder, and each '+'
    // needs a name on both sides.
    for (const char* bad : {"", "Eng", "../eng", "eng/", "eng+", "+eng", "eng++deu", "a+b+c+d+e",
                            "eng deu", "eng\n"})
        CHECK_MESSAGE(!IsLanguageName(bad), bad);
    // Made of allowed letters only, so nothing but the length can be the reason for refusing it.
    CHECK_FALSE(IsLanguageName(std::string(kMaxLanguageBytes + 1, 'a')));

    // Every source language of the pair list has its Tesseract data, in a
    // package Debian has.
    for (const auto& pair : tolkoran::kLangPairs) {
        // The source is the part before '|'. A code without one would be taken whole, as find()
        // then gives npos.
        const std::string_view source = pair.code.substr(0, pair.code.find('|'));
        CAPTURE(std::string(source));
        // An unknown source gives an empty name, which IsLanguageName() refuses, so a pair added
        // without its Tesseract name fails here.
        CHECK(IsLanguageName(TesseractLanguage(source)));
    }
    struct Row {
        const char* pair;
        const char* tesseract;
        const char* package; // of the first part
    };
    const Row rows[] = {
        {"en", "eng", "tesseract-ocr-eng"},
        {"de", "deu", "tesseract-ocr-deu"},
        {"el", "ell", "tesseract-ocr-ell"},
        {"ja", "jpn", "tesseract-ocr-jpn"},
        {"zh-CN", "chi_sim", "tesseract-ocr-chi-sim"},
        {"zh-TW", "chi_tra", "tesseract-ocr-chi-tra"},
        {"zh", "chi_sim+chi_tra", "tesseract-ocr-chi-sim"},
        {"xx", "", ""},
    };
    for (const Row& row : rows) {
        CAPTURE(row.pair);
        const std::string_view tesseract = TesseractLanguage(row.pair);
        CHECK(tesseract == row.tesseract);
        // For "zh" the part before '+' is chi_sim, whose package is tesseract-ocr-chi-sim, with a
        // hyphen for the underscore. "xx" has no name and so no package to check.
        if (!tesseract.empty())
            CHECK(DebianPackage(tesseract.substr(0, tesseract.find('+'))) == row.package);
    }
}

namespace {
// The first 24 bytes of a PNG of the given size.
std::string PngHead(std::uint32_t width, std::uint32_t height) {
    // 8 bytes of signature, 4 of chunk length (13 for IHDR) and 4 of chunk name put the width at
    // byte 16 and the height at byte 20. LengthPrefix() serves here because PNG numbers have the
    // same four-byte, high-byte-first form.
    return std::string("\x89PNG\r\n\x1a\n", 8) + LengthPrefix(13) + "IHDR" + LengthPrefix(width) +
           LengthPrefix(height);
}
} // namespace

TEST_CASE("a picture's size is read from its header and bounded before it is decoded") {
    struct Row {
        const char* name;
        std::string bytes;
        const char* problem; // a part of the reason, "" when taken
    };
    // Sides and area are bounded separately: 16000 x 16000 keeps both sides below the limit of
    // 16384 but has 256,000,000 pixels, while 15360 x 4320 with 66,355,200 is taken. For the
    // largest header a 32-bit product would wrap around to 1. The cut header ends after 20 bytes,
    // before the height.
    const Row rows[] = {
        {"a full HD screen", PngHead(1920, 1080), ""},
        {"two 8K screens side by side", PngHead(2 * 7680, 4320), ""},
        {"a side too long", PngHead(kMaxSide + 1, 10), "too large (16385 x 10 pixels)"},
        {"too many pixels", PngHead(16000, 16000), "too large"},
        {"the largest header", PngHead(0xFFFFFFFFu, 0xFFFFFFFFu), "too large"},
        {"no pixels", PngHead(0, 10), "empty"},
        {"a JPEG", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(40, 'x'), "not a PNG"},
        {"a cut header", PngHead(10, 10).substr(0, 20), "not a PNG"},
        {"nothing", "", "not a PNG"},
    };
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const std::string problem = SizeProblem(row.bytes);
        // An empty expected part needs its own check, because find("") succeeds in every string.
        if (*row.problem == '\0')
            CHECK(problem.empty());
        else
            CHECK(problem.find(row.problem) != std::string::npos);
    }
}

TEST_CASE("a strip is read as one block, a larger area with the automatic layout") {
    struct Row {
        std::uint32_t width, height;
        Layout layout;
    };
    // Height alone does not decide: 1200 x 80 is one block but 300 x 80 is not, so the width
    // counts too. At 600 wide, a height of 30 gives one block and 81 the automatic layout.
    const Row rows[] = {
        {600, 30, Layout::SingleBlock},  // one line
        {1200, 80, Layout::SingleBlock}, // two lines at scale 2
        {300, 80, Layout::Automatic},    // short and narrow: a word or a button, laid out freely
        {600, 81, Layout::Automatic},
        {800, 600, Layout::Automatic},   // a paragraph or a page
    };
    for (const Row& row : rows) {
        CAPTURE(row.width);
        CAPTURE(row.height);
        CHECK(ChooseLayout(row.width, row.height) == row.layout);
    }
}

TEST_CASE("recognised text is trimmed and Chinese and Japanese lose Tesseract's blanks") {
    struct Row {
        const char* in;
        const char* out;
    };
    // A blank goes only when Chinese or Japanese characters, or their punctuation, stand on both
    // sides: "東 京" closes up, but the blanks next to "Tokyo" and "station" stay. Double blanks
    // inside other text are kept too. \xE6\x97 is the start of a three-byte UTF-8 character, and
    // the blank after it must not be read as its third byte.
    const Row rows[] = {
        {"  Hello world\n\n", "Hello world"},
        {"日 本 語 の 文 章\n", "日本語の文章"},
        {"汉 字 ， 中 文", "汉字，中文"},
        {"Tokyo 東 京 station", "Tokyo 東京 station"},
        {"한국어 문장", "한국어 문장"}, // Korean is written with blanks
        {"Zwei  Leerzeichen", "Zwei  Leerzeichen"},
        {"\n \t", ""},
        {"bad \xE6\x97 byte", "bad \xE6\x97 byte"}, // a cut character is kept as it came
    };
    for (const Row& row : rows) {
        CAPTURE(row.in);
        CHECK(TidyText(row.in) == row.out);
    }
}
