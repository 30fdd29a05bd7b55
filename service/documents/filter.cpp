/*
 * Runs an external program with the document on its standard input and collects its standard
 * output, under a time and a size limit. RunFilter and RunDeformatter choose the sandboxed command
 * line and both end in RunSandboxed, which spawns the child, feeds and drains it in one poll loop
 * and then reaps it. A deformatter's run also resolves the blocks left in files, before their
 * directory goes. StopFilters reaches the runs through an atomic flag that the loop reads.
 */
#include "service/documents/filter.h"

#include "service/documents/stream.h"
#include "service/sandbox.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tolkoran::service::documents {

namespace {

// Owns one descriptor. Close sets it to -1, so the destructor does not close the same number again
// after it may have been given to another file.
struct Fd {
    int fd = -1;
    ~Fd() { Close(); }
    void Close() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// The service's environment with a UTF-8 character type: the handlers read
// and write UTF-8 and misread it in the C locale.
std::vector<std::string> FilterEnvironment() {
    std::vector<std::string> env;
    // The old LC_ALL must go, as with two entries of one name it is open which one the program
    // sees. A LANG may stay, since LC_ALL overrides it.
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "LC_ALL=", 7) != 0 && std::strncmp(*e, "LC_CTYPE=", 9) != 0)
            env.emplace_back(*e);
    env.emplace_back("LC_ALL=C.UTF-8");
    return env;
}

} // namespace

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With "/usr/bin:/bin" (13 characters) the first part ends at 8 and the next starts at 9; that
    // one ends at 13, so start becomes 14 and the loop stops.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

