// The dictd-format reader on a small hand-made dictionary: lookups in the
// plain and the dictzip'ed data (made by Debian's dictzip), and damaged,
// replaced and removed files, which must cost only that dictionary.
#include "service/dict/dictindex.h"
#include "service/dict/dictionary.h"
#include "service/dict/engine.h"
#include "service/dict/entry.h"

#include "testsupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace tolkoran::service::dict;

namespace {

// The inverse of DecodeNumber, for writing index lines: base 64 with the most significant digit
// first and no padding. 200 is 3 * 64 + 8, so it becomes "DI".
std::string Number(std::uint64_t value) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string digits;
    // The body runs once even for 0, which must be written as "A"; an empty field is not a number.
    do {
        digits.insert(digits.begin(), kDigits[value % 64]);
        value /= 64;
    } while (value > 0);
    return digits;
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// a test opens it or hands it to a command.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A dictionary as dictfmt --utf8 makes it: folded headwords sorted byte by
// byte, and a long entry so that the dictzip'ed data has several chunks.
struct Fixture {
    std::string dir;
    std::string index;
    // The entries' texts end to end, without separators; only the offsets and lengths in the index
    // tell where one ends. Both strings stay in memory so that a test can write a changed copy.
    std::string data;

    explicit Fixture(const std::string& houseText = "house /haʊs/\nHaus <neut>\n") {
        // mkdtemp writes the name it chose over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/tolkoran-dict-XXXXXX";
        dir = ::mkdtemp(name);
        std::string filler;
        for (int i = 0; filler.size() < 200000; ++i)
            filler += "line " + std::to_string(i) + " of a long entry\n";
        // The reader expects sorted headwords, so a new entry must go in at its sorted place. The
        // two house entries check that a repeated headword gives all its texts, in this order.
        const std::vector<std::pair<std::string, std::string>> entries = {
            {"00databaseshort", "English - German test dictionary\n"},
            {"00databaseutf8", "\n"},
            {"filler", filler},
            {"house", houseText},
            {"house", "house\nGeschlecht, Familie\n"},
            {"straße", "Straße\nstreet\n"},
            {"zebra", "zebra\nZebra <neut>\n"},
        };
        std::vector<std::string> lines;
        for (const auto& [headword, text] : entries) {
            // The offset is the size of the data before this text is added, so the line must be
            // made first. The first text has 33 bytes: its line ends in "A", "h", and the next
            // entry starts at "h".
            lines.push_back(headword + "\t" + Number(data.size()) + "\t" + Number(text.size()) +
                            "\n");
            data += text;
        }
        for (const std::string& line : lines)
            index += line;
    }
    // Takes the files away with the fixture, so whatever reads them should be declared after it.
    ~Fixture() { std::system(("rm -rf '" + dir + "'").c_str()); }
    // The same base name is given to NameFromFile in Opened, which makes the title that the log
    // lines begin with.
    std::string Path(const char* suffix) const { return dir + "/freedict-eng-deu" + suffix; }
    void WritePlain() const {
        Write(Path(".index"), index);
        Write(Path(".dict"), data);
    }
    void WriteZipped() const {
        WritePlain();
        // dictzip puts .dict.dz in place of .dict, so afterwards no plain data is left for the
        // reader to fall back on.
        REQUIRE(std::system(("dictzip '" + Path(".dict") + "'").c_str()) == 0);
    }
};

struct Opened {
    // Must stay before dictionary: members are built in this order, and the callback given to
    // dictionary writes here. The callback holds this, so an Opened must not be copied or moved.
    std::vector<std::string> log;
    Dictionary dictionary;
    explicit Opened(const Fixture& fixture)
        : dictionary(fixture.Path(".index"), *NameFromFile("freedict-eng-deu"),
                     [this](const std::string& line) { log.push_back(line); }) {}
};

} // namespace

