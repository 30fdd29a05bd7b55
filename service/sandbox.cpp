#include "service/sandbox.h"

#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tolkoran::service {

namespace {

// Whether `command` runs and ends well, its output dropped.
bool Succeeds(const std::vector<std::string>& command) {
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
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

const std::vector<std::string>& NoNetworkPrefix() {
    static const std::vector<std::string> prefix = [] {
        const std::vector<std::string> words = {"unshare", "--user", "--net", "--"};
        std::vector<std::string> probe = words;
        probe.emplace_back("true");
        if (Succeeds(probe))
            return words;
        std::cerr << "tolkoran-service: warning: the format handlers and engine stages run "
                     "with the network: this system gives them no network namespace of their "
                     "own (\"unshare --user --net\" failed)\n";
        return std::vector<std::string>();
    }();
    return prefix;
}

std::vector<std::string> WithoutNetwork(const std::vector<std::string>& command) {
    std::vector<std::string> wrapped = NoNetworkPrefix();
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
}

} // namespace tolkoran::service
