#include "service/workers.h"

#include <sys/resource.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace tolkoran::service {

void WorkerPool::Post(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_joining)
        return;
    m_jobs.push_back(std::move(job));
    // Every queued job beyond the idle threads gets a thread of its own
    // while the limit allows.
    if (m_jobs.size() > m_idle && m_threads.size() < m_limit) {
        try {
            m_threads.emplace_back([this] { Run(); });
            return;
        } catch (const std::system_error&) {
            // The system has no thread to spare now: the job waits for one
            // of those there are; with none, nothing could ever run it.
            if (m_threads.empty()) {
                m_jobs.pop_back();
                throw;
            }
        }
    }
    m_posted.notify_one();
}

void WorkerPool::PostLowPriority(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_joining)
        return;
    m_lowPriority.emplace_back([job = std::move(job)] {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
        job();
    });
}

void WorkerPool::Join() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_joining = true;
        threads.swap(m_threads);
        for (std::thread& thread : m_lowPriority)
            threads.push_back(std::move(thread));
        m_lowPriority.clear();
    }
    m_posted.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

std::size_t WorkerPool::Threads() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_threads.size();
}

void WorkerPool::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_posted.wait(lock, [this] { return !m_jobs.empty() || m_joining; });
        --m_idle;
        if (m_jobs.empty())
            return; // joining, and nothing left to run
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        job = nullptr; // what the job holds goes before the next wait
        lock.lock();
    }
}

} // namespace tolkoran::service
