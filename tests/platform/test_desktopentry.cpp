// Quoting of Exec lines and reading of desktop entries.
#include "hostilepaths.h"
#include "platform/desktopentry.h"
#include "testsupport.h"

using namespace tolkoran;

namespace {

// Tables of inputs and expected results are run through the quoting, splitting, escaping,
// formatting and parsing functions. A command passes two layers on its way to the file: the
// quoting of the Exec key, then the string escaping of the file. Reading undoes them in reverse
// order, the file's escapes first and the quotes after. Some cases test one layer alone, others
// the two together. Pair holds a row whose input and expected output are both plain strings.
struct Pair {
    const char* name;
    std::string in;
    std::string out;
};

} // namespace

TEST_CASE("QuoteExecArgument follows the Exec quoting rules") {
    // Two effects are kept apart here. A double quote, dollar, backslash or backtick forces quotes
    // and gets a backslash, while a space, single quote, newline or semicolon only forces the
    // quotes. A percent sign is doubled but needs no quotes, so /opt/50% becomes /opt/50%%. The
    // empty argument must become a pair of quotes, or it would vanish when the line is split.
    const std::vector<Pair> rows = {
        {"plain path", "/usr/bin/tolkoran", "/usr/bin/tolkoran"},
        {"option", "--background", "--background"},
        {"empty", "", "\"\""},
        {"space", "/opt/my app/t", "\"/opt/my app/t\""},
        {"double quote", "/opt/a\"b", "\"/opt/a\\\"b\""},
        {"dollar", "/opt/$x", "\"/opt/\\$x\""},
        {"backslash", "/opt/a\\b", "\"/opt/a\\\\b\""},
        {"backtick", "/opt/a`b", "\"/opt/a\\`b\""},
        {"single quote", "/opt/it's", "\"/opt/it's\""},
        {"percent alone", "/opt/50%", "/opt/50%%"},
        {"percent quoted", "/opt/50% off", "\"/opt/50%% off\""},
        {"newline", "/opt/a\nb", "\"/opt/a\nb\""},
        {"other reserved", "/opt/a;b", "\"/opt/a;b\""},
        {"utf-8 bytes", "/opt/\xc3\xbc", "/opt/\xc3\xbc"},
        {"equals and dash", "-a=b", "-a=b"},
    };
    for (const Pair& row : rows) {
        INFO(row.name);
        CHECK_EQ(QuoteExecArgument(row.in), row.out);
    }
}

// With /opt/a\b the quoting doubles the backslash and the file doubles both again, giving four.
// The dollar gets one backslash from the quoting, which the file turns into two. The leading space
// stays a space, because the opening quote stands before it in the value.
TEST_CASE("Exec line and file line of a command") {
    // What lands in the file: the quoting of the Exec key plus the string
    // escaping of the file, so a backslash in the path is written four times.
    const std::vector<Pair> rows = {
        {"space", "/opt/my app/t", "Exec=\"/opt/my app/t\" --background"},
        {"backslash", "/opt/a\\b", "Exec=\"/opt/a\\\\\\\\b\" --background"},
        {"newline", "/opt/a\nb", "Exec=\"/opt/a\\nb\" --background"},
        {"dollar", "/opt/$x", "Exec=\"/opt/\\\\$x\" --background"},
        {"leading space", " /t", "Exec=\" /t\" --background"},
    };
    for (const Pair& row : rows) {
        INFO(row.name);
        const std::string file =
            FormatDesktopEntry({{"Exec", BuildExecLine({row.in, "--background"})}});
        CHECK_EQ(file, "[Desktop Entry]\n" + row.out + "\n");
    }
}

TEST_CASE("hostile paths survive the Exec line and the file") {
    for (const std::string& path : HostilePaths()) {
        INFO(tolkoran::testing::Printable(path));
        const std::string exec = BuildExecLine({path, "--background"});
        const auto args = SplitExecLine(exec);
        // Stops here on a line that does not split, since the next check dereferences the
        // optional.
        REQUIRE(args.has_value());
        CHECK_EQ(*args, (std::vector<std::string>{path, "--background"}));

        // Exec is given last so that the newline ending its line is also the last byte of the
        // file. A raw newline from a path would be found earlier by the check below.
        const std::string file = FormatDesktopEntry({{"Name", "Tolkoran"}, {"Exec", exec}});
        // The value stays on its line.
        CHECK_EQ(file.find('\n', file.find("Exec=")), file.size() - 1);
        const auto keys = ParseDesktopEntry(file);
        REQUIRE(keys.has_value());
        // Parsing undoes the file's escaping but leaves the Exec quoting in place, so the value
        // equals the built line and not the bare path.
        CHECK_EQ(keys->at("Exec"), exec);
        CHECK_EQ(keys->at("Name"), "Tolkoran");
    }
}

