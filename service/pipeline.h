// A warm Apertium pipeline: one process per stage, chained by pipes, each
// started in null-flush mode and kept running between requests.
#pragma once

#include "service/modes.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tolkoran::service {

class Pipeline {
public:
    enum class Status { Ok, TimedOut, Died };

    // Starts the stages and primes the pipeline with one empty flush (the
    // tagger behaves differently before its first flush). Null, with
    // `error` set, when a stage cannot be started or does not answer. The
    // stages run at `nice` (0: the service's own priority).
    static std::unique_ptr<Pipeline> Start(const Stages& stages, std::chrono::milliseconds limit,
                                           std::string& error, int nice = 0);
    ~Pipeline(); // kills and reaps every stage

    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Sends one flush block (which must not contain NUL) and returns the
    // engine's output for it. Writing and reading are overlapped, so no
    // size can deadlock the pipes. After anything but Ok the pipeline must
    // be discarded.
    Status Run(std::string_view input, std::chrono::milliseconds limit, std::string& output);

    // False once any stage has exited (the exited stage is reaped here).
    bool Alive();

    const std::vector<pid_t>& Pids() const { return pids_; }
    int uses = 0;

private:
    Pipeline() = default;

    std::vector<pid_t> pids_; // -1 once reaped
    int toEngine_ = -1;
    int fromEngine_ = -1;
    unsigned long long runs_ = 0;
};

} // namespace tolkoran::service
