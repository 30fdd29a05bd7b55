// The autorun accessor on the XDG autostart folder, against real files in a
// temporary folder that XDG_CONFIG_HOME points at.
#include "hostilepaths.h"
#include "platform/appid.h"
#include "platform/autorun.h"
#include "platform/desktopentry.h"
#include "testsupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tolkoran;

namespace {

// The program's entry is named after the application id; earlier versions
// named it after the value.
const std::string kEntryFile = std::string(kApplicationId) + ".desktop";
// Only the last case puts a file under this name; the cases that list the folder after a write
// expect kEntryFile alone.
const std::string kLegacyFile = "tolkoran.desktop";

// A temporary folder with XDG_CONFIG_HOME pointing at "config" inside it
// (not created yet); removed again with everything in it.
class TempConfig {
public:
    TempConfig() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and
        // `root` can be set only after the call.
        std::string pattern = (fs::temp_directory_path() / "tolkoran-autorun-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        root = pattern;
        configHome = root / "config";
        autostart = configHome / "autostart";
        // Has to happen before an accessor opens the key. The last argument overwrites an
        // inherited value, which keeps the cases away from the real autostart folder of whoever
        // runs them.
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    }
    ~TempConfig() {
        std::error_code ec;
        // A case may have made the folder read-only, which would keep files in it from being
        // removed. The error code versions are used because the folder may not exist and a
        // destructor must not throw.
        fs::permissions(autostart, fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }

    // The accessor with the autostart list open.
    std::unique_ptr<AutorunAccessor> Open() const {
        auto accessor = CreateAutorunAccessor();
        if (!accessor->OpenKey(kAutorunKey)) {
            throw std::runtime_error("cannot open the autorun key");
        }
        return accessor;
    }

    // Writes the text as given, with no escaping, and replaces what the file held before. The
    // folder is created if needed, so no accessor has to be open.
    void WriteEntry(const std::string& text, const std::string& file = kEntryFile) const {
        fs::create_directories(autostart);
        std::ofstream(autostart / file, std::ios::binary) << text;
    }

    // Returns the raw file content, or an empty string if the file cannot be opened.
    std::string EntryText(const std::string& file = kEntryFile) const {
        std::ifstream in(autostart / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Names of the files in the autostart folder, to catch left-over temp files.
    std::vector<std::string> Files() const {
        // Needs an existing folder, as directory_iterator throws without one. The order it lists
        // files in is unspecified, hence the sort before names are compared.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(autostart)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
    // Not created by the constructor, so a case can check whether OpenKey made it.
    fs::path configHome;
    fs::path autostart;
};

} // namespace

TEST_CASE("OpenKey creates the autostart folder and its parents") {
    TempConfig temp;
    auto accessor = CreateAutorunAccessor();
    CHECK(accessor->OpenKey(kAutorunKey));
    CHECK(fs::is_directory(temp.autostart));
    accessor->CloseKey();
    // Once more on the existing folder, and with the key spelt differently.
    CHECK(accessor->OpenKey(kAutorunKey));
    CHECK(accessor->OpenKey("software\\microsoft\\windows\\currentversion\\run"));
}

TEST_CASE("OpenKey falls back to ~/.config") {
    // An empty value and a relative path both count as unset, as the XDG base directory rules
    // demand.
    for (const char* xdg : {"", "relative/config"}) {
        INFO("XDG_CONFIG_HOME=" << xdg);
        TempConfig temp;
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returns.
        const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", temp.root.c_str(), 1);
        // Must come after the TempConfig above, whose constructor sets this variable to its own
        // folder.
        setenv("XDG_CONFIG_HOME", xdg, 1);
        const bool opened = CreateAutorunAccessor()->OpenKey(kAutorunKey);
        setenv("HOME", oldHome.c_str(), 1);
        CHECK(opened);
        CHECK(fs::is_directory(temp.root / ".config" / "autostart"));
    }
}

TEST_CASE("OpenKey refuses other keys and creates nothing") {
    TempConfig temp;
    auto accessor = CreateAutorunAccessor();
    CHECK(!accessor->OpenKey("\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce\\"));
    CHECK(!accessor->OpenKey(""));
    // The key is refused before any folder is made: not even the parent of the autostart folder
    // exists.
    CHECK(!fs::exists(temp.configHome));
    // A failed OpenKey leaves the accessor closed, so reading raises instead of returning an empty
    // string.
    CHECK_THROWS_WITH_AS(accessor->ReadString(kAutorunValueName), "The autorun key is not open",
                         AutorunError);
}

TEST_CASE("OpenKey fails when the folder cannot be created") {
    // A regular file where a parent folder should be stops mkdir, even for root.
    TempConfig temp;
    std::ofstream(temp.root / "file") << "x";
    setenv("XDG_CONFIG_HOME", (temp.root / "file" / "config").c_str(), 1);
    CHECK(!CreateAutorunAccessor()->OpenKey(kAutorunKey));

    std::ofstream(temp.configHome) << "x"; // the config folder itself is a file
    // Points back at the temporary config path, which the first half of the case had replaced.
    setenv("XDG_CONFIG_HOME", temp.configHome.c_str(), 1);
    CHECK(!CreateAutorunAccessor()->OpenKey(kAutorunKey));
}

TEST_CASE("OpenKey fails on a read-only folder") {
    if (geteuid() == 0) {
        MESSAGE("skipped: permission bits do not stop root");
        return;
    }
    TempConfig temp;
    fs::create_directories(temp.autostart);
    // The folder already exists, so there is nothing to create; OpenKey has to notice by itself
    // that it cannot write there.
    fs::permissions(temp.autostart, fs::perms::owner_read | fs::perms::owner_exec);
    CHECK(!CreateAutorunAccessor()->OpenKey(kAutorunKey));
}

TEST_CASE("write, read back, overwrite and delete") {
    TempConfig temp;
    auto accessor = temp.Open();
    CHECK_EQ(accessor->ReadString(kAutorunValueName), "");

    const std::string command = AutorunCommand("/opt/tolkoran/bin/tolkoran");
    // A path without special characters stays unquoted, unlike in the Windows form of the command.
    CHECK_EQ(command, "/opt/tolkoran/bin/tolkoran --background");
    accessor->WriteString(kAutorunValueName, command);
    CHECK_EQ(accessor->ReadString(kAutorunValueName), command);
    CHECK_EQ(temp.Files(), std::vector<std::string>{kEntryFile});

    // Parses the file directly, so the keys are checked without relying on ReadString.
    const auto keys = ParseDesktopEntry(temp.EntryText());
    REQUIRE(keys.has_value());
    CHECK_EQ(keys->at("Type"), "Application");
    CHECK_EQ(keys->at("Name"), "Tolkoran");
    CHECK_EQ(keys->at("Exec"), command);
    CHECK_EQ(keys->at("Icon"), "tolkoran");
    CHECK(!keys->at("Comment").empty());
    CHECK_EQ(keys->at("X-GNOME-Autostart-enabled"), "true");
    // An entry with Hidden=true counts as switched off, so a written one must not carry the key at
    // all.
    CHECK(keys->find("Hidden") == keys->end());
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // group header comes first.
    CHECK_EQ(temp.EntryText().rfind("[Desktop Entry]\n", 0), 0u);

    // A new accessor sees what the last one wrote.
    accessor->CloseKey();
    accessor = temp.Open();
    const std::string other = AutorunCommand("/usr/local/bin/tolkoran");
    accessor->WriteString(kAutorunValueName, other);
    CHECK_EQ(accessor->ReadString(kAutorunValueName), other);
    CHECK_EQ(temp.Files(), std::vector<std::string>{kEntryFile});

    CHECK(accessor->DeleteValue(kAutorunValueName));
    CHECK(!fs::exists(temp.autostart / kEntryFile));
    CHECK_EQ(accessor->ReadString(kAutorunValueName), "");
    // Nothing is left to delete, which is reported as false and not raised.
    CHECK(!accessor->DeleteValue(kAutorunValueName));
}

TEST_CASE("entries that do not start the program read empty") {
    struct Row {
        const char* name;
        std::string text;
        std::string value;
    };
    // The last row shows which escapes ReadString undoes. The file holds four backslashes between
    // a and b; reading the desktop entry string halves them to two, and the quoting of the command
    // line, which would halve them again, is left in place.
    const std::vector<Row> rows = {
        {"Hidden=true", "[Desktop Entry]\nType=Application\nExec=/bin/t\nHidden=true\n", ""},
        {"Hidden=false", "[Desktop Entry]\nExec=/bin/t\nHidden=false\n", "/bin/t"},
        {"empty Exec", "[Desktop Entry]\nType=Application\nExec=\n", ""},
        {"no Exec", "[Desktop Entry]\nType=Application\nName=Tolkoran\n", ""},
        {"no [Desktop Entry] group", "Exec=/bin/t\n", ""},
        {"Exec in another group", "[Desktop Action x]\nExec=/bin/t\n", ""},
        {"empty file", "", ""},
        {"escaped Exec", "[Desktop Entry]\nExec=\"/opt/a\\\\\\\\b\" --background\n",
         "\"/opt/a\\\\b\" --background"},
    };
    TempConfig temp;
    auto accessor = temp.Open();
    for (const Row& row : rows) {
        INFO(row.name);
        // The file changes behind an accessor that stays open, so each ReadString must look at the
        // disk again.
        temp.WriteEntry(row.text);
        CHECK_EQ(accessor->ReadString(kAutorunValueName), row.value);
    }
}

TEST_CASE("an entry that is not a small regular file is refused unread and left as it is") {
    TempConfig temp;
    auto accessor = temp.Open();
    const fs::path entry = temp.autostart / kEntryFile;
    SUBCASE("a FIFO") {
        // Opening a FIFO for reading normally blocks until something opens it for writing, so an
        // accessor that just opened the entry would hang here.
        REQUIRE_EQ(mkfifo(entry.c_str(), 0600), 0);
    }
    SUBCASE("a link to /dev/zero") {
        // Reading this to its end would never finish, since the device supplies zeros without
        // limit.
        fs::create_symlink("/dev/zero", entry);
    }
    SUBCASE("over 64 KiB") {
        // The 65536 filler characters alone make 64 KiB, and the 28 bytes before them push the
        // file over it. The entry is otherwise valid, so its size is the only reason to refuse it.
        temp.WriteEntry("[Desktop Entry]\nExec=/bin/t\n" + std::string(64 * 1024, '#'));
    }
    // Looks at the entry itself and does not follow a link, so the later comparison would notice a
    // link replaced by a file.
    const fs::file_type before = fs::symlink_status(entry).type();
    CHECK_THROWS_AS((void)accessor->ReadString(kAutorunValueName), AutorunEntryRefused);
    CHECK_EQ(fs::symlink_status(entry).type(), before);
    // Switching the entry on replaces it with a real one; the link's target
    // is untouched.
    accessor->WriteString(kAutorunValueName, "/bin/t --background");
    CHECK_EQ(accessor->ReadString(kAutorunValueName), "/bin/t --background");
    CHECK(fs::is_character_file("/dev/zero"));
}

TEST_CASE("hostile executable paths come back unchanged") {
    TempConfig temp;
    auto accessor = temp.Open();
    for (const std::string& path : HostilePaths()) {
        INFO(tolkoran::testing::Printable(path));
        const std::string command = AutorunCommand(path);
        accessor->WriteString(kAutorunValueName, command);
        CHECK_EQ(accessor->ReadString(kAutorunValueName), command);
        // Checks the quoting and not just the storage: the line must split into exactly two
        // arguments. For "/opt/my apps/tolkoran" these are that path, space included, and
        // "--background"; for the path "--background" the same word comes out twice.
        const auto args = SplitExecLine(accessor->ReadString(kAutorunValueName));
        REQUIRE(args.has_value());
        CHECK_EQ(*args, (std::vector<std::string>{path, "--background"}));
    }
}

TEST_CASE("a refused write raises and leaves no temp file") {
    // A folder in place of the entry makes the final rename fail, even for root.
    TempConfig temp;
    auto accessor = temp.Open();
    // The folder is given content so that it can be neither replaced by a rename nor removed as an
    // empty folder.
    fs::create_directories(temp.autostart / kEntryFile / "inside");
    CHECK_THROWS_WITH_AS(accessor->WriteString(kAutorunValueName, AutorunCommand("/bin/t")),
                         "Failed to set data for value \"Tolkoran\"", AutorunError);
    // Only the blocking folder is listed, so the temp file was cleaned up after the failed rename.
    CHECK_EQ(temp.Files(), std::vector<std::string>{kEntryFile});
    // A folder is no entry to read.
    CHECK_THROWS_AS((void)accessor->ReadString(kAutorunValueName), AutorunEntryRefused);
    CHECK(!accessor->DeleteValue(kAutorunValueName));

    // The folder gone after opening: the temp file cannot be created.
    fs::remove_all(temp.autostart);
    CHECK_THROWS_WITH_AS(accessor->WriteString(kAutorunValueName, AutorunCommand("/bin/t")),
                         "Failed to set data for value \"Tolkoran\"", AutorunError);
}

TEST_CASE("value names that would leave the folder are refused") {
    TempConfig temp;
    auto accessor = temp.Open();
    // An empty name, a step up, a subfolder and a leading dot: each must be refused by WriteString
    // before it touches the disk.
    for (const std::string name : {"", "../evil", "a/b", ".hidden"}) {
        INFO(name);
        CHECK_THROWS_WITH_AS(accessor->WriteString(name, "/bin/t"),
                             std::string("Invalid value name: \"" + name + "\"").c_str(),
                             AutorunError);
    }
    CHECK_EQ(temp.Files(), std::vector<std::string>{});
}

TEST_CASE("an entry under the earlier name is read, moved on a write and removed on a delete") {
    TempConfig temp;
    // The X-Own key stands for one that somebody else added; it shows later whether a write keeps
    // what it does not know.
    const std::string legacy = "[Desktop Entry]\nType=Application\nName=Tolkoran\n"
                               "Exec=/opt/old/tolkoran --background\nX-Own=kept\n";
    SUBCASE("read while no new entry exists, also for reading only") {
        temp.WriteEntry(legacy, kLegacyFile);
        auto reader = CreateAutorunAccessor();
        REQUIRE(reader->OpenKeyForReading(kAutorunKey));
        CHECK(reader->ReadString(kAutorunValueName) == "/opt/old/tolkoran --background");
        CHECK(temp.Files() == std::vector<std::string>{kLegacyFile}); // reading moves nothing
    }
    SUBCASE("a new entry wins over the earlier one") {
        temp.WriteEntry(legacy, kLegacyFile);
        // The two entries carry different commands, so the value read tells which file was used.
        temp.WriteEntry("[Desktop Entry]\nExec=/usr/bin/tolkoran --background\n");
        CHECK(temp.Open()->ReadString(kAutorunValueName) == "/usr/bin/tolkoran --background");
    }
    SUBCASE("a write moves it to the new name with the keys others added") {
        temp.WriteEntry(legacy, kLegacyFile);
        temp.Open()->WriteString(kAutorunValueName, "/usr/bin/tolkoran --background");
        // The old file must be gone after the write, or the program would be started from two
        // entries.
        CHECK(temp.Files() == std::vector<std::string>{kEntryFile});
        const auto keys = ParseDesktopEntry(temp.EntryText());
        REQUIRE(keys);
        CHECK(keys->at("Exec") == "/usr/bin/tolkoran --background");
        CHECK(keys->at("X-Own") == "kept");
    }
    SUBCASE("a delete removes both") {
        temp.WriteEntry(legacy, kLegacyFile);
        // Without a file name this goes to the new name, so both entries exist before the delete.
        temp.WriteEntry(legacy);
        CHECK(temp.Open()->DeleteValue(kAutorunValueName));
        CHECK(temp.Files().empty());
        // False here shows that the single call above removed both entries; otherwise the earlier
        // one would turn up again.
        CHECK(!temp.Open()->DeleteValue(kAutorunValueName));
    }
    SUBCASE("a delete of the earlier entry alone counts") {
        temp.WriteEntry(legacy, kLegacyFile);
        CHECK(temp.Open()->DeleteValue(kAutorunValueName));
        CHECK(temp.Files().empty());
    }
}
