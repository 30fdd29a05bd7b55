// Autorun list of Windows: the machine-wide Run key of the registry.
#include "platform/autorun_win.h"

#include <vector>

namespace tolkoran {

namespace {

// Holds at most one open key below a root handle that it does not close. Opening a key closes the
// one before, and the destructor closes the last; reading, writing and deleting throw AutorunError
// while no key is open.
class RegistryAccessor final : public AutorunAccessor {
public:
    explicit RegistryAccessor(HKEY root) : root_(root) {}
    ~RegistryAccessor() override { CloseKey(); }

    bool OpenKey(const std::string& key) override {
        CloseKey();
        // A leading backslash only says that the path starts at the root key;
        // the registry functions want the path without it.
        const std::string path = StripKeySeparators(key);
        return RegOpenKeyExA(root_, path.c_str(), 0, KEY_ALL_ACCESS, &key_) == ERROR_SUCCESS;
    }

    // Through a key opened with KEY_READ the registry refuses changes, so WriteString throws and
    // DeleteValue returns false.
    bool OpenKeyForReading(const std::string& key) override {
        CloseKey();
        const std::string path = StripKeySeparators(key);
        return RegOpenKeyExA(root_, path.c_str(), 0, KEY_READ, &key_) == ERROR_SUCCESS;
    }

    std::string ReadString(const std::string& name) override {
        CheckOpen();
        // The size is asked for first, then the data. Another process may change or delete the
        // value between the two calls, so the second result and type are checked in full again.
        for (;;) {
            DWORD type = 0;
            DWORD size = 0;
            LONG rc = RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, &size);
            if (rc == ERROR_FILE_NOT_FOUND) {
                return std::string();
            }
            if (rc != ERROR_SUCCESS) {
                throw AutorunError("Failed to get data for value \"" + name + "\"");
            }
            if (type != REG_SZ && type != REG_EXPAND_SZ) {
                throw AutorunError("Invalid registry data type: \"" + name + "\"");
            }
            // One spare byte: stored strings need not end in a terminating zero.
            std::vector<char> data(size + 1, '\0');
            DWORD got = size;
            rc = RegQueryValueExA(key_, name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(data.data()), &got);
            if (rc == ERROR_MORE_DATA) {
                continue; // the value grew in between: ask for its size again
            }
            if (rc == ERROR_FILE_NOT_FOUND) {
                return std::string();
            }
            if (rc != ERROR_SUCCESS) {
                throw AutorunError("Failed to get data for value \"" + name + "\"");
            }
            if (type != REG_SZ && type != REG_EXPAND_SZ) {
                throw AutorunError("Invalid registry data type: \"" + name + "\"");
            }
            std::string text(data.data(), got);
            // The stored size counts any terminating zeros: "abc" stored with one gives 4 bytes,
            // and the loop brings the text back to 3.
            while (!text.empty() && text.back() == '\0') {
                text.pop_back();
            }
            return text;
        }
    }

    void WriteString(const std::string& name, const std::string& data) override {
        CheckOpen();
        // The registry wants the size of a string with its terminating zero, hence one more than
        // the string's length.
        const LONG rc = RegSetValueExA(key_, name.c_str(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(data.c_str()),
                                       static_cast<DWORD>(data.size() + 1));
        if (rc != ERROR_SUCCESS) {
            throw AutorunError("Failed to set data for value \"" + name + "\"");
        }
    }

    // A missing value and a refused delete both give false; ChangeAutostart tells them apart by
    // reading the value again.
    bool DeleteValue(const std::string& name) override {
        CheckOpen();
        return RegDeleteValueA(key_, name.c_str()) == ERROR_SUCCESS;
    }

    void CloseKey() override {
        if (key_) {
            RegCloseKey(key_);
            // Cleared so that a second close does nothing and CheckOpen sees the key as closed.
            key_ = nullptr;
        }
    }

private:
    void CheckOpen() const {
        if (!key_) {
            throw AutorunError("The autorun key is not open");
        }
    }

    HKEY root_;
    HKEY key_ = nullptr;
};

} // namespace

std::unique_ptr<AutorunAccessor> CreateRegistryAccessor(HKEY root) {
    return std::make_unique<RegistryAccessor>(root);
}

std::unique_ptr<AutorunAccessor> CreateAutorunAccessor() {
    return CreateRegistryAccessor(HKEY_LOCAL_MACHINE);
}

// The quotes keep a path with spaces in one piece: C:\Program Files\a.exe becomes "C:\Program
// Files\a.exe" --background.
std::string AutorunCommand(const std::string& exePath) {
    return "\"" + exePath + "\" --background";
}

} // namespace tolkoran
