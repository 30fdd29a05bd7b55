// The route table: which engine each of the program's pairs gets, for a
// few sets of engines, and the same through the real local engines.
#include "protocol/pairs.h"
#include "service/local/chinese.h"
#include "service/local/engine.h"
#include "service/routes/routes.h"

#include "testsupport.h"
#include "translatenow.h"
#include <nlohmann/json.hpp>

#include <algorithm>

#include <map>
#include <string>
#include <vector>

using namespace tolkoran::service;
using tolkoran::testing::TranslateNow;

namespace {

// The pairs Debian's Apertium packages give, direct or through Spanish.
const std::vector<std::string> kApertium = {"en|fr", "en|it", "en|pt", "en|es",
                                            "fr|en", "it|en", "pt|en", "es|en"};
// In the configurations below these pairs come from the engine at index 1, after the Apertium
// pairs at index 0.
const std::vector<std::string> kOpencc = {"zh-CN|zh-TW", "zh-TW|zh-CN"};

// Copies the codes out of the program's own pair table, so a remote engine given this list offers
// exactly what the program knows.
std::vector<std::string> AllPairs() {
    std::vector<std::string> codes;
    for (const auto& pair : tolkoran::kLangPairs)
        codes.emplace_back(pair.code);
    return codes;
}

// "engine index" per code, "-" for none, "!" behind an unavailable one.
std::map<std::string, std::string> Table(const std::vector<EngineView>& engines) {
    std::map<std::string, std::string> table;
    // The number is the engine's position in `engines`: a route to engine 2 becomes "2", or "2!"
    // when it is not available. A negative index gives "-" whatever `available` says.
    for (const PairRoute& route : BuildRoutes(engines))
        table[std::string(route.code)] =
            route.engine < 0 ? "-" : std::to_string(route.engine) + (route.available ? "" : "!");
    return table;
}

} // namespace

TEST_CASE("routes for several sets of engines") {
    const std::string down = "The server at http://x cannot be reached.";
    struct Config {
        const char* name;
        std::vector<EngineView> engines;
        // Expected entries; codes not named here are expected to be "-".
        std::map<std::string, std::string> expected;
    };
    // The share of the two local engines, which always stand first in the list: "en|fr" maps to
    // "0" and "zh-CN|zh-TW" to "1". The helpers below start from a copy of it.
    std::map<std::string, std::string> local;
    for (const auto& code : kApertium)
        local[code] = "0";
    for (const auto& code : kOpencc)
        local[code] = "1";

    // emplace leaves an existing key alone, so the local entries win. withRest("2") keeps "en|fr"
    // at "0" and gives "en|de" the value "2".
    auto withRest = [&](const std::string& value) {
        std::map<std::string, std::string> table = local;
        for (const auto& code : AllPairs())
            table.emplace(code, value);
        return table;
    };
    // Like withRest, but for the named codes only; the others stay out of the map and are
    // therefore expected to be "-".
    auto remoteHas = [&](const std::vector<std::string>& codes, const std::string& value) {
        std::map<std::string, std::string> table = local;
        for (const auto& code : codes)
            table.emplace(code, value);
        return table;
    };

    // An EngineView here is its pairs, whether that list is known, and the reason it cannot be
    // used, empty when it can. An unknown list may hold any pair, while a known one with a reason
    // still claims just its own pairs; both kinds give "2!".
    const std::vector<Config> configs = {
        {"local engines only", {{kApertium, true, ""}, {kOpencc, true, ""}}, local},
        {"no modes: OpenCC alone",
         {{{}, true, ""}, {kOpencc, true, ""}},
         {{"zh-CN|zh-TW", "1"}, {"zh-TW|zh-CN", "1"}}},
        {"a remote server with every pair comes behind the local ones",
         {{kApertium, true, ""}, {kOpencc, true, ""}, {AllPairs(), true, ""}},
         withRest("2")},
        {"a remote server not reached yet may have any pair",
         {{kApertium, true, ""}, {kOpencc, true, ""}, {{}, false, down}},
         withRest("2!")},
        {"the first remote server that has a pair takes it",
         {{kApertium, true, ""},
          {kOpencc, true, ""},
          {{"en|de", "de|en"}, true, ""},
          {AllPairs(), true, ""}},
         [&] {
             // Assignment has to follow withRest, since it replaces the "3" already there: engine
             // 2 offers these two pairs and comes before engine 3.
             auto t = withRest("3");
             t["en|de"] = t["de|en"] = "2";
             return t;
         }()},
        {"a server that is down gives way to one that is up",
         {{kApertium, true, ""},
          {kOpencc, true, ""},
          {{"en|de", "en|ru"}, true, down},
          {{"en|ru"}, true, ""}},
         [&] {
             // Both remote engines have "en|ru", and engine 3 gets it because engine 2 is down.
             // Only engine 2 has "en|de", so that pair keeps its unavailable engine as "2!"
             // instead of becoming "-".
             auto t = remoteHas({"en|ru"}, "3");
             t["en|de"] = "2!";
             return t;
         }()},
        {"a local engine that lacks a pair leaves it to the remote",
         {{{}, true, ""}, {kOpencc, true, ""}, {{"en|es", "zh-CN|zh-TW"}, true, ""}},
         {{"en|es", "2"}, {"zh-CN|zh-TW", "1"}, {"zh-TW|zh-CN", "1"}}},
    };
    for (const Config& config : configs) {
        const std::string context = config.name;
        CAPTURE(context);
        const auto table = Table(config.engines);
        // A code missing from the routes would make the map too small, and table.at() below would
        // throw for it.
        CHECK(table.size() == tolkoran::kLangPairCount);
        for (const auto& code : AllPairs()) {
            CAPTURE(code);
            const auto expected = config.expected.find(code);
            CHECK(table.at(code) == (expected == config.expected.end() ? "-" : expected->second));
        }
    }
}

