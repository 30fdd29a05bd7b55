// Mode files of the Apertium pairs and the routes built from them.
#include "testsupport.h"

#include "service/routes/modes.h"

using namespace tolkoran::service;
using tolkoran::testing::Join;

TEST_CASE("Mode file parsing") {
    // The "$2" after "-g" leaves no argument behind, while "$1" comes out as "-g". Each stage also
    // gains "-z" right behind its program name, even one without arguments of its own.
    const ModeParse real = ParseModeFile(
        "lt-proc '/usr/share/apertium/apertium-es-pt/es-pt.automorf.bin' | apertium-tagger -g $2 "
        "'/x/es-pt.prob' | apertium-pretransfer | lt-proc $1 '/x/es-pt.autogen.bin'\n");
    CHECK(real.error.empty());
    CHECK_EQ(real.stages.size(), 4u);
    // A failed CHECK_EQ lets the test go on, so the count is tested again before the stages are
    // indexed.
    if (real.stages.size() == 4) {
        CHECK_EQ(Join(real.stages[0], "|"),
                 "lt-proc|-z|/usr/share/apertium/apertium-es-pt/es-pt.automorf.bin");
        CHECK_EQ(Join(real.stages[1], "|"), "apertium-tagger|-z|-g|/x/es-pt.prob");
        CHECK_EQ(Join(real.stages[2], "|"), "apertium-pretransfer|-z");
        CHECK_EQ(Join(real.stages[3], "|"), "lt-proc|-z|-g|/x/es-pt.autogen.bin");
    }
    // Quotes protect "|" and spaces; backslashes and double quotes work too.
    const ModeParse quoted = ParseModeFile("prog 'a | b' \"c d\" e\\ f \"g\\\"h\" '' | next 'x'y");
    CHECK(quoted.error.empty());
    CHECK_EQ(quoted.stages.size(), 2u);
    if (quoted.stages.size() == 2) {
        // The "|" at the end is the join in front of an empty last argument: '' counts as an
        // argument and is kept.
        CHECK_EQ(Join(quoted.stages[0], "|"), "prog|-z|a | b|c d|e f|g\"h|");
        CHECK_EQ(Join(quoted.stages[1], "|"), "next|-z|xy");
    }
    // In order: a quote left open, an empty stage in the middle, an empty file and an empty first
    // stage.
    for (const char* bad : {"prog 'open", "a | | b", "", "| b"}) {
        const ModeParse parse = ParseModeFile(bad);
        CHECK_MESSAGE(!parse.error.empty(), bad);
        CHECK_MESSAGE(parse.stages.empty(), bad);
    }
}

TEST_CASE("Routing") {
    const Router router({"eco-es-fr", "eco-fr-es", "eng-spa", "es-fr", "es-pt", "es-pt_BR", "fr-es",
                         "ita-spa", "pt-es", "spa-eng", "spa-eng_US", "spa-ita"});
    struct Row {
        const char* pair;
        const char* route;
    };
    // An empty route means that none was found. Two modes are chained through Spanish, so "en|pt"
    // gives "eng-spa es-pt". "en|pt_BR" stays without a route although es-pt_BR is installed.
    const Row rows[] = {
        {"en|es", "eng-spa"},
        {"es|en", "spa-eng"},
        {"en|pt", "eng-spa es-pt"},
        {"pt|en", "pt-es spa-eng"},
        {"en|fr", "eng-spa es-fr"},
        {"fr|en", "fr-es spa-eng"},
        {"en|it", "eng-spa spa-ita"},
        {"it|en", "ita-spa spa-eng"},
        {"fr|pt", "fr-es es-pt"},
        {"fr|de", ""},
        {"en|en", ""},
        {"zh-CN|zh-TW", ""},
        {"en", ""},
        {"", ""},
        {"en|pt_BR", ""},
    };
    for (const auto& row : rows)
        CHECK_MESSAGE(Join(router.Route(row.pair)) == std::string(row.route), row.pair);
    // This list is narrower than what Route accepts: "fr|pt" has a route above but is not listed
    // here.
    CHECK_EQ(Join(router.InstalledProgramPairs()),
             "en|fr en|it en|pt en|es fr|en it|en pt|en es|en");
    CHECK(Router({}).InstalledProgramPairs().empty());
}