TEST_CASE("SplitExecLine reads lines written by others") {
    struct Row {
        const char* name;
        std::string exec;
        std::vector<std::string> args;
    };
    // Quotes may open in the middle of an argument: a"b c"d is the one argument ab cd. Inside
    // quotes a backslash before a plain character stays, as in a\xb, while outside them it makes a
    // following space part of the argument. An empty line gives an empty list, which is a result
    // and not a failure.
    const std::vector<Row> rows = {
        {"field code kept", "tolkoran %U", {"tolkoran", "%U"}},
        {"runs of blanks", "  a \t b   c ", {"a", "b", "c"}},
        {"empty argument", "a \"\" b", {"a", "", "b"}},
        {"quotes inside an argument", "a\"b c\"d", {"ab cd"}},
        {"backslash before a plain char in quotes", "\"a\\xb\"", {"a\\xb"}},
        {"escaped space outside quotes", "a\\ b", {"a b"}},
        {"percent in quotes", "\"50%% off\"", {"50% off"}},
        {"nothing", "", {}},
    };
    for (const Row& row : rows) {
        INFO(row.name);
        const auto args = SplitExecLine(row.exec);
        REQUIRE(args.has_value());
        CHECK_EQ(*args, row.args);
    }
    // In the second line the backslash escapes the last quote, so the quoted part stays open just
    // as in the first. The third ends in a backslash with nothing left to escape.
    for (const char* bad : {"\"unterminated", "a \"b\\\"", "trailing\\"}) {
        INFO(bad);
        CHECK(!SplitExecLine(bad).has_value());
    }
}

TEST_CASE("desktop value escaping") {
    // Spaces are escaped only at the two ends of a value, where a reader would trim them; inner
    // ones stay. Text that already looks like an escape has its backslash doubled, so that \s
    // comes back as two characters and not as a space.
    const std::vector<Pair> rows = {
        {"backslash", "a\\b", "a\\\\b"}, {"controls", "\n\t\r", "\\n\\t\\r"},
        {"inner space", "a b", "a b"},   {"outer spaces", "  a b ", "\\s\\sa b\\s"},
        {"only spaces", "  ", "\\s\\s"}, {"literal escape text", "\\s\\n", "\\\\s\\\\n"},
    };
    for (const Pair& row : rows) {
        INFO(row.name);
        CHECK_EQ(EscapeDesktopValue(row.in), row.out);
        CHECK_EQ(UnescapeDesktopValue(row.out), row.in);
    }
    // Escapes of other value types (lists) are left alone; a lone backslash stays.
    CHECK_EQ(UnescapeDesktopValue("a\\;b\\"), "a\\;b\\");
}

TEST_CASE("ParseDesktopEntry finds the [Desktop Entry] keys") {
    struct Row {
        const char* name;
        std::string text;
        std::optional<DesktopEntryKeys> keys;
    };
    // nullopt means that the group is missing, an empty map that it is there without keys. The
    // first = ends the key, so Exec=a=b has the value a=b. The last row needs trimming to come
    // before unescaping, or the space written as \s would be lost.
    const std::vector<Row> rows = {
        {"no group", "Exec=a\n", std::nullopt},
        {"empty file", "", std::nullopt},
        {"other group only", "[Desktop Action new]\nExec=a\n", std::nullopt},
        {"empty group", "[Desktop Entry]\n", DesktopEntryKeys{}},
        {"comments, blanks, spaces around =",
         "# comment\n\n[Desktop Entry]\n# Exec=no\n  Name = Tolkoran\nExec=\ta b\n",
         DesktopEntryKeys{{"Name", "Tolkoran"}, {"Exec", "a b"}}},
        {"CRLF line ends, no final newline", "[Desktop Entry]\r\nType=Application\r\nExec=x",
         DesktopEntryKeys{{"Type", "Application"}, {"Exec", "x"}}},
        {"keys of other groups ignored",
         "Exec=before\n[Desktop Entry]\nExec=a\n[Desktop Action x]\nExec=b\nHidden=true\n",
         DesktopEntryKeys{{"Exec", "a"}}},
        {"localised keys apart", "[Desktop Entry]\nName=T\nName[de]=D\n",
         DesktopEntryKeys{{"Name", "T"}, {"Name[de]", "D"}}},
        {"later key wins", "[Desktop Entry]\nExec=a\nExec=b\n", DesktopEntryKeys{{"Exec", "b"}}},
        {"line without =", "[Desktop Entry]\ngarbage\nExec=a=b\n",
         DesktopEntryKeys{{"Exec", "a=b"}}},
        {"escaped value", "[Desktop Entry]\nExec=\\s\"a\\\\\\\\b\"\n",
         DesktopEntryKeys{{"Exec", " \"a\\\\b\""}}},
    };
    for (const Row& row : rows) {
        INFO(row.name);
        const auto keys = ParseDesktopEntry(row.text);
        CHECK_EQ(keys.has_value(), row.keys.has_value());
        // Both optionals must hold a map before they are dereferenced; a mismatch has been
        // reported by the check above.
        if (keys && row.keys) {
            CHECK(*keys == *row.keys);
        }
    }
}
