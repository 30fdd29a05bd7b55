// The list of programs started with the user's desktop session, reached
// through a registry-shaped accessor that lives for one step only.
// Plain C++: strings are in the system's 8-bit encoding.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace tolkoran {

// Key of the autorun list and the name of the program's value in it.
extern const char* const kAutorunKey;       // "\Software\Microsoft\Windows\CurrentVersion\Run\"
extern const char* const kAutorunValueName; // "Tolkoran"

class AutorunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An entry that is not a regular file of at most 64 KiB (a FIFO, a link to
// a device, a huge file): it is not read, and it is left as it is.
class AutorunEntryRefused : public AutorunError {
public:
    explicit AutorunEntryRefused(const std::string& path)
        : AutorunError("The autostart entry \"" + path + "\" is not a regular file of at most 64 KiB"),
          m_path(path) {}
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

class AutorunAccessor {
public:
    virtual ~AutorunAccessor() = default;
    // Opens an existing key with full access, never creating it.
    virtual bool OpenKey(const std::string& key) = 0;
    // Opens the key for reading only; creates nothing, and writes or deletes
    // through it are refused.
    virtual bool OpenKeyForReading(const std::string& key) = 0;
    // The value as text; a missing value, and an entry the desktop has
    // switched off, read empty. A value that is not
    // text raises AutorunError("Invalid registry data type: \"<name>\""); an
    // entry file that is not a small regular file raises AutorunEntryRefused.
    virtual std::string ReadString(const std::string& name) = 0;
    // Raises AutorunError("Failed to set data for value \"<name>\"") when
    // the write is refused.
    virtual void WriteString(const std::string& name, const std::string& data) = 0;
    // False when there was nothing to delete or the delete was refused.
    virtual bool DeleteValue(const std::string& name) = 0;
    virtual void CloseKey() = 0;
};

// The accessor of this platform (machine-wide list on Windows, the XDG
// autostart folder on Linux).
std::unique_ptr<AutorunAccessor> CreateAutorunAccessor();

// The value data that starts `exePath` in background mode.
std::string AutorunCommand(const std::string& exePath);

// `key` without its leading and trailing backslashes (`\A\B\` gives `A\B`).
std::string StripKeySeparators(const std::string& key);

} // namespace tolkoran
