// The autostart decisions: what the item shows and what is written, over an
// accessor whose every step can be made to fail (the real XDG folder is
// exercised through the window in ui.options).
#include "platform/autostart.h"
#include "testsupport.h"

#include <optional>
#include <vector>

using namespace tolkoran;

namespace {

// An autostart list in memory; each failure is switched on by its field.
struct ListInMemory : AutorunAccessor {
    // ReadString returns an empty string for a missing entry, so cases look at this field to tell
    // missing from empty.
    std::optional<std::string> value; // the stored entry; none: missing
    // Two separate switches, so that a list can be readable and still refuse to open for a write.
    bool opens = true, opensForReading = true;
    bool writeRefused = false, deleteRefused = false;
    bool notText = false, refusedFile = false;
    // Holds accepted writes only, since a refused one throws before it is recorded.
    std::vector<std::string> writes;

    bool OpenKey(const std::string&) override { return opens; }
    bool OpenKeyForReading(const std::string&) override { return opensForReading; }
    std::string ReadString(const std::string& name) override {
        if (refusedFile)
            throw AutorunEntryRefused("/home/u/.config/autostart/x.desktop");
        if (notText)
            throw AutorunError("Invalid registry data type: \"" + name + "\"");
        return value.value_or("");
    }
    void WriteString(const std::string& name, const std::string& data) override {
        if (writeRefused)
            throw AutorunError("Failed to set data for value \"" + name + "\"");
        writes.push_back(data);
        value = data;
    }
    bool DeleteValue(const std::string&) override {
        // A refused delete and a missing entry both give false, as a caller of the interface would
        // see them. Only the state of the list afterwards tells them apart.
        if (deleteRefused || !value)
            return false;
        value.reset();
        return true;
    }
    void CloseKey() override {}
};

const std::string kExe = "/usr/bin/tolkoran";

} // namespace

TEST_CASE("the check at start reads, and writes only for a moved program") {
    const std::string current = AutorunCommand(kExe);
    // Stored for another path than kExe, so it differs from `current` and calls for a refresh.
    const std::string moved = AutorunCommand("/opt/old place/tolkoran");
    struct Row {
        const char* name;
        void (*set)(ListInMemory&, const std::string& stored);
        bool on;
        bool refused;
        std::optional<std::string> after; // the entry left behind
    };
    // Failing to read shows the item as off, even though an entry is stored. Failing to refresh
    // leaves it on with the old command, because the entry was found and still exists.
    const std::vector<Row> rows = {
        {"no list", [](ListInMemory& l, const std::string& s) { l.opensForReading = false; l.value = s; }, false, false, moved},
        {"no entry", [](ListInMemory& l, const std::string&) { l.value.reset(); }, false, false, std::nullopt},
        {"not text", [](ListInMemory& l, const std::string& s) { l.notText = true; l.value = s; }, false, false, moved},
        {"refused file", [](ListInMemory& l, const std::string& s) { l.refusedFile = true; l.value = s; }, false, true, moved},
        {"moved program", [](ListInMemory& l, const std::string& s) { l.value = s; }, true, false, current},
        {"refused refresh", [](ListInMemory& l, const std::string& s) { l.value = s; l.writeRefused = true; }, true, false, moved},
        {"refresh cannot open", [](ListInMemory& l, const std::string& s) { l.value = s; l.opens = false; }, true, false, moved},
    };
    // doctest runs the case again for each subcase, so a row starts with a new list. The row names
    // must differ for doctest to tell the subcases apart.
    for (const Row& row : rows) {
        SUBCASE(row.name) {
            ListInMemory list;
            row.set(list, moved);
            const AutostartFound found = CheckAutostart(list, kExe);
            CHECK(found.on == row.on);
            // The path is filled exactly when the file was refused; the "not text" row fails to
            // read as well but leaves it empty.
            CHECK(found.refusedPath.empty() == !row.refused);
            CHECK(list.value == row.after);
        }
    }
    SUBCASE("an entry already right is not written again") {
        ListInMemory list;
        list.value = current;
        CHECK(CheckAutostart(list, kExe).on);
        // Comparing the value would prove nothing here, since a needless write would store the
        // same text; the record of writes shows it.
        CHECK(list.writes.empty());
    }
}

TEST_CASE("ticking and unticking end showing what is stored") {
    using Outcome = AutostartChange::Outcome;
    const std::string current = AutorunCommand(kExe);
    struct Row {
        const char* name;
        bool wanted;
        void (*set)(ListInMemory&);
        Outcome outcome;
        bool on;
        std::optional<std::string> after;
    };
    // Unticking with nothing there is Done, while a refused delete is NotChanged, although
    // DeleteValue returns false for both. In the last row the entry cannot even be read, yet the
    // item stays on because the entry is still in the list.
    const std::vector<Row> rows = {
        {"tick", true, [](ListInMemory&) {}, Outcome::Done, true, current},
        {"tick, no list", true, [](ListInMemory& l) { l.opens = false; }, Outcome::NotChanged, false, std::nullopt},
        {"tick, write refused", true, [](ListInMemory& l) { l.writeRefused = true; }, Outcome::Failed, false, std::nullopt},
        {"untick", false, [](ListInMemory& l) { l.value = "x"; }, Outcome::Done, false, std::nullopt},
        {"untick, nothing there", false, [](ListInMemory&) {}, Outcome::Done, false, std::nullopt},
        {"untick, no list", false, [](ListInMemory& l) { l.value = "x"; l.opens = false; }, Outcome::NotChanged, true, "x"},
        {"untick, delete refused", false, [](ListInMemory& l) { l.value = "x"; l.deleteRefused = true; }, Outcome::NotChanged, true, "x"},
        {"untick, entry unreadable", false, [](ListInMemory& l) { l.value = "x"; l.deleteRefused = true; l.refusedFile = true; }, Outcome::NotChanged, true, "x"},
    };
    for (const Row& row : rows) {
        SUBCASE(row.name) {
            ListInMemory list;
            row.set(list);
            const AutostartChange change = ChangeAutostart(list, row.wanted, kExe);
            CHECK(change.outcome == row.outcome);
            CHECK(change.on == row.on);
            // Error text comes with Failed and with no other outcome; in these rows that is the
            // refused write alone.
            CHECK(change.error.empty() == (row.outcome != Outcome::Failed));
            // Compares the stored entry itself, so an outcome that claims more or less than what
            // happened to the list is caught.
            CHECK(list.value == row.after);
        }
    }
}
