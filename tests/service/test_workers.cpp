// The worker threads: made as jobs need them, up to the limit, and what is
// posted always runs, also past the limit and at the end.
#include "testsupport.h"

#include "service/workers.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using tolkoran::service::WorkerPool;
using tolkoran::testing::Eventually;
using namespace std::chrono_literals;

namespace {
// Jobs that block until opened, as a request waiting for a busy pipeline.
class Latch {
public:
    void Wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this] { return m_open; });
    }
    void Open() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};
} // namespace

TEST_CASE("WorkerPool: threads as jobs need them, never more than the limit") {
    WorkerPool pool(3);
    CHECK_EQ(pool.Threads(), 0); // none before the first job
    std::atomic<int> done{0};
    Latch latch;
    const auto postBlocked = [&](int jobs) {
        for (int i = 0; i < jobs; ++i)
            pool.Post([&] {
                latch.Wait();
                ++done;
            });
    };

    SUBCASE("one job after another reuses one thread") {
        for (int i = 0; i < 5; ++i) {
            pool.Post([&] { ++done; });
            REQUIRE(Eventually([&] { return done == i + 1; }));
        }
        CHECK_EQ(pool.Threads(), 1);
    }
    SUBCASE("blocked jobs beyond the limit wait for a free thread") {
        postBlocked(5);
        CHECK_EQ(pool.Threads(), 3);
        std::this_thread::sleep_for(50ms);
        CHECK_EQ(done.load(), 0);
        latch.Open();
        CHECK(Eventually([&] { return done == 5; }));
        CHECK_EQ(pool.Threads(), 3);
    }
    SUBCASE("Join runs what was posted, then ignores more") {
        postBlocked(6);
        latch.Open();
        pool.Join();
        CHECK_EQ(done.load(), 6);
        pool.Post([&] { ++done; });
        std::this_thread::sleep_for(50ms);
        CHECK_EQ(done.load(), 6);
        CHECK_EQ(pool.Threads(), 0);
    }
}
