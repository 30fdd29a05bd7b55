// service.conf while the service runs: read again when it changes (or on
// SIGHUP), its servers handed to the dispatcher as a new engine set. A file
// that cannot be used leaves the servers as they were, and says why.
#pragma once

#include "service/runtime/config.h"
#include "service/routes/routes.h"

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tolkoran::service {

// What tells one state of the file from the next: a file replaced by rename
// has another inode, one edited in place another modification time or
// size, and a change of its permissions another change time.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;
    long long modified = 0; // nanoseconds
    long long changed = 0;  // nanoseconds
    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
FileStamp StampOf(const std::string& path);

// Used from one thread (the event loop's), which the ticker and the
// signals run on.
class ConfigReloader {
public:
    // Makes the engine of a remote server.
    using MakeRemote = std::function<std::shared_ptr<Translator>(const RemoteSpec&)>;
    // Takes one line for the service's log.
    using Log = std::function<void(const std::string&)>;

    // The dispatcher's engines are `front` (the local ones), the servers of
    // `fixed` (the command line's) and of the file, then `back` (the
    // dictionaries).
    ConfigReloader(std::string path, Dispatcher& dispatcher, std::vector<Translator*> front,
                   const std::vector<RemoteSpec>& fixed, std::vector<Translator*> back,
                   MakeRemote makeRemote, Log log);

    // Reads the file now and hands the dispatcher the engines it names; each
    // of the file's messages goes to the log. A server named before as it
    // is now keeps its engine (and what it knows of the server's pairs).
    void Load();
    // Reads the file again when it has changed since it was last read: its
    // messages are logged once per change, not on every look.
    void LoadIfChanged();
    // Why the file last read could not be used, or empty.
    const std::string& Error() const { return m_error; }

private:
    std::string m_path;
    Dispatcher& m_dispatcher;
    std::vector<Translator*> m_front, m_back;
    std::vector<std::shared_ptr<Translator>> m_fixed;
    MakeRemote m_makeRemote;
    Log m_log;
    bool m_loaded = false;
    FileStamp m_stamp;
    std::string m_error;
    // The file's servers in use, each with the key it was made from.
    std::vector<std::pair<std::string, std::shared_ptr<Translator>>> m_named;
};

} // namespace tolkoran::service