TEST_CASE("Numbers in dictd's base 64, and headwords folded as dictfmt folds them") {
    CHECK(DecodeNumber("A") == 0u);
    // The digits are B=1, A=0, K=10, 3=55 and S=18, which makes 16821714.
    CHECK(DecodeNumber("BAK3S") == ((((1ull * 64 + 0) * 64 + 10) * 64 + 55) * 64 + 18));
    CHECK(DecodeNumber("/") == 63u);
    CHECK_FALSE(DecodeNumber(""));
    CHECK_FALSE(DecodeNumber("A=B"));
    // Eleven digits carry 66 bits, more than a 64-bit number holds. The value here would be 0, so
    // it is the length that is refused.
    CHECK_FALSE(DecodeNumber("AAAAAAAAAAA")); // more bits than any file
    CHECK(FoldHeadword("Häuser") == "häuser");
    // The hyphens go, which is why the fixture's own information entries are spelt without them.
    CHECK(FoldHeadword("00-database-utf8") == "00databaseutf8");
    CHECK(FoldHeadword("ΣΠΊΤΙ") == "σπίτι");
    CHECK(FoldHeadword("Haus…") == "haus");
    // 0xFF occurs nowhere in UTF-8, and 0xC3 begins a two-byte character whose second byte is not
    // there.
    CHECK(FoldHeadword(std::string("a\xff\xc3", 3)) == "a"); // not UTF-8: dropped
}

TEST_CASE("Lookups in plain and dictzip'ed data give the same entries") {
    for (const bool zipped : {false, true}) {
        CAPTURE(zipped);
        Fixture fixture;
        if (zipped)
            fixture.WriteZipped();
        else
            fixture.WritePlain();
        Opened opened(fixture);
        REQUIRE(opened.dictionary.Open().empty());
        // The word is folded before the search, so capitals find the lower-case headword.
        const auto house = opened.dictionary.Define("HOUSE");
        REQUIRE(house.size() == 2);
        CHECK(house[0].text == "house /haʊs/\nHaus <neut>\n");
        CHECK(opened.dictionary.Define("Straße")[0].text == "Straße\nstreet\n");
        CHECK(opened.dictionary.Define("zebra").size() == 1);
        // The long entry spans chunks of the compressed data.
        const auto filler = opened.dictionary.Define("filler");
        REQUIRE(filler.size() == 1);
        CHECK(filler[0].text.size() >= 200000);
        CHECK(filler[0].text.rfind("line 0 of", 0) == 0);
        // A headword that is only the beginning of the word is no match; base forms are not this
        // class's work.
        CHECK(opened.dictionary.Define("houses").empty());
        // This word sorts between the 00database entries and filler, and zzzz sorts after the last
        // line, so the search must end properly both inside the index and at its end.
        CHECK(opened.dictionary.Define("aaa").empty());
        CHECK(opened.dictionary.Define("zzzz").empty());
        // Hostile words find nothing and harm nothing.
        CHECK(opened.dictionary.Define(std::string(64 * 1024, 'h')).empty());
        // NUL is no letter: folded away as dictfmt folds headwords.
        CHECK(opened.dictionary.Define(std::string("hou\0se", 6)).size() == 2);
        CHECK(opened.dictionary.Define("\x01\x02\x7f").empty());
        CHECK(opened.dictionary.Define("").empty());
        // A word that is not found is no damage and must not be logged.
        CHECK(opened.log.empty());
    }
}

