// A warm Apertium pipeline: one process per stage, chained by pipes, each
// started in null-flush mode and kept running between requests.
#pragma once

#include "service/routes/modes.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tolkoran::service {

// The stages not reaped yet of the pipelines started with it, for the
// service's end. A pid leaves it before it is reaped, so that KillAll never
// signals a pid the system has given to another process since.
class StageRegistry {
public:
    // Kills every stage of those pipelines, starting ones included: their
    // runs end at once (as Died), and the pipelines reap them when they go.
    void KillAll();

private:
    friend class Pipeline;
    std::mutex m_mutex;
    std::set<pid_t> m_pids;
};

class Pipeline {
public:
    enum class Status { Ok, TimedOut, Died };

    // Starts the stages and primes the pipeline with one empty flush (the
    // tagger behaves differently before its first flush). Null, with
    // `error` set, when a stage cannot be started or does not answer. With
    // `registry`, the stages are listed there while they run.
    static std::unique_ptr<Pipeline> Start(const Stages& stages, std::chrono::milliseconds limit,
                                           std::string& error, StageRegistry* registry = nullptr);
    ~Pipeline(); // kills and reaps every stage

    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Sends one flush block (which must not contain NUL) and hands the
    // engine's output for it to `done`, without blocking a thread: the pipes
    // are driven by `executor`'s event loop (the first call's event loop
    // holds them from then on) and `done` is called on `executor`, once.
    // Writing and reading are overlapped, so no size can deadlock the pipes.
    // The pipeline must not be used again, nor destroyed, before `done` has
    // run; after anything but Ok it must be discarded.
    using RunDone = std::function<void(Status, std::string output)>;
    void RunAsync(const boost::asio::any_io_executor& executor, std::string_view input,
                  std::chrono::milliseconds limit, RunDone done);

    // False once any stage has exited (the exited stage is reaped here).
    bool Alive();

    const std::vector<pid_t>& Pids() const { return m_pids; }
    int uses = 0;

private:
    Pipeline() = default;
    // The registry's lock, or none without one.
    std::unique_lock<std::mutex> LockStages() const;
    struct AsyncRun;
    // The request's bytes: the input and the marker that closes its output.
    std::string Request(std::string_view input, std::string& marker);
    // Whether a block of output up to its NUL answers the request with
    // `marker`; strips the marker and the NUL.
    static bool TakeAnswer(std::string& output, const std::string& marker);

    StageRegistry* m_registry = nullptr;
    std::vector<pid_t> m_pids; // -1 once reaped
    int m_toEngine = -1;
    int m_fromEngine = -1;
    unsigned long long m_runs = 0;
    // The pipes as the event loop sees them, made at the first RunAsync.
    std::unique_ptr<boost::asio::posix::stream_descriptor> m_toEngineAsync;
    std::unique_ptr<boost::asio::posix::stream_descriptor> m_fromEngineAsync;
};

} // namespace tolkoran::service
