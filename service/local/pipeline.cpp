#include "service/local/pipeline.h"

#include "service/sandbox.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <mutex>
#include <set>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace tolkoran::service {

namespace {

void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecStage(char* const argv[], int in, int out) {
#ifdef __linux__
    ::prctl(PR_SET_PDEATHSIG, SIGKILL); // no orphans if the service dies
#endif
    sigset_t all;
    sigemptyset(&all);
    ::sigprocmask(SIG_SETMASK, &all, nullptr);
    ::signal(SIGPIPE, SIG_DFL); // the service ignores it; the stage must not
    if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0)
        ::_exit(127);
        // Nothing else of the service (client sockets, other pipelines' pipes)
        // may stay open in the stage, or those would never see end of file.
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3u, ~0u, 0u) != 0)
#endif
    {
        const long maxFd = ::sysconf(_SC_OPEN_MAX);
        for (long fd = 3; fd < (maxFd > 0 && maxFd < 65536 ? maxFd : 65536); ++fd)
            ::close(static_cast<int>(fd));
    }
    ::execvp(argv[0], argv);
    ::_exit(127);
}

} // namespace

void StageRegistry::KillAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (pid_t pid : m_pids)
        ::kill(pid, SIGKILL);
}

std::unique_lock<std::mutex> Pipeline::LockStages() const {
    return m_registry ? std::unique_lock<std::mutex>(m_registry->m_mutex)
                      : std::unique_lock<std::mutex>();
}

