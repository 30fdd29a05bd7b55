// The autorun accessor on the Windows registry. The cases work on a key of
// their own below HKEY_CURRENT_USER; with --scratch-registry (a throwaway
// registry such as a fresh Wine prefix) the machine-wide Run key is written too.
#include "platform/autorun_win.h"
#define DOCTEST_CONFIG_IMPLEMENT
#include "testsupport.h"

#include <cstring>

using namespace tolkoran;

namespace {

// Runs the registry accessor against real keys and checks both what it reports and the raw bytes
// that the registry holds. Cases that need a key build a TestKey, open an accessor on it and read
// the outcome back through the accessor or through Raw, which goes round it. The case for the
// machine-wide key runs only if this flag is set, so main has to read the command line before it
// starts doctest.
bool gScratchRegistry = false;

// A fresh key below HKEY_CURRENT_USER, deleted with its values at the end.
class TestKey {
public:
    TestKey() {
        // The process id keeps test programs running at the same time off each other's keys. Cases
        // in one run share the name, which works because each destructor removes the key before
        // the next case creates it.
        path = "Software\\Tolkoran-autorun-test-" + std::to_string(GetCurrentProcessId());
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &handle, nullptr) != ERROR_SUCCESS) {
            throw std::runtime_error("cannot create the test key");
        }
    }
    ~TestKey() {
        // The handle is closed before the deletion, so the key does not linger as deleted but
        // still open. RegDeleteTreeA also takes subkeys that a case has added.
        RegCloseKey(handle);
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    }

    // An accessor on the test key, opened the way the program opens its key.
    std::unique_ptr<AutorunAccessor> Open() const {
        auto accessor = CreateRegistryAccessor(HKEY_CURRENT_USER);
        if (!accessor->OpenKey("\\" + path + "\\")) {
            throw std::runtime_error("cannot open the test key");
        }
        return accessor;
    }

    // Stores exactly `size` bytes and adds no terminating zero, so a case can plant text that
    // lacks one.
    void Set(const char* name, DWORD type, const void* data, DWORD size) const {
        if (RegSetValueExA(handle, name, 0, type, static_cast<const BYTE*>(data), size) !=
            ERROR_SUCCESS) {
            throw std::runtime_error("cannot set a test value");
        }
    }

    // Relative to HKEY_CURRENT_USER and without outer backslashes, as the registry functions need
    // it; Open adds them for the accessor.
    std::string path;
    HKEY handle = nullptr;
};

// Type and raw bytes of a value as the registry holds them; type 0 when missing.
std::pair<DWORD, std::string> Raw(HKEY key, const char* name) {
    DWORD type = 0;
    char data[512];
    // Goes in as the room in the buffer and comes back as the number of bytes stored, terminating
    // zero included. A value over 512 bytes makes the query fail and so also gives type 0.
    DWORD size = sizeof data;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) !=
        ERROR_SUCCESS) {
        return {0, std::string()};
    }
    return {type, std::string(data, size)};
}

} // namespace

TEST_CASE("AutorunCommand quotes the path and adds --background") {
    CHECK_EQ(AutorunCommand("C:\\Program Files\\Tolkoran\\tolkoran.exe"),
             "\"C:\\Program Files\\Tolkoran\\tolkoran.exe\" --background");
    CHECK_EQ(StripKeySeparators(kAutorunKey), "Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    CHECK_EQ(std::string(kAutorunValueName), "Tolkoran");
}

TEST_CASE("OpenKey opens an existing key, with or without outer backslashes") {
    TestKey key;
    auto accessor = CreateRegistryAccessor(HKEY_CURRENT_USER);
    CHECK(accessor->OpenKey("\\" + key.path + "\\"));
    // Opens again without a CloseKey in between, so an accessor that already holds a key must
    // accept another OpenKey.
    CHECK(accessor->OpenKey(key.path));
    accessor->CloseKey();
    CHECK_THROWS_WITH_AS(accessor->ReadString(kAutorunValueName), "The autorun key is not open",
                         AutorunError);
}

TEST_CASE("OpenKey never creates a key") {
    TestKey key;
    const std::string missing = key.path + "\\missing";
    CHECK(!CreateRegistryAccessor(HKEY_CURRENT_USER)->OpenKey("\\" + missing + "\\"));
    HKEY probe = nullptr;
    // Asks the registry directly, since a false result from OpenKey alone would not show that
    // nothing was created.
    CHECK_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, missing.c_str(), 0, KEY_READ, &probe),
             ERROR_FILE_NOT_FOUND);
}

TEST_CASE("write, read back and delete") {
    TestKey key;
    auto accessor = key.Open();
    // A missing value reads as an empty string and is not an error.
    CHECK_EQ(accessor->ReadString(kAutorunValueName), "");

    const std::string command = AutorunCommand("C:\\Program Files\\Tolkoran\\tolkoran.exe");
    accessor->WriteString(kAutorunValueName, command);
    CHECK_EQ(accessor->ReadString(kAutorunValueName), command);
    // Stored as REG_SZ with its terminating zero.
    const auto raw = Raw(key.handle, kAutorunValueName);
    CHECK_EQ(raw.first, static_cast<DWORD>(REG_SZ));
    CHECK_EQ(raw.second, command + std::string(1, '\0'));

    // Writing an empty string still stores a value. ReadString cannot tell that from a missing
    // one, but the DeleteValue below returns true only because there is something to delete.
    accessor->WriteString(kAutorunValueName, "");
    CHECK_EQ(accessor->ReadString(kAutorunValueName), "");

    CHECK(accessor->DeleteValue(kAutorunValueName));
    CHECK_EQ(Raw(key.handle, kAutorunValueName).first, static_cast<DWORD>(0));
    CHECK_EQ(accessor->ReadString(kAutorunValueName), "");
    CHECK(!accessor->DeleteValue(kAutorunValueName));
}