namespace {

// Atomic because StopFilters sets it while runs in other threads read it. It is not set back, so a
// later run fails too.
std::atomic<bool> gStopping{false};

FilterResult RunSandboxed(const std::vector<std::string>& command, const std::string& name,
                          std::string_view input, std::chrono::milliseconds limit,
                          std::size_t maxOutput) {
    FilterResult result;
    int in[2], out[2];
    if (command.empty() || ::pipe2(in, O_CLOEXEC) != 0) {
        result.error = "the format handler " + name + " cannot be started";
        return result;
    }
    // Owned from here on, so the early return below closes both ends. O_CLOEXEC keeps the pipes
    // out of other children, where a copy of a write end would hold back the end of file.
    Fd toChild{in[1]}, childIn{in[0]};
    if (::pipe2(out, O_CLOEXEC) != 0) {
        result.error = "the format handler " + name + " cannot be started";
        return result;
    }
    Fd fromChild{out[0]}, childOut{out[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childIn.fd, 0);
    posix_spawn_file_actions_adddup2(&actions, childOut.fd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Nothing else of the service (client sockets, pipelines' pipes) goes along.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A spawned child inherits the calling thread's signal mask; an empty one lets it receive the
    // signals that thread blocks.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE); // ignored by the service, default for the filter
    posix_spawnattr_setsigdefault(&attributes, &pipe);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Must be complete before envp takes pointers into its strings, and must live until the spawn
    // has returned.
    std::vector<std::string> env = FilterEnvironment();
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    const int spawned =
        ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The child has its own copies. If the service kept childOut open, the read below would never
    // see the end of the output and each run would last until its limit.
    childIn.Close();
    childOut.Close();
    if (spawned != 0) {
        result.error = "the format handler " + name + " cannot be started (" +
                       std::strerror(spawned) + ")";
        return result;
    }
    ::fcntl(toChild.fd, F_SETFL, ::fcntl(toChild.fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fromChild.fd, F_SETFL, ::fcntl(fromChild.fd, F_GETFL) | O_NONBLOCK);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    std::size_t written = 0;
    // With nothing to write, the filter must still see the end of its input.
    if (input.empty())
        toChild.Close();
    std::string failure;
    char buffer[65536];
    while (fromChild.fd >= 0) {
        // Rounded down to whole milliseconds, hence the + 1 in the poll below: with 40 left it
        // waits up to 41 ms, with 5000 left it waits 100 ms.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            failure = "took longer than " + std::to_string(limit.count() / 1000) + " s";
            break;
        }
        // The input pipe comes second, so that once it is closed a count of 1 leaves it out.
        // Writing and reading take turns here because a filter blocked on a full output pipe would
        // stop reading its input.
        pollfd fds[2] = {{fromChild.fd, POLLIN, 0}, {toChild.fd, POLLOUT, 0}};
        const nfds_t count = toChild.fd >= 0 ? 2 : 1;
        if (gStopping.load()) {
            failure = "was stopped as the service ends";
            break;
        }
        // Woken now and then to see whether the service ends.
        if (::poll(fds, count, static_cast<int>(std::min<long long>(left.count() + 1, 100))) < 0) {
            if (errno == EINTR)
                continue;
            failure = "could not be waited for";
            break;
        }
        // A write may take just part of the input; `written` keeps the place. A filter that closes
        // its input early does not fail for that: its exit status decides.
        if (count == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(toChild.fd, input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                toChild.Close(); // done, or the filter stopped reading
        }
        // POLLHUP counts as well, since a closed pipe without data left may report that alone; the
        // read then returns 0 and ends the loop.
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            const ssize_t n = ::read(fromChild.fd, buffer, sizeof buffer);
            if (n == 0) {
                fromChild.Close();
            } else if (n > 0) {
                result.output.append(buffer, static_cast<std::size_t>(n));
                // Checked after appending, so the output can pass the limit by up to one buffer
                // before the run is stopped. Exactly maxOutput bytes are still accepted.
                if (result.output.size() > maxOutput) {
                    failure = "wrote more than the service takes";
                    break;
                }
            } else if (errno != EAGAIN && errno != EINTR) {
                failure = "could not be read";
                break;
            }
        }
    }
    // Must come before waitpid, which would otherwise wait for a filter that is still running.
    if (!failure.empty())
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // An earlier failure keeps its own reason, as the status would merely show the kill.
    if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        failure = WIFEXITED(status) ? "failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")"
                                    : "stopped unexpectedly";
    if (!failure.empty()) {
        // The partial output stays in the result: RunDeformatter needs it to find the stored
        // blocks.
        result.error = "the format handler " + name + " " + failure;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace

void StopFilters() {
    gStopping = true;
}

FilterResult RunFilter(const std::vector<std::string>& command, std::string_view input,
                       std::chrono::milliseconds limit, std::size_t maxOutput) {
    // Messages get the handler's own name, taken before the sandbox changes the command line. An
    // empty command is passed on empty and refused in RunSandboxed.
    return RunSandboxed(command.empty() ? std::vector<std::string>() : WithoutNetwork(command),
                        command.empty() ? std::string() : command.front(), input, limit,
                        maxOutput);
}

FilterResult RunDeformatter(const std::vector<std::string>& command, std::string_view input,
                            std::chrono::milliseconds limit, std::size_t maxOutput) {
    if (command.empty())
        return RunFilter(command, input, limit, maxOutput);
    // Its stored blocks go to a /tmp of its own, which goes with the run.
    const PrivateTmp tmp;
    // An empty answer means no private /tmp can be had; the run then goes without network alone,
    // and its blocks are looked for in P_tmpdir.
    std::vector<std::string> sandboxed = WithPrivateTmp(command, tmp.Path());
    const bool own = !sandboxed.empty();
    if (!own)
        sandboxed = WithoutNetwork(command);
    FilterResult result = RunSandboxed(sandboxed, command.front(), input, limit, maxOutput);
    // Done before the result is judged, so a failed run's blocks are taken in too, and while `tmp`
    // still exists.
    const bool whole = InlineStoredBlocks(result.output, own ? tmp.Path() : P_tmpdir);
    // A missing block turns a success into a failure, but does not replace the error of a run that
    // had already failed.
    if (result.ok && !whole) {
        result.ok = false;
        result.error = "the format handler " + command.front() + " lost a block it stored";
    }
    if (!result.ok)
        result.output.clear();
    return result;
}

} // namespace tolkoran::service::documents