std::unique_ptr<Pipeline> Pipeline::Start(const Stages& stages, std::chrono::milliseconds limit,
                                          std::string& error, StageRegistry* registry) {
    if (stages.empty()) {
        error = "the mode has no stages";
        return nullptr;
    }
    std::unique_ptr<Pipeline> p(new Pipeline());
    p->m_registry = registry;
    int inFds[2];
    if (::pipe2(inFds, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return nullptr;
    }
    p->m_toEngine = inFds[1];
    int stageIn = inFds[0];
    for (std::size_t i = 0; i < stages.size(); ++i) {
        int outFds[2];
        if (::pipe2(outFds, O_CLOEXEC) != 0) {
            error = std::string("pipe: ") + std::strerror(errno);
            CloseFd(stageIn);
            return nullptr;
        }
        // Without network: a stage has nothing to fetch.
        const std::vector<std::string> command = WithoutNetwork(stages[i]);
        std::vector<char*> argv;
        argv.reserve(command.size() + 1);
        for (const auto& arg : command)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        std::unique_lock<std::mutex> registering = p->LockStages();
        const pid_t pid = ::fork();
        if (pid == 0)
            ExecStage(argv.data(), stageIn, outFds[1]);
        if (pid > 0 && registry)
            registry->m_pids.insert(pid);
        if (registering.owns_lock())
            registering.unlock();
        CloseFd(stageIn);
        ::close(outFds[1]);
        if (pid < 0) {
            error = std::string("fork: ") + std::strerror(errno);
            ::close(outFds[0]);
            return nullptr;
        }
        p->m_pids.push_back(pid);
        stageIn = outFds[0];
    }
    p->m_fromEngine = stageIn;
    ::fcntl(p->m_toEngine, F_SETFL, ::fcntl(p->m_toEngine, F_GETFL) | O_NONBLOCK);
    ::fcntl(p->m_fromEngine, F_SETFL, ::fcntl(p->m_fromEngine, F_GETFL) | O_NONBLOCK);

    // Primed from an event loop of the starting thread's own, which lets go
    // of the pipes again.
    Status primed = Status::Died;
    {
        boost::asio::io_context io;
        p->RunAsync(io.get_executor(), "", limit, [&primed](Status status, const std::string&) {
            primed = status;
        });
        io.run();
        p->m_toEngineAsync->release();
        p->m_fromEngineAsync->release();
        p->m_toEngineAsync.reset();
        p->m_fromEngineAsync.reset();
    }
    switch (primed) {
    case Status::Ok:
        return p;
    case Status::TimedOut:
        error = "the pipeline did not answer its first flush in time";
        break;
    case Status::Died:
        error = "a stage of the pipeline exited at start (" + stages.front().front() + " ...)";
        break;
    }
    return nullptr;
}

Pipeline::~Pipeline() {
    // The descriptors are closed below, with the other end of each pipe.
    if (m_toEngineAsync)
        m_toEngineAsync->release();
    if (m_fromEngineAsync)
        m_fromEngineAsync->release();
    CloseFd(m_toEngine);
    CloseFd(m_fromEngine);
    {
        const auto lock = LockStages();
        for (pid_t pid : m_pids) {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                if (m_registry)
                    m_registry->m_pids.erase(pid);
            }
        }
    }
    for (pid_t pid : m_pids) {
        if (pid <= 0)
            continue;
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

bool Pipeline::Alive() {
    bool alive = true;
    const auto lock = LockStages();
    for (pid_t& pid : m_pids) {
        if (pid <= 0) {
            alive = false;
            continue;
        }
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            if (m_registry)
                m_registry->m_pids.erase(pid);
            pid = -1;
            alive = false;
        }
    }
    return alive;
}

// One flush block, closed by a format blank that every stage passes through
// to the end of its output: the answer is complete when a NUL comes back
// right behind that blank. A stage that dies makes the next ones flush what
// they have at end of file, without the blank. Output of an earlier request
// cannot be left over: a pipeline is discarded after any failure.
std::string Pipeline::Request(std::string_view input, std::string& marker) {
    marker = "[/tolkoran:" + std::to_string(++m_runs) + "]";
    std::string request;
    request.reserve(input.size() + marker.size() + 1);
    request.append(input).append(marker) += '\0';
    return request;
}

bool Pipeline::TakeAnswer(std::string& output, const std::string& marker) {
    // Output behind the NUL is output nobody asked for.
    const auto end = output.find('\0');
    if (end == std::string::npos || end + 1 != output.size() || end < marker.size() ||
        output.compare(end - marker.size(), marker.size(), marker) != 0)
        return false;
    output.resize(end - marker.size());
    return true;
}

// One RunAsync: the write of the request, the reads of the answer and the
// deadline run at once; `done` is called when all three have ended.
struct Pipeline::AsyncRun : std::enable_shared_from_this<Pipeline::AsyncRun> {
    AsyncRun(Pipeline& pipeline, const boost::asio::any_io_executor& executor, RunDone done)
        : pipeline(pipeline), executor(executor), timer(executor), done(std::move(done)) {}

    void Start(std::chrono::milliseconds limit) {
        pending = 3;
        timer.expires_after(limit);
        timer.async_wait(boost::asio::bind_executor(
            executor, [self = shared_from_this()](const boost::system::error_code& ec) {
                if (!ec)
                    self->Fail(Status::TimedOut);
                self->End();
            }));
        boost::asio::async_write(
            *pipeline.m_toEngineAsync, boost::asio::buffer(request),
            boost::asio::bind_executor(
                executor,
                [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) {
                    if (ec)
                        self->Fail(Status::Died); // EPIPE: the first stage is gone
                    else
                        self->written = true;
                    self->End();
                }));
        Read();
    }

    void Read() {
        pipeline.m_fromEngineAsync->async_read_some(
            boost::asio::buffer(buffer),
            boost::asio::bind_executor(
                executor,
                [self = shared_from_this()](const boost::system::error_code& ec, std::size_t n) {
                    if (ec) { // end of file: the last stage closed its output
                        self->Fail(Status::Died);
                        return self->End();
                    }
                    if (self->failed)
                        return self->End();
                    const std::size_t before = self->output.size();
                    self->output.append(self->buffer.data(), n);
                    if (self->output.find('\0', before) == std::string::npos)
                        return self->Read();
                    self->answered = true;
                    self->timer.cancel();
                    self->End();
                }));
    }

    // Ends the other operations; the first failure is the status.
    void Fail(Status why) {
        if (failed)
            return;
        failed = true;
        status = why;
        boost::system::error_code ignored;
        pipeline.m_toEngineAsync->cancel(ignored);
        pipeline.m_fromEngineAsync->cancel(ignored);
        timer.cancel();
    }

    void End() {
        if (--pending > 0)
            return;
        if (!failed && !(written && answered && TakeAnswer(output, marker)))
            status = Status::Died;
        done(status, std::move(output));
    }

    Pipeline& pipeline;
    boost::asio::any_io_executor executor;
    boost::asio::steady_timer timer;
    RunDone done;
    std::string marker;
    std::string request;
    std::string output;
    std::array<char, 65536> buffer{};
    int pending = 0;
    bool written = false;
    bool answered = false;
    bool failed = false;
    Status status = Status::Ok;
};

void Pipeline::RunAsync(const boost::asio::any_io_executor& executor, std::string_view input,
                        std::chrono::milliseconds limit, RunDone done) {
    if (!m_toEngineAsync) {
        m_toEngineAsync =
            std::make_unique<boost::asio::posix::stream_descriptor>(executor, m_toEngine);
        m_fromEngineAsync =
            std::make_unique<boost::asio::posix::stream_descriptor>(executor, m_fromEngine);
    }
    auto run = std::make_shared<AsyncRun>(*this, executor, std::move(done));
    run->request = Request(input, run->marker);
    run->Start(limit);
}

} // namespace tolkoran::service