// The first engine is known to have no pairs and the second has no known list, so each route falls
// to the second and must carry its text. With the first engine alone there is nothing to blame,
// and the reason stays empty.
TEST_CASE("an unavailable pair carries its engine's reason") {
    const auto routes =
        BuildRoutes({{{}, true, ""}, {{}, false, "The server at http://x is down."}});
    for (const PairRoute& route : routes) {
        CHECK_FALSE(route.available);
        CHECK(route.reason == "The server at http://x is down.");
    }
    for (const PairRoute& route : BuildRoutes({{{}, true, ""}}))
        CHECK(route.reason.empty());
}

// Needs the Apertium packages and OpenCC data on the machine: eight pairs from the first and two
// from the second make the ten.
TEST_CASE("the real local engines give ten pairs and the JSON list") {
    EngineOptions options;
    WorkerPool workers(4);
    Engine apertium(options, workers);
    ChineseScriptsInBackground chinese({}, nullptr, workers);
    // The dispatcher is given pointers, so the engines are declared before it and outlive it.
    // Their order is also the order of preference.
    Dispatcher dispatcher({&apertium, &chinese});
    // The engines' background jobs end before the engines do.
    struct Join {
        WorkerPool& workers;
        // Locals are destroyed in reverse order, so this runs before the dispatcher and the
        // engines go, also when a REQUIRE ends the test early.
        ~Join() { workers.Join(); }
    } join{workers};
    std::vector<std::string> expected = {"zh-CN|zh-TW", "zh-TW|zh-CN"};
    std::vector<std::string> available = dispatcher.InstalledProgramPairs();
    CHECK(available.size() == 10);
    for (const auto& code : expected)
        CHECK(std::find(available.begin(), available.end(), code) != available.end());
    const auto json = nlohmann::json::parse(dispatcher.RoutesJson());
    // REQUIRE and not CHECK, because the lookups by index below make sense only with one row per
    // pair.
    REQUIRE(json.size() == tolkoran::kLangPairCount);
    // Rows stand in the order of the pair table, so an index from FindLangPair picks the matching
    // row. A negative index would turn into a huge one and at() would throw.
    const auto at = [&](int index) { return json.at(static_cast<std::size_t>(index)); };
    // Whole objects are compared, so an extra or missing member fails too. The parsed form does
    // not keep the order of members, which is why the order is checked on the raw text further
    // down.
    CHECK(at(2) == nlohmann::json{{"code", "zh-CN|zh-TW"},
                                  {"caption", "Chinese (Simplified to Traditional)"},
                                  {"engine", "opencc"},
                                  {"available", true},
                                  {"documents", true},
                                  {"words", false}});
    CHECK(at(tolkoran::FindLangPair("en|pt"))["engine"] == "apertium");
    // A pair without an engine is still listed, with a null engine and its flags false.
    CHECK(at(tolkoran::FindLangPair("en|de")) == nlohmann::json{{"code", "en|de"},
                                                                {"caption", "English to German"},
                                                                {"engine", nullptr},
                                                                {"available", false},
                                                                {"documents", false},
                                                                {"words", false}});
    // The members come in this order, for people reading the list.
    CHECK(dispatcher.RoutesJson().find("\"code\": \"ar|en\",\n  \"caption\"") !=
          std::string::npos);
    // Goes through the dispatcher to a real conversion, so the route and the engine behind it are
    // tested together.
    const Outcome outcome = TranslateNow(dispatcher, "zh-TW|zh-CN", "漢語");
    CHECK(outcome.kind == Outcome::Kind::Ok);
    CHECK(outcome.text == "汉语");
    // No engine has this pair, and the caller still gets an outcome, one that says so.
    CHECK(TranslateNow(dispatcher, "en|de", "Hello").kind == Outcome::Kind::NotInstalled);
}
