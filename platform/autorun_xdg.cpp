// Autorun list of the user's desktop session: the XDG autostart folder.
// The Run key maps to $XDG_CONFIG_HOME/autostart, a value to a desktop entry
// in it named after the value, and the value data to the entry's Exec line.
// The program's own value is named after the application id
// (io.github.tolkoran.Tolkoran.desktop), as desktops match autostart entries
// with applications by that name. An entry under the name of earlier
// versions (tolkoran.desktop) is read while no new one exists; writing the
// value moves it to the new name, keeping its keys, and deleting removes both.
#include "platform/appid.h"
#include "platform/autorun.h"
#include "platform/desktopentry.h"
#include "platform/smallfile.h"
#include "protocol/ascii.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolkoran {

namespace {

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates `path` and its missing parents with owner-only access, as the XDG
// base directory rules ask for.
bool MakeDirectories(const std::string& path) {
    if (IsDirectory(path)) {
        return true;
    }
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash))) {
        return false;
    }
    return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && IsDirectory(path));
}

// $XDG_CONFIG_HOME, or ~/.config when it is unset, empty or not absolute.
std::string ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        return xdg;
    }
    std::string home;
    const char* env = std::getenv("HOME");
    if (env && env[0] == '/') {
        home = env;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        home = pw->pw_dir;
    }
    return home.empty() ? home : home + "/.config";
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return AsciiLower(a) == AsciiLower(b);
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

class XdgAutorunAccessor final : public AutorunAccessor {
public:
    bool OpenKey(const std::string& key) override {
        const std::string folder = Folder(key);
        if (folder.empty() || !MakeDirectories(folder) ||
            access(folder.c_str(), W_OK | X_OK) != 0) {
            return false;
        }
        m_folder = folder;
        return true;
    }

    // A missing folder is an empty list: reading creates nothing.
    bool OpenKeyForReading(const std::string& key) override {
        m_folder = Folder(key);
        m_readOnly = !m_folder.empty();
        return m_readOnly;
    }

    std::string ReadString(const std::string& name) override {
        // A missing or unreadable entry, or text without the entry group,
        // gives no keys.
        const DesktopEntryKeys keys = ExistingKeys(ReadPath(name));
        // Desktops switch an entry off with either key; it then starts nothing.
        const auto hidden = keys.find("Hidden");
        if (hidden != keys.end() && hidden->second == "true") {
            return std::string();
        }
        const auto enabled = keys.find("X-GNOME-Autostart-enabled");
        if (enabled != keys.end() && enabled->second == "false") {
            return std::string();
        }
        const auto exec = keys.find("Exec");
        return exec == keys.end() ? std::string() : exec->second;
    }

    void WriteString(const std::string& name, const std::string& data) override {
        const std::string path = EntryPath(name);
        if (m_readOnly) {
            throw AutorunError("Failed to set data for value \"" + name + "\"");
        }
        const std::string lowerName = AsciiLower(name);
        std::vector<std::pair<std::string, std::string>> entry = {
            {"Type", "Application"},
            {"Name", name},
            {"Exec", data},
            {"Icon", lowerName},
            {"Comment", "Start " + name + " in the background"},
            {"X-GNOME-Autostart-enabled", "true"},
        };
        // Keys the user or the desktop added to an existing entry stay; the
        // ones that would switch it off go, since writing switches it on.
        const auto ownEnd = static_cast<std::ptrdiff_t>(entry.size());
        for (const auto& [key, value] : ExistingKeys(ReadPath(name), false)) {
            const bool ours = std::any_of(entry.begin(), entry.begin() + ownEnd,
                                          [&key = key](const auto& k) { return k.first == key; });
            if (!ours && key != "Hidden") {
                entry.emplace_back(key, value);
            }
        }
        const std::string text = FormatDesktopEntry(entry);
        // Written beside the entry and renamed over it, so a reader never sees
        // half a file and a failed write keeps the old entry.
        std::string temp = m_folder + "/." + lowerName + ".desktop.XXXXXX";
        const int fd = mkstemp(temp.data());
        if (fd < 0) {
            throw AutorunError("Failed to set data for value \"" + name + "\"");
        }
        bool ok = WriteAll(fd, text) && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
        ok = close(fd) == 0 && ok;
        if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
            unlink(temp.c_str());
            throw AutorunError("Failed to set data for value \"" + name + "\"");
        }
        // The entry now lives under the new name only.
        if (const std::string legacy = LegacyPath(name); legacy != path) {
            unlink(legacy.c_str());
        }
    }

    bool DeleteValue(const std::string& name) override {
        const std::string path = EntryPath(name);
        if (m_readOnly) {
            return false;
        }
        const std::string legacy = LegacyPath(name);
        const bool legacyRemoved = legacy != path && unlink(legacy.c_str()) == 0;
        return unlink(path.c_str()) == 0 || legacyRemoved;
    }

    void CloseKey() override {
        m_folder.clear();
        m_readOnly = false;
    }

private:
    // The desktop entry of value `name`: the application id's for the
    // program's own value, else its lower-case name plus ".desktop".
    std::string EntryPath(const std::string& name) const {
        const std::string legacy = LegacyPath(name);
        if (AsciiLower(name) != AsciiLower(kAutorunValueName)) {
            return legacy;
        }
        return m_folder + "/" + kApplicationId + ".desktop";
    }

    // Where earlier versions kept the value: its lower-case name plus ".desktop".
    std::string LegacyPath(const std::string& name) const {
        if (m_folder.empty()) {
            throw AutorunError("The autorun key is not open");
        }
        if (name.empty() || name[0] == '.' ||
            name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
            throw AutorunError("Invalid value name: \"" + name + "\"");
        }
        return m_folder + "/" + AsciiLower(name) + ".desktop";
    }

    // The entry to read: the one under the new name, or while there is none
    // the one earlier versions wrote.
    std::string ReadPath(const std::string& name) const {
        const std::string path = EntryPath(name);
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
            return LegacyPath(name);
        }
        return path;
    }

    // The autostart folder, or empty for another key or no home folder.
    static std::string Folder(const std::string& key) {
        // Registry key names ignore case.
        if (!EqualsIgnoringCase(StripKeySeparators(key), StripKeySeparators(kAutorunKey))) {
            return std::string();
        }
        const std::string configHome = ConfigHome();
        return configHome.empty() ? configHome : configHome + "/autostart";
    }

    // The entry's keys; none for a missing or unreadable entry. One that is
    // not a small regular file is not read: refused, or for a write that
    // replaces it, taken as empty.
    static DesktopEntryKeys ExistingKeys(const std::string& path, bool refuseOdd = true) {
        std::string text;
        switch (ReadSmallFile(path, &text)) {
        case SmallFile::Read:
            return ParseDesktopEntry(text).value_or(DesktopEntryKeys());
        case SmallFile::NotRegular:
        case SmallFile::TooLarge:
            if (refuseOdd) {
                throw AutorunEntryRefused(path);
            }
            return {};
        case SmallFile::Missing:
        case SmallFile::Unreadable:
            break;
        }
        return {};
    }

    std::string m_folder; // empty while closed
    bool m_readOnly = false;
};

} // namespace

std::unique_ptr<AutorunAccessor> CreateAutorunAccessor() {
    return std::make_unique<XdgAutorunAccessor>();
}

std::string AutorunCommand(const std::string& exePath) {
    return BuildExecLine({exePath, "--background"});
}

} // namespace tolkoran
