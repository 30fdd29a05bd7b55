// Words in every pair that has a dictionary: the dictionary engine with the
// real FreeDict and Mueller dictionaries, CC-CEDICT's as the build makes
// them, and Hunspell's stemmer, then the real service answering words and
// refusing sentences.
#define DOCTEST_CONFIG_IMPLEMENT
#include "harness.h"

#include "protocol/pairs.h"
#include "protocol/wire.h"
#include "service/dict/engine.h"

#include <nlohmann/json.hpp>

#include <string>

using tolkoran::service::WorkerPool;
using tolkoran::service::dict::Dictionaries;

TEST_CASE("A word and an inflected form per pair, from Debian's dictionaries and CC-CEDICT") {
    WorkerPool workers(2);
    std::vector<std::string> log;
    Dictionaries dictionaries({"/usr/share/dictd:" TOLKORAN_OWN_DICTIONARIES}, workers,
                              [&log](const std::string& line) { log.push_back(line); });
    struct Row {
        const char* pair;
        const char* word;
        const char* expected; // in the result box's first lines
    };
    const Row rows[] = {
        {"en|de", "house", "Haus"},   {"en|de", "Houses", "Häuser"},
        {"de|en", "Haus", "house"},   {"de|en", "Häusern", "house"},
        {"en|fr", "house", "maison"}, {"fr|en", "maisons", "house"},
        {"en|nl", "house", "huis"},   {"nl|en", "katten", "cat"},
        {"en|el", "house", "σπίτι"},  {"el|en", "σπίτι", "house"},
        {"en|it", "house", "casa"},   {"it|en", "casa", "house"},
        {"en|pt", "house", "casa"},   {"pt|en", "gatos", "cat"},
        {"en|es", "houses", "casa"},  {"es|en", "casas", "house"},
        {"en|ru", "houses", "дом"},   {"en|ja", "house", "家"},
        {"ja|en", "猫", "cat"},       {"en|ar", "house", "المنزل"},
        {"ar|en", "كتاب", "book"},    {"fr|de", "maison", "Haus"},
        {"de|fr", "Haus", "maison"},  {"en|de", "open house", "Tag der offenen Tür"},
        // Chinese: Simplified and Traditional headwords, the whole text one
        // word, punctuation around it dropped.
        {"zh|en", "房子", "house"},   {"zh|en", "学生", "student"},
        {"zh|en", "學生", "student"}, {"zh|en", "电脑。", "computer"},
        {"zh|en", "一不做，二不休", "whole hog"},
        // English to Chinese: CC-CEDICT's senses read the other way, an
        // inflected word through its base form.
        {"en|zh-CN", "house", "房子"},      {"en|zh-CN", "to eat", "吃"},
        {"en|zh-CN", "computers", "电脑"},  {"en|zh-TW", "computer", "電腦"},
        {"en|zh-TW", "student", "學生"},
    };
    for (const Row& row : rows) {
        const std::string what = std::string(row.pair) + " " + row.word;
        INFO(what);
        const auto answer = dictionaries.LookUp(row.pair, row.word);
        REQUIRE(answer);
        INFO(answer->translations);
        CHECK(answer->translations.find(row.expected) != std::string::npos);
        CHECK_FALSE(answer->entry.empty());
        CHECK_FALSE(answer->dictionary.empty());
    }
    // The most relevant sense first.
    CHECK(dictionaries.LookUp("en|de", "house")->translations.rfind("Haus\n", 0) == 0);
    CHECK(dictionaries.Title("en|de") == "FreeDict English\u2013German");
    CHECK(dictionaries.Title("en|ru") == "Mueller English\u2013Russian");
    // CC-CEDICT: the licence's credit in the name; the entry shows the
    // pinyin; senses in CC-CEDICT's order; a word whose sense is exactly the
    // English word before those whose sense only contains it.
    CHECK(dictionaries.Title("zh|en") == "CC-CEDICT Chinese\u2013English, CC BY-SA 4.0");
    const auto fangzi = dictionaries.LookUp("zh|en", "房子");
    REQUIRE(fangzi);
    CHECK(fangzi->translations.rfind("house\nbuilding\napartment\nroom", 0) == 0);
    CHECK(fangzi->entry.find("[fáng zi]") != std::string::npos);
    const auto house = dictionaries.LookUp("en|zh-CN", "house");
    REQUIRE(house);
    CHECK(house->translations.rfind("房\n房子\n", 0) == 0);
    const auto hog = dictionaries.LookUp("en|zh-CN", "hog");
    REQUIRE(hog);
    CHECK(hog->translations.rfind("猪\n豕\n独吞\n", 0) == 0); // "hog", "to hog"
    CHECK(hog->translations.find("麦霸") != std::string::npos); // "mic hog" after them
    CHECK(dictionaries.LookUp("en|zh-TW", "computer")->translations.rfind("計算機\n電腦\n", 0) ==
          0);
    CHECK_FALSE(dictionaries.LookUp("en|de", "qqqxv"));
    CHECK(log.empty());
    workers.Join();
}

