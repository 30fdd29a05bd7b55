/*
 * Builds command lines that cut a program off from the network, and optionally give it a private
 * /tmp, by putting unshare in front of it. Each prefix is probed once by running `true` behind it,
 * and the outcome is kept for the life of the process. When the probe fails the two wrappers
 * differ: WithoutNetwork returns the bare command, WithPrivateTmp returns an empty one, so its
 * caller has to check. A PrivateTmp supplies the folder and must outlive the program that uses it.
 */
#include "service/sandbox.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tolkoran::service {

namespace {

// Whether `command` runs and ends well, its output dropped.
bool Succeeds(const std::vector<std::string>& command) {
    // The pointers refer to the strings in `command`, so these must stay alive until the spawn;
    // the null at the end marks the end of the arguments.
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait. Without the retry, status would still be 0 and read as a
    // good exit.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// `words` when they run `probe` well; otherwise nothing, and the
// service says `without` once.
std::vector<std::string> Probed(const std::vector<std::string>& words,
                                const std::vector<std::string>& probe, const char* without) {
    std::vector<std::string> command = words;
    command.insert(command.end(), probe.begin(), probe.end());
    if (Succeeds(command))
        return words;
    std::cerr << "tolkoran-service: warning: " << without << "\n";
    return {};
}

} // namespace

const std::vector<std::string>& NoNetworkPrefix() {
    // A local static is initialised once even when several threads arrive together, so neither the
    // probe nor its warning repeats.
    static const std::vector<std::string> prefix =
        Probed({"unshare", "--user", "--net", "--"}, {"true"},
               "the format handlers and engine stages run with the network: this system gives "
               "them no network namespace of their own (\"unshare --user --net\" failed)");
    return prefix;
}

std::vector<std::string> WithoutNetwork(const std::vector<std::string>& command) {
    std::vector<std::string> wrapped = NoNetworkPrefix();
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
}

namespace {

// The namespaces, and the shell line that puts the folder ($0) on /tmp
// before it runs the program ("$@").
const std::vector<std::string>& PrivateTmpPrefix() {
    // `sh -c` takes the first word behind its script as $0 and the rest as "$@": behind this
    // prefix, the words `folder prog arg` bind folder on /tmp and then run `prog arg`. The mapping
    // to root lets sh keep the right to mount.
    static const std::vector<std::string> prefix =
        Probed({"unshare", "--user", "--map-root-user", "--net", "--mount", "--", "sh", "-c",
                "mount --bind \"$0\" /tmp && exec \"$@\""},
               {P_tmpdir, "true"},
               "the format handlers share the system's temporary folder: this system gives "
               "them no mount namespace of their own; a handler stopped in the middle of its "
               "run may leave a file there");
    return prefix;
}

} // namespace

std::vector<std::string> WithPrivateTmp(const std::vector<std::string>& command,
                                        const std::string& folder) {
    // Checked first, because an empty folder would reach mount as its source.
    if (PrivateTmpPrefix().empty() || folder.empty())
        return {};
    std::vector<std::string> wrapped = PrivateTmpPrefix();
    wrapped.push_back(folder);
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
}

PrivateTmp::PrivateTmp() {
    // mkdtemp replaces the six X in place, so the name needs a writable buffer. On failure m_path
    // stays empty and the destructor has nothing to remove.
    std::string name = std::string(P_tmpdir) + "/tolkoran-XXXXXX";
    if (::mkdtemp(name.data()))
        m_path = name;
}

PrivateTmp::~PrivateTmp() {
    if (m_path.empty())
        return;
    // Only files: a program's /tmp holds the blocks it stored, nothing deeper.
    if (DIR* dir = ::opendir(m_path.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                ::unlink((m_path + "/" + name).c_str());
        }
        ::closedir(dir);
    }
    ::rmdir(m_path.c_str());
}

} // namespace tolkoran::service