TEST_CASE("A damaged dictionary is skipped with one log line") {
    struct Row {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // fixture after it has been zipped.
        void (*damage)(Fixture&);
    };
    // In the row with the offset past the data, "////" is 16777215, far beyond the roughly 200000
    // bytes there are. Its headword zzz still sorts last, so the order of the index is not what is
    // wrong.
    const Row rows[] = {
        {"unsorted index",
         [](Fixture& f) {
             std::vector<std::string> lines;
             std::istringstream in(f.index);
             for (std::string line; std::getline(in, line);)
                 lines.push_back(line);
             // Each line stays well formed; only the order that the search relies on is broken.
             std::reverse(lines.begin(), lines.end());
             std::string index;
             for (const auto& line : lines)
                 index += line + "\n";
             Write(f.Path(".index"), index);
         }},
        {"bad base 64",
         [](Fixture& f) {
             std::string index = f.index;
             // The 6 skips "house" and its tab, so the first digit of the first house entry's
             // offset becomes a character outside the alphabet.
             index.replace(index.find("house\t") + 6, 1, "*");
             Write(f.Path(".index"), index);
         }},
        {"offset past the data",
         [](Fixture& f) { Write(f.Path(".index"), f.index + "zzz\t////\tB\n"); }},
        {"empty index", [](Fixture& f) { Write(f.Path(".index"), ""); }},
        {"index without line breaks",
         [](Fixture& f) { Write(f.Path(".index"), std::string(300 * 1024, 'a')); }},
        {"truncated dictzip",
         [](Fixture& f) {
             const std::string zipped = Read(f.Path(".dict.dz"));
             Write(f.Path(".dict.dz"), zipped.substr(0, zipped.size() / 2));
         }},
        {"gzip without a chunk table",
         [](Fixture& f) {
             // dictzip took the plain file away, so it is written again for gzip to compress.
             Write(f.Path(".dict"), f.data);
             std::remove(f.Path(".dict.dz").c_str());
             // The result is valid gzip under the expected name, but it lacks the table that
             // dictzip adds for reading single chunks.
             REQUIRE(std::system(("gzip -n '" + f.Path(".dict") + "' && mv '" + f.Path(".dict.gz") +
                                  "' '" + f.Path(".dict.dz") + "'")
                                     .c_str()) == 0);
         }},
        {"damaged chunk",
         [](Fixture& f) {
             std::string zipped = Read(f.Path(".dict.dz"));
             // The filler is nearly all of the data, so a third of the way in lies within its
             // compressed text and not in the header. Inverting makes sure that each of the 64
             // bytes changes.
             for (std::size_t i = zipped.size() / 3; i < zipped.size() / 3 + 64; ++i)
                 zipped[i] = static_cast<char>(~zipped[i]);
             Write(f.Path(".dict.dz"), zipped);
         }},
    };
    for (const Row& row : rows) {
        const std::string name = row.name;
        INFO(name);
        Fixture fixture;
        fixture.WriteZipped();
        row.damage(fixture);
        Opened opened(fixture);
        // The result is not checked, as some damage shows here and some only when an entry is
        // read.
        opened.dictionary.Open();
        // Damage inside a chunk shows when a word in it is read.
        for (const char* word : {"house", "filler", "zebra", "house"}) {
            // An entry may be found before the damage is met, but a lookup that found one must not
            // leave the dictionary unusable. The second house asks again after filler has been
            // read.
            const bool found = !opened.dictionary.Define(word).empty();
            CHECK((!found || opened.dictionary.Usable()));
        }
        opened.dictionary.Define("filler");
        CHECK_FALSE(opened.dictionary.Usable());
        // Several lookups follow the failure, yet the reason must be logged once and not for each
        // word.
        REQUIRE(opened.log.size() == 1);
        CHECK(opened.log[0].find("FreeDict English\u2013German is skipped: ") == 0);
    }
}

