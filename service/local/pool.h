// The warm pipelines of one Apertium mode. Starting a pipeline takes from a
// few hundred milliseconds to seconds (the stages load their dictionaries),
// so every start runs in the background: a request takes whichever pipeline
// becomes free first, a running one or a new one, and never waits for a
// start once the mode has a pipeline. A worn pipeline keeps serving until its
// replacement has been started and primed; pipelines not used for a while
// are stopped.
//
// A start loads dictionaries for a second or more of CPU, taken from the
// requests being served. So beyond a direction's first pipeline, pools that
// share a PoolBudget start further pipelines and renewals one at a time, a
// further one only while a request queues for its direction and a core is
// left over (the machine left a core idle over the last second, and fewer
// pipelines are busy than cores) or the request has waited long (behind a
// long text), never while another pipeline loads, and keep no more further
// pipelines than cores. Starts do not run at a lower priority: a process
// cannot raise its priority again, so the pipeline would serve at the lower
// one for its whole life, and its requests would be the slow ones whenever
// the machine is busy.
#pragma once

#include "service/routes/modes.h"
#include "service/local/pipeline.h"
#include "service/translator.h"

#include <boost/asio/any_io_executor.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tolkoran::service {

// What the pools of one engine share: the machine's cores, how many of
// them their pipelines keep busy, and the one start beyond the first
// pipelines that may run at a time. Thread-safe.
class PoolBudget {
public:
    explicit PoolBudget(int cores) : m_cores(cores > 0 ? cores : 1) {}

    // Claims the start of a further pipeline: only while no pipeline is
    // loading, fewer further pipelines run than cores, and (unless the
    // request has waited long) a core was idle at the last measurement and
    // fewer pipelines are busy than cores.
    bool ClaimFurtherStart(bool longWait);
    // Claims the start of a renewal: only while no other claimed start runs.
    bool ClaimRenewal();
    void EndStart() { m_starting.store(false); }
    // How many cores the machine left idle lately (all of them until told).
    void SetIdleCores(double cores) { m_idleCores.store(cores); }

    void AddBusy(int delta) { m_busy.fetch_add(delta); }
    void AddLoading(int delta) { m_loading.fetch_add(delta); }
    void AddFurther(int delta) { m_further.fetch_add(delta); }
    int Busy() const { return m_busy.load(); }
    int Further() const { return m_further.load(); }
    int Cores() const { return m_cores; }

private:
    const int m_cores;
    std::atomic<int> m_busy{0};
    std::atomic<int> m_loading{0}; // starts of any kind under way
    std::atomic<int> m_further{0};
    std::atomic<bool> m_starting{false};
    std::atomic<double> m_idleCores{1e9};
};

class PipelinePool {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        std::chrono::milliseconds timeLimit{20000}; // for a start's first flush, 60 s at least
        int renewAfter = 2000;                      // uses before a pipeline is replaced
        int maxPipelines = 2; // running and starting, not counting replacements
        int keep = 0;         // pipelines kept running however long unused
        // A request that has waited this long for a busy direction (behind
        // a long text, say) may start a further pipeline even when no core
        // is idle: waiting on would cost it more than the start costs all.
        std::chrono::milliseconds longWait{250};
        // Idle time after which a pipeline is stopped (unless kept); zero
        // keeps every pipeline.
        std::chrono::seconds idleLimit{600};
        // Shared with the engine's other pools; none: no limit but
        // maxPipelines, and further pipelines start as soon as requests queue.
        PoolBudget* budget = nullptr;
        // Where the pipelines' stages are listed while they run, if anywhere.
        StageRegistry* stages = nullptr;
    };
    // Runs a job on a background thread.
    using Spawn = std::function<void(std::function<void()>)>;

    PipelinePool(std::string mode, Stages stages, const Options& options, Spawn spawn);
    // Waits for nothing: the jobs handed to `spawn`, and the handlers given
    // to the requests' executors, must have run or been dropped before the
    // pool goes away.
    ~PipelinePool();

    PipelinePool(const PipelinePool&) = delete;
    PipelinePool& operator=(const PipelinePool&) = delete;

    class Lease;

    // A pipeline for one request, handed to `granted` on `executor` (once):
    // an idle one at once; otherwise the first one to become free, while a
    // further one is started in the background if the pool may grow.
    // Waiting requests are served in the order they came, and none holds a
    // thread. An empty lease with the reason comes when nothing runs and the
    // pipeline cannot be started, when `cancel` (may be null) is set (at
    // once, however long the queue), or once the pool is stopped.
    using Granted = std::function<void(Lease, std::string error)>;
    void AcquireAsync(const boost::asio::any_io_executor& executor, const CancelPtr& cancel,
                      Granted granted);

    // Starts a pipeline in the background if none runs or is starting.
    void Warm();

    // For the service's end: the requests waiting leave at once, none is
    // served any more, and no pipeline starts; those running stay until
    // the pool goes away.
    void Stop();

    // Drops idle pipelines with a dead stage and stops those idle longer
    // than the limit (keeping `keep`); a mode in use gets a replacement for
    // a dead one at once.
    void Tidy(Clock::time_point now);

    struct Counts {
        int running = 0; // idle and busy
        int busy = 0;
        int starting = 0;
        int waiting = 0; // requests queued for a pipeline
    };
    Counts Snapshot() const;
    // Process ids of the running pipelines' stages.
    std::vector<pid_t> Pids() const;
    const std::string& Mode() const { return m_mode; }

