// Words in every pair that has a Debian dictionary: the dictionary engine
// with the real FreeDict and Mueller dictionaries and Hunspell's stemmer,
// then the real service answering words and refusing sentences.
#define DOCTEST_CONFIG_IMPLEMENT
#include "harness.h"

#include "protocol/pairs.h"
#include "protocol/wire.h"
#include "service/dict/engine.h"

#include <nlohmann/json.hpp>

#include <string>

using tolkoran::service::WorkerPool;
using tolkoran::service::dict::Dictionaries;

TEST_CASE("A word and an inflected form per pair, from Debian's dictionaries") {
    WorkerPool workers(2);
    std::vector<std::string> log;
    Dictionaries dictionaries({}, workers,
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
    CHECK(harness::Translate(port, "en|de", "qqqxv").status == 422);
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

    // The pair list says which pairs look up words, and in what.
    harness::Connection c(port);
    c.Send("GET /pairs HTTP/1.1\r\n" + harness::OwnHost(port) + "\r\n");
    const auto pairs = nlohmann::json::parse(c.Receive().body);
    for (const auto& pair : pairs) {
        CAPTURE(pair.dump());
        const std::string code = pair["code"];
        const bool words =
            code != "en|ko" && code != "ko|en" && code.find("zh") == std::string::npos;
        CHECK(pair["words"] == words);
        if (code == "en|de") {
            CHECK(pair["available"] == true);
            CHECK(pair["engine"] == "dictionary");
            CHECK(pair["documents"] == false);
            CHECK(pair["dictionary"] == "FreeDict English\u2013German");
        }
    }
}

int main(int argc, char** argv) {
    return harness::RunWithService(argc, argv, gService, {"--dictionaries", "/usr/share/dictd"});
}
