// The JSON reader behind the APy answers.
#include "testsupport.h"

#include "service/json.h"

using namespace tolkoran::service;
using tolkoran::testing::Join;

// Each body goes to UnescapeJsonString without its quotes and must come out as the UTF-8 bytes in
// expected.
TEST_CASE("JSON strings") {
    struct Row {
        const char* body; // between the quotes
        const char* expected;
    };
    // A surrogate pair joins into one code point: d83d and de00 give 0x10000 + (0x3d << 10) +
    // 0x200 = 0x1F600, four bytes in UTF-8. A half without its partner is no error but becomes
    // U+FFFD, the bytes EF BF BD.
    const Row rows[] = {
        {"plain", "plain"},
        {"", ""},
        {R"(\"\\\/\b\f\n\r\t)", "\"\\/\b\f\n\r\t"},
        {R"(Ol\u00e1 \u00E1)", "Ol\xC3\xA1 \xC3\xA1"},
        {R"(\u0041\u07ff\u0800\uffff)", "A\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {R"(\ud83d\ude00!)", "\xF0\x9F\x98\x80!"}, // a surrogate pair
        {R"(\uDBFF\uDFFF)", "\xF4\x8F\xBF\xBF"},   // the highest one
        {R"(\ud83d)", "\xEF\xBF\xBD"},             // high, text ends
        {R"(\ud83dx)", "\xEF\xBF\xBDx"},           // high, no escape behind
        {R"(\ud83d\u0041)", "\xEF\xBF\xBD"
                            "A"},                                  // high, no low behind
        {R"(\ud83d\ud83d\ude00)", "\xEF\xBF\xBD\xF0\x9F\x98\x80"}, // two highs, then a low
        {R"(\ude00x)", "\xEF\xBF\xBDx"},                           // a low on its own
        {"raw \xC3\xA1 \xF0\x9F\x98\x80", "raw \xC3\xA1 \xF0\x9F\x98\x80"},
    };
    for (const auto& row : rows) {
        std::string out, error;
        CHECK_MESSAGE(UnescapeJsonString(row.body, out, error), (row.body + (" " + error)));
        CHECK_MESSAGE(out == std::string(row.expected), row.body);
    }
    std::string out, error;
    // Kept out of the table because a const char* expected value would end at the NUL and compare
    // as empty.
    CHECK((UnescapeJsonString(R"(\u0000)", out, error) && out == std::string(1, '\0')));

    const char* bad[] = {R"(\x)", "\\",        R"(\u12)",      R"(\u12G4)",
                         "a\"b",  "tab\there", R"(\ud83d\u12)"};
    for (const char* body : bad) {
        std::string result, why;
        CHECK_MESSAGE(!UnescapeJsonString(body, result, why), body);
        CHECK_MESSAGE(why.find("at byte") != std::string::npos, (body + (" " + why)));
    }
}

TEST_CASE("JSON documents") {
    std::string error;
    // The key "a" comes twice, first as the array and then as 0; the lookup below must find the
    // first.
    const auto doc =
        ParseJson(" {\"a\": [1, -2.5e3, true, false, null, \"s\\\"\", {}], \"b\": {\"c\": \"d\"},"
                  " \"a\": 0, \"n\": 0.25E-1 }\r\n",
                  error);
    CHECK_MESSAGE(doc.has_value(), error);
    // CHECK carries on after a failure, so this guard and the size test below keep the later
    // accesses valid.
    if (doc) {
        const JsonValue* a = doc->Member("a");
        CHECK((a && a->type == JsonValue::Type::Array && a->items.size() == 7));
        if (a && a->items.size() == 7) {
            CHECK_EQ(a->items[1].number, -2500.0);
            CHECK((a->items[2].boolean && !a->items[3].boolean));
            CHECK(a->items[4].type == JsonValue::Type::Null);
            CHECK_EQ(a->items[5].string, "s\"");
            CHECK((a->items[6].type == JsonValue::Type::Object && a->items[6].members.empty()));
        }
        const JsonValue* b = doc->Member("b");
        CHECK((b && b->Member("c") && b->Member("c")->string == "d"));
        // The comparison is exact, so 0.25E-1 must parse to the very double the compiler makes of
        // 0.025.
        CHECK_EQ(doc->Member("n")->number, 0.025);
        CHECK(doc->Member("missing") == nullptr);
        CHECK((a && a->Member("x") == nullptr)); // not an object
    }

    // In the last entry the backslash escapes the final quote, so the string never closes.
    const char* bad[] = {
        "",  "{",  "{\"a\" 1}", "{\"a\":1,}", "[1,]", "[1 2]", "01",        "1.",
        "-", "1e", "tru",       "\"open",     "{} x", "{a:1}", "[\"\\q\"]", "\"a\\\"",
    };
    for (const char* text : bad) {
        std::string why;
        CHECK_MESSAGE(!ParseJson(text, why).has_value(), text);
        CHECK_MESSAGE(why.find("at byte") != std::string::npos, (text + (" " + why)));
    }
    // Deep nesting is refused instead of exhausting the stack.
    std::string why;
    CHECK(!ParseJson(std::string(100000, '['), why).has_value());
    // The unclosed brackets would be refused anyway; only this message shows that the depth limit
    // stopped the parser.
    CHECK(why.find("nested too deeply") != std::string::npos);
    // Sixty closed levels must still parse, which keeps the limit from being set too low.
    CHECK(ParseJson(std::string(60, '[') + std::string(60, ']'), why).has_value());
}