TEST_CASE("values written by others: text types read as text, others raise") {
    struct Row {
        const char* name;
        DWORD type;
        std::string bytes;
        std::string text; // expected text, unless `error`
        bool error;
    };
    // The explicit length keeps the zero bytes; built from the bare literal, the string would end
    // after its first byte.
    const std::string dword("\x01\x00\x00\x00", 4);
    // The lengths decide whether the terminating zero is stored: "C:\t.exe" has 8 characters, so 9
    // bytes include the zero, while the second row stores just the 8.
    const std::vector<Row> rows = {
        {"REG_SZ", REG_SZ, std::string("C:\\t.exe", 9), "C:\\t.exe", false},
        {"REG_SZ without terminating zero", REG_SZ, "C:\\t.exe", "C:\\t.exe", false},
        {"REG_EXPAND_SZ, not expanded", REG_EXPAND_SZ,
         std::string("%SystemRoot%\\t.exe --background", 32), "%SystemRoot%\\t.exe --background",
         false},
        {"REG_DWORD", REG_DWORD, dword, "", true},
        {"REG_BINARY", REG_BINARY, "abc", "", true},
        {"REG_MULTI_SZ", REG_MULTI_SZ, std::string("a\0b\0\0", 5), "", true},
    };
    TestKey key;
    auto accessor = key.Open();
    for (const Row& row : rows) {
        INFO(row.name);
        // Each row replaces type and data of the same value while the accessor stays open, so
        // ReadString has to fetch them anew on each call.
        key.Set(kAutorunValueName, row.type, row.bytes.data(),
                static_cast<DWORD>(row.bytes.size()));
        if (row.error) {
            CHECK_THROWS_WITH_AS(accessor->ReadString(kAutorunValueName),
                                 "Invalid registry data type: \"Tolkoran\"", AutorunError);
        } else {
            CHECK_EQ(accessor->ReadString(kAutorunValueName), row.text);
        }
    }
}

TEST_CASE("a refused write raises") {
    // The key deleted while the accessor has it open refuses new values.
    TestKey key;
    // A subkey is used so that the test key itself survives for the destructor to delete.
    const std::string sub = key.path + "\\gone";
    HKEY created = nullptr;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &created, nullptr) == ERROR_SUCCESS);
    // Leaves the accessor's handle as the only one open on the subkey when it is deleted.
    RegCloseKey(created);
    auto accessor = CreateRegistryAccessor(HKEY_CURRENT_USER);
    REQUIRE(accessor->OpenKey(sub));
    REQUIRE(RegDeleteKeyA(HKEY_CURRENT_USER, sub.c_str()) == ERROR_SUCCESS);
    CHECK_THROWS_WITH_AS(accessor->WriteString(kAutorunValueName, "x"),
                         "Failed to set data for value \"Tolkoran\"", AutorunError);
}

TEST_CASE("the machine-wide Run key") {
    if (!gScratchRegistry) {
        MESSAGE("skipped: writes to HKEY_LOCAL_MACHINE only with --scratch-registry");
        return;
    }
    auto accessor = CreateAutorunAccessor();
    REQUIRE(accessor->OpenKey(kAutorunKey));
    // Needs a registry in which this value is not set yet, which is why the case is limited to a
    // throwaway one.
    CHECK_EQ(accessor->ReadString(kAutorunValueName), "");
    const std::string command = AutorunCommand("C:\\Program Files\\Tolkoran\\tolkoran.exe");
    accessor->WriteString(kAutorunValueName, command);
    accessor->CloseKey();

    HKEY run = nullptr;
    // Key and value name are spelt out here instead of taken from the constants, so a changed
    // constant makes the case fail.
    REQUIRE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                          0, KEY_READ, &run) == ERROR_SUCCESS);
    const auto raw = Raw(run, "Tolkoran");
    RegCloseKey(run);
    CHECK_EQ(raw.first, static_cast<DWORD>(REG_SZ));
    CHECK_EQ(raw.second, command + std::string(1, '\0'));

    accessor = CreateAutorunAccessor();
    REQUIRE(accessor->OpenKey(kAutorunKey));
    CHECK_EQ(accessor->ReadString(kAutorunValueName), command);
    // Removes the value again, so that another run on the same registry passes the empty check at
    // the start.
    CHECK(accessor->DeleteValue(kAutorunValueName));
    CHECK_EQ(accessor->ReadString(kAutorunValueName), "");
}

int main(int argc, char** argv) {
    // --scratch-registry is this program's own option; the rest go to doctest.
    std::vector<char*> args;
    // Starts at 0 because doctest expects the program name as the first argument, just as main
    // gets it.
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scratch-registry") == 0) {
            gScratchRegistry = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    doctest::Context context(static_cast<int>(args.size()), args.data());
    return context.run();
}