TEST_CASE("A dictionary updated, truncated or removed while in use") {
    // doctest runs the whole case again for each SUBCASE, so each starts with new files and a
    // dictionary already in use.
    Fixture fixture;
    fixture.WriteZipped();
    Opened opened(fixture);
    REQUIRE(opened.dictionary.Open().empty());
    REQUIRE(opened.dictionary.Define("house").size() == 2);

    SUBCASE("updated: a new file put in its place is read") {
        // The new house text has 21 bytes instead of 26, which moves the entries after it; the old
        // index would not fit the new data.
        Fixture newer("house\nHaus, Gebäude\n");
        newer.WriteZipped();
        // rename puts a different file under the name and leaves the old one whole for a reader
        // that has it open. Both folders are in /tmp, so it does not cross file systems.
        REQUIRE(std::rename(newer.Path(".dict.dz").c_str(), fixture.Path(".dict.dz").c_str()) == 0);
        REQUIRE(std::rename(newer.Path(".index").c_str(), fixture.Path(".index").c_str()) == 0);
        // Nothing reopens the dictionary here; Define itself has to notice the new files.
        const auto house = opened.dictionary.Define("house");
        REQUIRE(house.size() == 2);
        CHECK(house[0].text == "house\nHaus, Gebäude\n");
        CHECK(opened.log.empty());
    }
    SUBCASE("truncated in place") {
        // Unlike rename, this shortens the very file in use. The 10 bytes left are "00database", a
        // line without its tabs and numbers.
        REQUIRE(::truncate(fixture.Path(".index").c_str(), 10) == 0);
        CHECK(opened.dictionary.Define("house").empty());
        CHECK(opened.log.size() == 1);
    }
    SUBCASE("data truncated in place") {
        REQUIRE(::truncate(fixture.Path(".dict.dz").c_str(), 100) == 0);
        CHECK(opened.dictionary.Define("filler").empty());
        CHECK(opened.log.size() == 1);
    }
    SUBCASE("removed") {
        // On Linux an open file stays readable after its name is gone, so the empty answers show
        // that the removal itself is noticed.
        std::remove(fixture.Path(".index").c_str());
        CHECK(opened.dictionary.Define("house").empty());
        CHECK(opened.dictionary.Define("zebra").empty());
        CHECK(opened.log.size() == 1);
    }
}

TEST_CASE("Which texts are looked up as words") {
    struct Row {
        const char* text;
        const char* headword; // nullptr: a sentence
    };
    // Four words still count as a headword and five do not. Outer punctuation is dropped and runs
    // of spaces become one, but capitals stay, since folding is a separate step.
    const Row rows[] = {
        {"house", "house"},
        {"  House.\n", "House"},
        {"\"maison\"", "maison"},
        {"open  house", "open house"},
        {"a b c d", "a b c d"},
        {"a b c d e", nullptr},
        {"The house is big. It is old.", nullptr},
        {"house\nhome", nullptr},
        {"what? no", nullptr},
        {"...", nullptr},
        {"", nullptr},
    };
    for (const Row& row : rows) {
        const std::string text = row.text;
        INFO(text);
        const auto headword = AsHeadword(row.text);
        if (row.headword)
            CHECK(headword.value_or("<none>") == row.headword);
        else
            CHECK_FALSE(headword);
    }
    // One unbroken word, so the number of words cannot be the reason: there is a limit on length
    // too.
    CHECK_FALSE(AsHeadword(std::string(64 * 1024, 'a')));
}

TEST_CASE("The result box gets the translations, the most relevant sense first") {
    // Geschlecht goes in first, so Haus at the top comes from the ranking and not from the order
    // of the entries.
    const std::vector<Entry> entries = RankEntries({
        {"house", "house /hˈaʊs/\nGeschlecht <neut>, Familie <fem>\n"},
        {"house", "house /hˈaʊs/\nHaus <neut>\n      \"build a house\"  - ein Haus bauen\n"
                  " see: {houses}\n"},
    });
    // Gender marks, the example and the cross-reference are left out, and each entry gives one
    // line.
    CHECK(Translations(entries) == "Haus\nGeschlecht, Familie");
    // Mueller: numbered senses up to their first English example.
    CHECK(Translations({{"house", "house\n   1. _n. [haʊs]\n      1) дом; жилище\n"
                                  "      2) семья; to keep house вести хозяйство\n"}}) ==
          "дом; жилище\nсемья");
    // JMdict's numbered senses; control characters and NUL kept out.
    CHECK(Translations({{"house", "house <n>\n1. 議院, 家\ndebating chamber\n2. 家屋\n"}}) ==
          "議院, 家\n家屋");
    // The length is passed because the literal would otherwise end at its NUL. The \x01 is
    // dropped, the NUL becomes U+FFFD, and the line breaks at the end go.
    CHECK(EntryText({{"x", std::string("x\x01\ny\0z\n\n", 8)}}) == "x\ny\xef\xbf\xbdz");
}