private:
    struct Slot {
        std::unique_ptr<Pipeline> pipeline;
        unsigned long long id = 0;
        bool busy = false;
        bool replacing = false; // its replacement is being started
        bool retire = false;    // stop it when it comes back
        Clock::time_point idleSince;
    };
    enum class StartKind { First, Further, Renewal };
    using Slots = std::list<Slot>;
    struct Waiter;
    // A waiter's answer, handed over once the lock is let go.
    struct Grant {
        std::shared_ptr<Waiter> waiter;
        Slot* slot = nullptr; // null: refused, with the error
        std::string error;
    };
    using Grants = std::vector<Grant>;

    // Gives idle pipelines to the oldest waiters. Needs the lock.
    void ServeLocked(Grants& grants);
    // Starts a first or a further pipeline for the waiters, as the budget
    // allows. Needs the lock.
    void GrowLocked(Clock::time_point now);
    // Looks again, after a long wait, whether a further pipeline may start
    // for waiter `ticket`. Needs the lock.
    void ArmLocked(Waiter& waiter);
    void LongWait(unsigned long long ticket);
    // Takes waiter `ticket` out of the queue with `error`, if it still waits.
    void Leave(unsigned long long ticket, const std::string& error);
    void Deliver(Grants grants);

    void Release(Slot* slot, bool healthy);
    // The first idle pipeline in list order, marked busy; null when none
    // is idle. Needs the lock.
    Slot* TakeIdleLocked();
    // Starts a pipeline in the background; `replaces` is the id of the slot
    // a renewal takes over from. A Further or Renewal start must have been
    // claimed from the budget. Needs the lock.
    void StartLocked(StartKind kind, unsigned long long replaces = 0);
    void OnStarted(std::unique_ptr<Pipeline> pipeline, StartKind kind, unsigned long long replaces,
                   const std::string& error);
    // Whether a further pipeline may start now for a request that has
    // waited `longWait` or longer, or not. Needs the lock.
    bool MayStartFurtherLocked(bool longWait);
    // Whether a renewal of `slot` may start now. Needs the lock.
    bool MayRenewLocked(const Slot& slot);
    // Tells the budget how many further pipelines this pool has now.
    // Needs the lock.
    void SyncBudgetLocked();
    // Moves a slot out to be stopped in the background. Needs the lock.
    void RetireLocked(Slots::iterator it, Slots& out);
    void StopInBackground(Slots retired);
    Slots::iterator FindLocked(unsigned long long id);

    const std::string m_mode;
    const Stages m_stages;
    const Options m_options;
    const Spawn m_spawn;

    mutable std::mutex m_mutex;
    Slots m_slots;
    unsigned long long m_nextId = 1;
    int m_startingNew = 0;
    int m_startingReplacements = 0;
    // Requests waiting for a pipeline, oldest first: a pipeline that comes
    // free goes to the oldest, never to a request that arrives later.
    std::deque<std::shared_ptr<Waiter>> m_waiters;
    std::atomic<unsigned long long> m_nextTicket{0};
    unsigned long m_startFailures = 0;
    std::string m_lastStartError;
    bool m_lastStartFailed = false;
    bool m_stopped = false;
    Clock::time_point m_lastUse{};
    int m_furtherCounted = 0; // what the budget has been told

    friend class Lease;
};

// A pipeline taken from a pool; goes back when the lease ends. Done(false)
// (or a lease dropped without Done) discards a pipeline that failed.
class PipelinePool::Lease {
public:
    Lease() = default;
    Lease(Lease&& other) noexcept : m_pool(other.m_pool), m_slot(other.m_slot) {
        other.m_pool = nullptr;
        other.m_slot = nullptr;
    }
    // Release only takes the pool's lock and hands the slot on; should that
    // ever throw, ending the program (noexcept) is the right outcome.
    // NOLINTNEXTLINE(bugprone-exception-escape)
    Lease& operator=(Lease&& other) noexcept {
        if (this != &other) {
            Done(false);
            m_pool = other.m_pool;
            m_slot = other.m_slot;
            other.m_pool = nullptr;
            other.m_slot = nullptr;
        }
        return *this;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    // NOLINTNEXTLINE(bugprone-exception-escape): as for the move assignment.
    ~Lease() { Done(false); }

    explicit operator bool() const { return m_slot != nullptr; }
    Pipeline& operator*() const { return *m_slot->pipeline; }
    Pipeline* operator->() const { return m_slot->pipeline.get(); }

    void Done(bool healthy) {
        if (m_pool)
            m_pool->Release(m_slot, healthy);
        m_pool = nullptr;
        m_slot = nullptr;
    }

private:
    friend class PipelinePool;
    Lease(PipelinePool* pool, Slot* slot) : m_pool(pool), m_slot(slot) {}

    PipelinePool* m_pool = nullptr;
    Slot* m_slot = nullptr;
};

} // namespace tolkoran::service
