// Autorun list of the user's desktop session: the XDG autostart folder.
// The Run key maps to $XDG_CONFIG_HOME/autostart, a value to a desktop entry
// in it named after the value, and the value data to the entry's Exec line.
#include "platform/autorun.h"
#include "platform/desktopentry.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sstream>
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

std::string LowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return LowerCase(a) == LowerCase(b);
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
        CloseKey();
        // Registry key names ignore case.
        if (!EqualsIgnoringCase(StripKeySeparators(key), StripKeySeparators(kAutorunKey))) {
            return false;
        }
        const std::string configHome = ConfigHome();
        if (configHome.empty()) {
            return false;
        }
        const std::string folder = configHome + "/autostart";
        if (!MakeDirectories(folder) || access(folder.c_str(), W_OK | X_OK) != 0) {
            return false;
        }
        folder_ = folder;
        return true;
    }

    std::string ReadString(const std::string& name) override {
        std::ifstream in(EntryPath(name), std::ios::binary);
        std::ostringstream text;
        if (!(in && text << in.rdbuf())) {
            return std::string(); // missing or unreadable entry
        }
        const std::optional<DesktopEntryKeys> keys = ParseDesktopEntry(text.str());
        if (!keys) {
            return std::string();
        }
        const auto hidden = keys->find("Hidden");
        if (hidden != keys->end() && hidden->second == "true") {
            return std::string();
        }
        const auto exec = keys->find("Exec");
        return exec == keys->end() ? std::string() : exec->second;
    }

    void WriteString(const std::string& name, const std::string& data) override {
        const std::string path = EntryPath(name);
        const std::string lowerName = LowerCase(name);
        const std::string text = FormatDesktopEntry({
            {"Type", "Application"},
            {"Name", name},
            {"Exec", data},
            {"Icon", lowerName},
            {"Comment", "Start " + name + " in the background"},
            {"X-GNOME-Autostart-enabled", "true"},
        });
        // Written beside the entry and renamed over it, so a reader never sees
        // half a file and a failed write keeps the old entry.
        std::string temp = folder_ + "/." + lowerName + ".desktop.XXXXXX";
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
    }

    bool DeleteValue(const std::string& name) override {
        return unlink(EntryPath(name).c_str()) == 0;
    }

    void CloseKey() override { folder_.clear(); }

private:
    // The desktop entry of value `name`: its lower-case name plus ".desktop".
    std::string EntryPath(const std::string& name) const {
        if (folder_.empty()) {
            throw AutorunError("The autorun key is not open");
        }
        if (name.empty() || name[0] == '.' ||
            name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
            throw AutorunError("Invalid value name: \"" + name + "\"");
        }
        return folder_ + "/" + LowerCase(name) + ".desktop";
    }

    std::string folder_; // empty while closed
};

} // namespace

std::unique_ptr<AutorunAccessor> CreateAutorunAccessor() {
    return std::make_unique<XdgAutorunAccessor>();
}

std::string AutorunCommand(const std::string& exePath) {
    return BuildExecLine({exePath, "--background"});
}

} // namespace tolkoran
