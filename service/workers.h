// The service's one kind of thread for the jobs that block (a remote
// server's answer, a pipeline's start while its stages load, OpenCC's
// dictionaries loading), made as jobs need them, up to a limit, and kept
// once made. Boost.Asio's thread_pool makes all of its
// threads at once: one per allowed connection is tens of milliseconds at
// the service's start on a virtual machine (about a millisecond a thread),
// taken from the default pair's pipelines loading at that moment.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tolkoran::service {

class WorkerPool {
public:
    explicit WorkerPool(std::size_t limit) : m_limit(limit > 0 ? limit : 1) {}
    ~WorkerPool() { Join(); }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs the job on an idle thread, on a new one while fewer than the
    // limit run, or else as soon as a thread is free. Ignored after Join.
    void Post(std::function<void()> job);
    // Runs a job on a thread of its own at the lowest priority, which ends
    // with the job: a thread cannot raise its priority again, so a kept one
    // would serve slowly ever after. Ignored after Join.
    void PostLowPriority(std::function<void()> job);
    // Runs the jobs posted so far, then ends the threads.
    void Join();

    std::size_t Threads() const;

private:
    void Run();

    const std::size_t m_limit;
    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    std::vector<std::thread> m_lowPriority;
    std::size_t m_idle = 0; // threads waiting for a job
    bool m_joining = false;
};

} // namespace tolkoran::service