namespace {
harness::Service* gService = nullptr;
}

TEST_CASE("The service answers words with their entry and refuses sentences where only a "
          "dictionary has the pair") {
    const unsigned short port = gService->port();
    // A pair with only a dictionary: the translations, and the entry.
    const harness::Reply word = harness::Translate(port, "en|de", "house");
    REQUIRE(word.status == 200);
    CHECK(harness::ProgramResult(word).rfind("Haus\r\n", 0) == 0);
    const auto entry = tolkoran::CutDictionaryBox(word.body);
    REQUIRE(entry);
    CHECK(entry->name == "FreeDict English\u2013German");
    CHECK(entry->entry.find("\"build a house\"") != std::string::npos);
    // A sentence there: 422, naming the dictionary and where sentences go.
    const harness::Reply sentence =
        harness::Translate(port, "en|de", "The house is very big. We like it.");
    CHECK(sentence.status == 422);
    const auto reason = tolkoran::CutErrorBox(sentence.body);
    REQUIRE(reason);
    const std::string text = tolkoran::DecodeText(*reason);
    CHECK(text.find("FreeDict English\u2013German") != std::string::npos);
    CHECK(text.find("Remote translation servers") != std::string::npos);
    CHECK(tolkoran::CutResultBox(sentence.body) == std::nullopt);
    // A word that is not there: 422 saying so, no result box.
    const harness::Reply missing = harness::Translate(port, "en|de", "qqqxv");
    CHECK(missing.status == 422);
    CHECK(tolkoran::DecodeText(*tolkoran::CutErrorBox(missing.body)).find("is not in") !=
          std::string::npos);
    // A short text that is not a headword and reads as a sentence: the
    // reason for sentences, not "not in the dictionary".
    struct Sentence {
        const char* pair;
        const char* text;
        const char* dictionary;
    };
    const Sentence sentences[] = {
        {"en|de", "the house is big", "FreeDict English\u2013German"},
        {"en|de", "big red houses", "FreeDict English\u2013German"},
        {"zh|en", "我今天很高兴", "CC-CEDICT Chinese\u2013English"},
        {"zh|en", "我们明天去北京看长城，因为天气很好，然后回家吃饭。", "CC-CEDICT"},
        {"en|zh-CN", "the cat sat down", "CC-CEDICT English\u2013Chinese (Simplified)"},
    };
    for (const Sentence& row : sentences) {
        CAPTURE(std::string(row.text));
        const harness::Reply reply = harness::Translate(port, row.pair, row.text);
        CHECK(reply.status == 422);
        const auto why = tolkoran::CutErrorBox(reply.body);
        REQUIRE(why);
        const std::string said = tolkoran::DecodeText(*why);
        CAPTURE(said);
        CHECK(said.find("Only single words") != std::string::npos);
        CHECK(said.find(row.dictionary) != std::string::npos);
    }
    // Chinese to English: the senses, the entry with its pinyin, the credit.
    const harness::Reply chinese = harness::Translate(port, "zh|en", "學生");
    REQUIRE(chinese.status == 200);
    CHECK(harness::ProgramResult(chinese).rfind("student\r\n", 0) == 0);
    const auto chineseEntry = tolkoran::CutDictionaryBox(chinese.body);
    REQUIRE(chineseEntry);
    CHECK(chineseEntry->name == "CC-CEDICT Chinese\u2013English, CC BY-SA 4.0");
    CHECK(chineseEntry->entry.find("学生 (學生) [xué sheng]") != std::string::npos);
    // A pair with Apertium: its translation, and the dictionary's entry.
    const harness::Reply apertium = harness::Translate(port, "en|es", "house");
    REQUIRE(apertium.status == 200);
    CHECK(harness::ProgramResult(apertium) == "Casa");
    CHECK(tolkoran::CutDictionaryBox(apertium.body));
    const harness::Reply text2 = harness::Translate(port, "en|es", "The house is big.");
    CHECK_FALSE(tolkoran::CutDictionaryBox(text2.body));

    // Russian to English from Mueller's entries read the other way, an
    // inflected word through its base form.
    for (const char* word : {"дом", "домами"}) {
        const harness::Reply russian = harness::Translate(port, "ru|en", word);
        INFO(russian.body);
        REQUIRE(russian.status == 200);
        CHECK(harness::ProgramResult(russian).rfind("house\r\n", 0) == 0);
        const auto reversed = tolkoran::CutDictionaryBox(russian.body);
        REQUIRE(reversed);
        CHECK(reversed->name.find("Mueller") == 0);
        CHECK(reversed->entry.find("\r\n   дом") != std::string::npos);
    }

    // A document in a pair with only a dictionary: 501 with the reason, not
    // a remote server's.
    {
        const tolkoran::MultipartBody form = tolkoran::DocumentForm(
            "page.html", "<p>The house is big.</p>", {{tolkoran::kKeyLangPair, "en|de"}});
        harness::Connection doc(port);
        doc.Send("POST /translateDoc HTTP/1.1\r\n" + harness::OwnHost(port) +
                 "Content-Type: " + form.contentType +
                 "\r\nContent-Length: " + std::to_string(form.body.size()) + "\r\n\r\n" +
                 form.body);
        const harness::Reply refused = doc.Receive();
        CHECK(refused.status == 501);
        CHECK(refused.body.find("only single words are looked up") != std::string::npos);
        CHECK(refused.body.find("remote server (") == std::string::npos);
    }

    // The pair list says which pairs look up words, and in what.
    harness::Connection c(port);
    c.Send("GET /pairs HTTP/1.1\r\n" + harness::OwnHost(port) + "\r\n");
    const auto pairs = nlohmann::json::parse(c.Receive().body);
    for (const auto& pair : pairs) {
        CAPTURE(pair.dump());
        const std::string code = pair["code"];
        const bool words = code != "en|ko" && code != "ko|en" && code != "zh-CN|zh-TW" &&
                           code != "zh-TW|zh-CN";
        CHECK(pair["words"] == words);
        if (code == "zh|en" || code == "en|zh-CN" || code == "en|zh-TW") {
            CHECK(pair["available"] == true);
            CHECK(pair["engine"] == "dictionary");
            CHECK(pair["dictionary"].get<std::string>().rfind("CC-CEDICT ", 0) == 0);
        }
        if (code == "en|de") {
            CHECK(pair["available"] == true);
            CHECK(pair["engine"] == "dictionary");
            CHECK(pair["documents"] == false);
            CHECK(pair["dictionary"] == "FreeDict English\u2013German");
        }
    }
}

int main(int argc, char** argv) {
    return harness::RunWithService(argc, argv, gService,
                                   {"--dictionaries", "/usr/share/dictd:" TOLKORAN_OWN_DICTIONARIES});
}
