// Chinese script conversion with the real OpenCC configurations.
#include "service/local/chinese.h"

#include "testsupport.h"
#include "translatenow.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

using tolkoran::service::ChineseScripts;
using tolkoran::service::ChineseScriptsInBackground;
using tolkoran::service::Outcome;
using tolkoran::service::WorkerPool;
using tolkoran::testing::TranslateNow;

TEST_CASE("Chinese scripts both ways, with breaks and reserved characters intact") {
    ChineseScripts chinese;
    // A configuration that failed to load would fail the rows below for the wrong reason, so the
    // test stops here instead.
    REQUIRE(chinese.LoadErrors().empty());
    struct Row {
        const char* pair;
        const char* text;
        const char* expected;
    };
    // The row without Chinese and the empty one must come back Ok and unchanged, not as errors.
    const Row rows[] = {
        {"zh-CN|zh-TW", "汉语", "漢語"},
        {"zh-CN|zh-TW", "软件", "軟體"}, // Taiwan's phrase, not only its characters
        {"zh-TW|zh-CN", "漢語", "汉语"},
        {"zh-TW|zh-CN", "軟體", "软件"},
        {"zh-CN|zh-TW", "汉语\r\n\r\n软件\n", "漢語\r\n\r\n軟體\n"},
        {"zh-CN|zh-TW", "  汉语 & <b>\"软件\"</b> 'x' | + % # @ * \\", "  漢語 & <b>\"軟體\"</b> 'x' | + % # @ * \\"},
        {"zh-CN|zh-TW", "Hello, world.", "Hello, world."},
        {"zh-CN|zh-TW", "", ""},
    };
    for (const Row& row : rows) {
        const std::string context = row.text;
        CAPTURE(context);
        const Outcome outcome = chinese.Convert(row.pair, row.text);
        CHECK(outcome.kind == Outcome::Kind::Ok);
        CHECK(outcome.text == row.expected);
    }
    CHECK(chinese.Convert("en|es", "Hello").kind == Outcome::Kind::NotInstalled);
    // Vectors compare in order, so zh-CN|zh-TW must be listed first.
    CHECK(chinese.InstalledProgramPairs() == std::vector<std::string>{"zh-CN|zh-TW", "zh-TW|zh-CN"});
}

TEST_CASE("a document's stream is converted run by run, its blanks and escapes kept") {
    ChineseScripts chinese;
    REQUIRE(chinese.LoadErrors().empty());
    // Runs between blanks, an escaped bracket and a blank holding Chinese
    // markup that must not change.
    const std::string stream = "[0]汉语 \\[软件\\][<b 软件=\"1\">]软件.[][1]";
    // 软件 stands in the stream three times: the two in runs become 軟體, the one inside the blank's
    // tag stays. The null argument passes no cancellation.
    const Outcome converted = chinese.ConvertStream("zh-CN|zh-TW", stream, nullptr);
    CHECK(converted.kind == Outcome::Kind::Ok);
    CHECK(converted.text == "[0]漢語 \\[軟體\\][<b 软件=\"1\">]軟體.[][1]");
    CHECK(chinese.ConvertStream("en|es", "Hello[0]", nullptr).kind == Outcome::Kind::NotInstalled);
    // Once nobody waits for it, no further run is converted.
    const auto cancel = std::make_shared<tolkoran::service::Cancellation>();
    // Cancelled before the call, so the outcome does not depend on timing.
    cancel->Cancel();
    const Outcome cancelled = chinese.ConvertStream("zh-CN|zh-TW", stream, cancel);
    CHECK(cancelled.kind == Outcome::Kind::Failed);
    // Failed alone would also fit another failure; the text tells a cancellation apart.
    CHECK(cancelled.text == tolkoran::service::CancelledOutcome().text);
}

TEST_CASE("one converter serves threads at once") {
    ChineseScripts chinese;
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "汉语软件\r\n";
    std::string expected;
    for (int i = 0; i < 200; ++i)
        expected += "漢語軟體\r\n";
    std::vector<std::thread> threads;
    threads.reserve(4);
    // Sized before the threads start, with one int for each, so they count without a lock and
    // nothing is reallocated under them.
    std::vector<int> right(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // A match adds 1 and a mismatch 0, so a thread whose conversions all came out right
            // ends at 50.
            for (int i = 0; i < 50; ++i)
                right[t] += chinese.Convert("zh-CN|zh-TW", text).text == expected;
        });
    // The threads hold references to the locals above and write to right, so they must end before
    // the counts are read. Destroying a joinable std::thread would also end the program.
    for (auto& thread : threads)
        thread.join();
    for (int count : right)
        CHECK(count == 50);
}

TEST_CASE("a configuration that cannot be loaded leaves its pair out") {
    ChineseScripts chinese("/nonexistent-opencc-folder");
    CHECK(chinese.InstalledProgramPairs().empty());
    CHECK(chinese.LoadErrors().size() == 2);
    // The first error names the file for zh-CN|zh-TW, so the errors come in the order of the
    // pairs.
    CHECK(chinese.LoadErrors().front().find("s2twp.json") != std::string::npos);
    CHECK(chinese.Convert("zh-CN|zh-TW", "汉语").kind == Outcome::Kind::NotInstalled);
}

TEST_CASE("loaded in the background: the pairs whose files are there, a request waits for the load") {
    struct Row {
        const char* dataDir;
        std::vector<std::string> pairs;
        Outcome::Kind kind;
        std::size_t errors;
    };
    const std::vector<std::string> both = {"zh-CN|zh-TW", "zh-TW|zh-CN"};
    for (const Row& row : {Row{"", both, Outcome::Kind::Ok, 0},
                           Row{"/nonexistent-opencc-folder", {}, Outcome::Kind::NotInstalled, 2}}) {
        CAPTURE(row.dataDir);
        CHECK(ChineseScripts::PairsWithConfigs(row.dataDir) == row.pairs);
        // Neither row expects 99, so a callback that has not run shows up as a wrong count.
        std::size_t reported = 99;
        // Declared before the converter and so destroyed after it: the converter is given a
        // reference to the pool, and its callback writes to reported.
        WorkerPool workers(2);
        ChineseScriptsInBackground chinese(
            row.dataDir, [&](const std::vector<std::string>& errors) { reported = errors.size(); },
            workers);
        // Asked right after construction, when the load may still be running; NotInstalled in the
        // first row would mean that the request had not waited for it.
        const Outcome outcome = TranslateNow(chinese, "zh-CN|zh-TW", "软件");
        CHECK(outcome.kind == row.kind);
        if (row.kind == Outcome::Kind::Ok)
            CHECK_EQ(outcome.text, "軟體");
        // The same count is expected in both rows, so a load that ends in errors moves the
        // generation on too.
        CHECK_EQ(chinese.Generation(), 1u); // loaded: the route table is read again
        CHECK(chinese.InstalledProgramPairs() == row.pairs);
        CHECK_EQ(reported, row.errors);
    }
}
