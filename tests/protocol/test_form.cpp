// The form decoder: fields, escapes and the encoder's round trip.
#include "testsupport.h"

#include "protocol/pairs.h"
#include "protocol/wire.h"

using namespace tolkoran;
using tolkoran::testing::Join;

// Parses form data with ParseForm and reads it back with Get, then runs the encoder against that
// decoder and looks up language pairs. A malformed escape makes Ok() false, puts a message in
// `error` and leaves no fields. Get answers an optional, so an absent field and an empty one stay
// apart.
TEST_CASE("Form decoding") {
    struct Row {
        const char* data;
        const char* langpair; // expected value, or nullptr when absent
        const char* text;
    };
    // A name without `=` is present with an empty value, and the first of two equal names wins.
    // Only the first `=` splits a field, so "text=a=b" gives "a=b".
    const Row rows[] = {
        // exactly what the program sends: raw "|", escaped CR LF
        {"langpair=en|pt&text=Hello%20world%0D%0A", "en|pt", "Hello world\r\n"},
        {"text=a+b%2Bc%25d%26e&langpair=es%7Cen", "es|en", "a b+c%d&e"},
        {"langpair=en|es&text=", "en|es", ""},
        {"langpair=en|es&text", "en|es", ""},
        {"&&langpair=en|es&&text=x&", "en|es", "x"},
        {"langpair=en|es&text=first&text=second", "en|es", "first"},
        {"langpair=en|es&text=caf\xC3\xA9 %C3%A9", "en|es", "caf\xC3\xA9 \xC3\xA9"},
        {"text=a=b", nullptr, "a=b"},
        {"", nullptr, nullptr},
    };
    for (const auto& row : rows) {
        const Form form = ParseForm(row.data);
        CHECK_MESSAGE(form.Ok(), row.data);
        const auto lp = form.Get("langpair");
        const auto text = form.Get("text");
        // Presence is compared first; the guards below then keep a nullptr out of std::string.
        CHECK_MESSAGE(lp.has_value() == (row.langpair != nullptr), row.data);
        CHECK_MESSAGE(text.has_value() == (row.text != nullptr), row.data);
        if (lp && row.langpair)
            CHECK_MESSAGE(*lp == std::string(row.langpair), row.data);
        if (text && row.text)
            CHECK_MESSAGE(*text == std::string(row.text), row.data);
    }
}

TEST_CASE("Form malformed escapes") {
    const char* rows[] = {"text=%", "text=%4", "text=%G0", "text=ok&langpair=en%7", "te%zzxt=1"};
    for (const char* data : rows) {
        const Form form = ParseForm(data);
        CHECK_MESSAGE(!form.Ok(), data);
        CHECK_MESSAGE(form.error.find("percent") != std::string::npos, data);
        // In the fourth row text=ok is complete before the bad escape, yet it must not survive
        // either.
        CHECK_MESSAGE(form.fields.empty(), data);
    }
}

TEST_CASE("Form encoding round trip") {
    const std::string texts[] = {
        "Hello world\r\n",
        "a+b&c=d%e|f",
        "caf\xC3\xA9 \xF0\x9F\x98\x80",
        std::string("\0x", 2),
        "-._~ azAZ09 !*'();:@$,/?#[]",
    };
    for (const auto& text : texts) {
        const std::string encoded = EncodeFormComponent(text);
        // The first of these characters has to be a `%`: "a+b" starts as "a%2B", so both searches
        // give 1. Text that needs no escape gives npos on both sides.
        CHECK_MESSAGE(encoded.find_first_of("&=+ |%") == encoded.find('%'), encoded);
        // The field behind q makes a raw `&` visible: it would end q early.
        const Form form = ParseForm("q=" + encoded + "&x=1");
        CHECK_MESSAGE(form.Get("q").value_or("<none>") == text, encoded);
    }
    CHECK_EQ(EncodeFormComponent("en|es a+b"), "en%7Ces%20a%2Bb");
}

// The `langpair` key comes from the pair list: a position outside it (a
// list with nothing chosen answers -1) gives the default pair, never a read
// past the table.
TEST_CASE("Pair list lookups") {
    using namespace tolkoran;
    CHECK(PairAt(0).code == kLangPairs[0].code);
    CHECK(PairAt(int(kLangPairCount) - 1).code == kLangPairs[kLangPairCount - 1].code);
    for (int outside : {-1, int(kLangPairCount), 1000})
        CHECK(PairAt(outside).code == "en|pt");
    struct Row {
        std::string_view code, source, target;
    };
    // The code is split at the bar, not at a hyphen; without a bar both halves are empty.
    for (const Row& row : {Row{"en|pt", "en", "pt"}, Row{"zh-CN|zh-TW", "zh-CN", "zh-TW"},
                           Row{"en", "", ""}, Row{"|", "", ""}, Row{"", "", ""}}) {
        CAPTURE(row.code);
        CHECK(SourceOf(row.code) == row.source);
        CHECK(TargetOf(row.code) == row.target);
    }
}
