#include "service/runtime/reload.h"

#include <sys/stat.h>

#include <algorithm>

namespace tolkoran::service {

namespace {

long long Nanoseconds(const timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

// What makes two servers the same one: a changed URL or key is another.
std::string Identity(const RemoteSpec& remote) {
    return remote.kind + '\n' + remote.url + '\n' + remote.key;
}

} // namespace

bool FileStamp::operator==(const FileStamp& other) const {
    return exists == other.exists && device == other.device && inode == other.inode &&
           mode == other.mode && size == other.size && modified == other.modified &&
           changed == other.changed;
}

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.mode = info.st_mode;
    stamp.size = info.st_size;
    stamp.modified = Nanoseconds(info.st_mtim);
    stamp.changed = Nanoseconds(info.st_ctim);
    return stamp;
}

ConfigReloader::ConfigReloader(std::string path, Dispatcher& dispatcher,
                               std::vector<Translator*> front,
                               const std::vector<RemoteSpec>& fixed,
                               std::vector<Translator*> back, MakeRemote makeRemote, Log log)
    : m_path(std::move(path)), m_dispatcher(dispatcher), m_front(std::move(front)),
      m_back(std::move(back)), m_makeRemote(std::move(makeRemote)), m_log(std::move(log)) {
    for (const RemoteSpec& remote : fixed)
        m_fixed.push_back(m_makeRemote(remote));
}

void ConfigReloader::LoadIfChanged() {
    if (!m_loaded || StampOf(m_path) != m_stamp)
        Load();
}

void ConfigReloader::Load() {
    // Taken before the file is read: a change while it is read is seen
    // the next time.
    m_stamp = StampOf(m_path);
    const bool first = !m_loaded;
    m_loaded = true;
    const ConfigFile config = ReadConfigFile(m_path);
    // A file that cannot be used leaves the servers as they were: said in
    // the same line, and in the set, for /pairs.
    const std::string error =
        config.error.empty() || m_named.empty()
            ? config.error
            : config.error + "; the servers it named before stay in use";
    for (const std::string& message : config.messages)
        m_log(message == config.error ? error : message);

    std::vector<std::shared_ptr<Translator>> owned = m_fixed;
    if (!config.error.empty()) {
        m_error = error;
        for (const auto& [identity, engine] : m_named)
            owned.push_back(engine);
    } else {
        m_error.clear();
        std::vector<std::pair<std::string, std::shared_ptr<Translator>>> named;
        for (const RemoteSpec& remote : config.remotes) {
            std::string identity = Identity(remote);
            const auto same = std::find_if(m_named.begin(), m_named.end(), [&](const auto& old) {
                return old.second && old.first == identity;
            });
            std::shared_ptr<Translator> engine;
            if (same != m_named.end()) {
                engine = std::move(same->second); // taken once, for a server named twice
            } else {
                engine = m_makeRemote(remote);
                // Its pair list is read in the background, so that the
                // table fills in.
                engine->WarmAsync({});
            }
            named.emplace_back(std::move(identity), std::move(engine));
        }
        m_named = std::move(named);
        for (const auto& [identity, engine] : m_named)
            owned.push_back(engine);
        if (!first)
            m_log(m_path + " read again: " + std::to_string(m_named.size()) +
                  (m_named.size() == 1 ? " server" : " servers"));
    }
    std::vector<Translator*> engines = m_front;
    for (const auto& engine : owned)
        engines.push_back(engine.get());
    engines.insert(engines.end(), m_back.begin(), m_back.end());
    m_dispatcher.Replace(
        std::make_shared<const EngineSet>(std::move(engines), std::move(owned), m_error));
}

} // namespace tolkoran::service
