#include "service/local/pool.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <optional>
#include <utility>

namespace tolkoran::service {

bool PoolBudget::ClaimFurtherStart(bool longWait) {
    if (m_loading.load() > 0 || m_further.load() >= m_cores)
        return false;
    if (!longWait && (m_idleCores.load() < 1.0 || m_busy.load() >= m_cores))
        return false;
    return ClaimRenewal();
}

bool PoolBudget::ClaimRenewal() {
    bool expected = false;
    return m_starting.compare_exchange_strong(expected, true);
}

PipelinePool::PipelinePool(std::string mode, Stages stages, const Options& options, Spawn spawn)
    : m_mode(std::move(mode)), m_stages(std::move(stages)), m_options(options),
      m_spawn(std::move(spawn)) {}

PipelinePool::~PipelinePool() {
    // The slots' pipelines kill and reap their stages.
    if (m_options.budget)
        m_options.budget->AddFurther(-m_furtherCounted);
}

struct PipelinePool::Waiter {
    unsigned long long ticket = 0;
    boost::asio::any_io_executor executor;
    Granted granted;
    CancelPtr cancel; // outlives the registration
    // Ends on the executor, with the grant: never under the pool's lock,
    // which Cancel takes while it holds its own.
    std::optional<Cancellation::Registration> wake;
    std::unique_ptr<boost::asio::steady_timer> timer; // under the pool's lock
    Clock::time_point queued;
};

void PipelinePool::AcquireAsync(const boost::asio::any_io_executor& executor,
                                const CancelPtr& cancel, Granted granted) {
    auto waiter = std::make_shared<Waiter>();
    waiter->ticket = m_nextTicket++;
    waiter->executor = executor;
    waiter->granted = std::move(granted);
    waiter->cancel = cancel;
    // Registered before the lock is taken (Cancel holds its own lock while
    // it takes this pool's); a cancel that comes first is seen below.
    if (cancel)
        waiter->wake.emplace(cancel->OnCancel(
            [this, ticket = waiter->ticket] { Leave(ticket, "the request was cancelled"); }));
    Grants grants;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const Clock::time_point now = Clock::now();
        m_lastUse = now;
        if (m_stopped || (cancel && cancel->Cancelled())) {
            grants.push_back({waiter, nullptr,
                              m_stopped ? "the service is stopping" : "the request was cancelled"});
        } else {
            waiter->queued = now;
            m_waiters.push_back(waiter);
            ServeLocked(grants);
            if (grants.empty()) {
                // This request queues: whichever pipeline is free first
                // serves the oldest request, so none waits for a start as such.
                GrowLocked(now);
                ArmLocked(*waiter);
            }
        }
    }
    Deliver(std::move(grants));
}

void PipelinePool::ServeLocked(Grants& grants) {
    // The oldest waiting request takes the first idle pipeline in list
    // order, so that under light use the same few stay warm and the rest
    // reach the idle limit; a later request never overtakes it, or under
    // load one request could lose the race for a pipeline again and again.
    // A stage that died while idle shows in the run, which the caller
    // answers by trying another pipeline; checking every stage here would
    // cost each request a system call per stage.
    while (!m_waiters.empty()) {
        Slot* slot = TakeIdleLocked();
        if (!slot)
            return;
        if (m_waiters.front()->timer)
            m_waiters.front()->timer->cancel();
        grants.push_back({std::move(m_waiters.front()), slot, {}});
        m_waiters.pop_front();
    }
}

void PipelinePool::GrowLocked(Clock::time_point now) {
    if (m_waiters.empty() || m_startingNew > 0)
        return;
    const int running = static_cast<int>(m_slots.size());
    // The oldest request has waited longest.
    const bool longWait = now - m_waiters.front()->queued >= m_options.longWait;
    if (running == 0)
        StartLocked(StartKind::First);
    else if (running < m_options.maxPipelines && MayStartFurtherLocked(longWait))
        StartLocked(StartKind::Further);
}

void PipelinePool::ArmLocked(Waiter& waiter) {
    if (!waiter.timer)
        waiter.timer = std::make_unique<boost::asio::steady_timer>(waiter.executor);
    waiter.timer->expires_after(m_options.longWait);
    waiter.timer->async_wait([this, ticket = waiter.ticket](const boost::system::error_code& ec) {
        if (!ec)
            LongWait(ticket);
    });
}

void PipelinePool::LongWait(unsigned long long ticket) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = std::find_if(m_waiters.begin(), m_waiters.end(),
                                 [ticket](const auto& waiter) { return waiter->ticket == ticket; });
    if (it == m_waiters.end())
        return;
    GrowLocked(Clock::now());
    ArmLocked(**it);
}

void PipelinePool::Leave(unsigned long long ticket, const std::string& error) {
    Grants grants;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it =
            std::find_if(m_waiters.begin(), m_waiters.end(),
                         [ticket](const auto& waiter) { return waiter->ticket == ticket; });
        if (it == m_waiters.end())
            return;
        if ((*it)->timer)
            (*it)->timer->cancel();
        grants.push_back({std::move(*it), nullptr, error});
        m_waiters.erase(it);
        // The next in line may take a pipeline that is idle now.
        ServeLocked(grants);
    }
    Deliver(std::move(grants));
}

void PipelinePool::Deliver(Grants grants) {
    for (Grant& grant : grants) {
        Lease lease = grant.slot ? Lease(this, grant.slot) : Lease();
        const boost::asio::any_io_executor executor = grant.waiter->executor;
        boost::asio::post(executor, [waiter = std::move(grant.waiter), lease = std::move(lease),
                                     error = std::move(grant.error)]() mutable {
            waiter->granted(std::move(lease), error);
        });
    }
}

PipelinePool::Slot* PipelinePool::TakeIdleLocked() {
    for (Slot& slot : m_slots) {
        if (!slot.busy) {
            slot.busy = true;
            if (m_options.budget)
                m_options.budget->AddBusy(1);
            return &slot;
        }
    }
    return nullptr;
}

void PipelinePool::Release(Slot* slot, bool healthy) {
    Slots out;
    Grants grants;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = FindLocked(slot->id);
        ++slot->pipeline->uses;
        slot->busy = false;
        if (m_options.budget)
            m_options.budget->AddBusy(-1);
        slot->idleSince = Clock::now();
        if (!healthy || slot->retire) {
            RetireLocked(it, out);
            // A mode in use is never left without a pipeline.
            if (!healthy && m_slots.empty() && m_startingNew == 0)
                StartLocked(StartKind::First);
        } else if (!slot->replacing && MayRenewLocked(*slot)) {
            slot->replacing = true;
            StartLocked(StartKind::Renewal, slot->id);
        }
        ServeLocked(grants);
        GrowLocked(Clock::now());
        SyncBudgetLocked();
    }
    Deliver(std::move(grants));
    StopInBackground(std::move(out));
}

void PipelinePool::Stop() {
    Grants grants;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        for (auto& waiter : m_waiters) {
            if (waiter->timer)
                waiter->timer->cancel();
            grants.push_back({std::move(waiter), nullptr, "the service is stopping"});
        }
        m_waiters.clear();
    }
    Deliver(std::move(grants));
}

void PipelinePool::Warm() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_slots.empty() && m_startingNew == 0)
        StartLocked(StartKind::First);
}

bool PipelinePool::MayStartFurtherLocked(bool longWait) {
    return !m_options.budget || m_options.budget->ClaimFurtherStart(longWait);
}

bool PipelinePool::MayRenewLocked(const Slot& slot) {
    return slot.pipeline->uses >= m_options.renewAfter &&
           (!m_options.budget || m_options.budget->ClaimRenewal());
}

void PipelinePool::SyncBudgetLocked() {
    if (!m_options.budget)
        return;
    const int further = std::max(static_cast<int>(m_slots.size()) + m_startingNew - 1, 0);
    m_options.budget->AddFurther(further - m_furtherCounted);
    m_furtherCounted = further;
}

void PipelinePool::StartLocked(StartKind kind, unsigned long long replaces) {
    if (m_stopped) {
        if (kind != StartKind::First && m_options.budget)
            m_options.budget->EndStart(); // the claim is not used
        return;
    }
    if (kind == StartKind::Renewal)
        ++m_startingReplacements;
    else
        ++m_startingNew;
    SyncBudgetLocked();
    if (m_options.budget)
        m_options.budget->AddLoading(1);
    m_spawn([this, kind, replaces] {
        std::string error = "the service is stopping";
        bool stopped = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            stopped = m_stopped;
        }
        if (stopped)
            return OnStarted(nullptr, kind, replaces, error);
        // Loading the dictionaries of a large pair takes seconds on a busy
        // machine, much longer than a sentence may take.
        const auto limit = std::max(m_options.timeLimit, std::chrono::milliseconds(60000));
        error.clear();
        std::unique_ptr<Pipeline> p = Pipeline::Start(m_stages, limit, error, m_options.stages);
        OnStarted(std::move(p), kind, replaces, error);
    });
}

void PipelinePool::OnStarted(std::unique_ptr<Pipeline> pipeline, StartKind kind,
                             unsigned long long replaces, const std::string& error) {
    Slots out;
    Grants grants;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (kind == StartKind::Renewal)
            --m_startingReplacements;
        else
            --m_startingNew;
        if (m_options.budget) {
            m_options.budget->AddLoading(-1);
            if (kind != StartKind::First)
                m_options.budget->EndStart();
        }
        const auto old = replaces ? FindLocked(replaces) : m_slots.end();
        m_lastStartFailed = !pipeline;
        if (!pipeline) {
            m_lastStartError = "cannot start the " + m_mode + " pipeline: " + error;
            ++m_startFailures;
            if (old != m_slots.end())
                old->replacing = false; // tried again when it next comes back
            if (m_slots.empty() && m_startingNew == 0) {
                // Nothing runs and the start made for the requests waiting failed.
                for (auto& waiter : m_waiters) {
                    if (waiter->timer)
                        waiter->timer->cancel();
                    grants.push_back({std::move(waiter), nullptr, m_lastStartError});
                }
                m_waiters.clear();
            }
        } else {
            // A replacement takes its predecessor's place in the order.
            Slot fresh;
            fresh.pipeline = std::move(pipeline);
            fresh.id = m_nextId++;
            fresh.idleSince = Clock::now();
            m_slots.insert(old, std::move(fresh));
            if (old != m_slots.end()) {
                if (old->busy)
                    old->retire = true;
                else
                    RetireLocked(old, out);
            }
        }
        ServeLocked(grants);
        GrowLocked(Clock::now());
        SyncBudgetLocked();
    }
    Deliver(std::move(grants));
    // Still on the background thread.
    out.clear();
}

void PipelinePool::Tidy(Clock::time_point now) {
    Slots out;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        bool died = false;
        for (auto it = m_slots.begin(); it != m_slots.end();) {
            const auto next = std::next(it);
            if (!it->busy && !it->pipeline->Alive()) {
                RetireLocked(it, out);
                died = true;
            }
            it = next;
        }
        if (m_options.idleLimit.count() > 0) {
            // The longest idle go first, down to the kept number.
            std::vector<Slots::iterator> idle;
            for (auto it = m_slots.begin(); it != m_slots.end(); ++it)
                if (!it->busy && now - it->idleSince >= m_options.idleLimit)
                    idle.push_back(it);
            std::sort(idle.begin(), idle.end(), [](Slots::iterator a, Slots::iterator b) {
                return a->idleSince < b->idleSince;
            });
            for (auto it : idle) {
                if (static_cast<int>(m_slots.size()) <= m_options.keep)
                    break;
                RetireLocked(it, out);
            }
        }
        const bool inUse =
            m_options.idleLimit.count() == 0 || now - m_lastUse < m_options.idleLimit;
        const int wanted = std::max(m_options.keep, died && inUse ? 1 : 0);
        // After a failed start only a request tries again.
        if (!m_lastStartFailed && static_cast<int>(m_slots.size()) + m_startingNew < wanted)
            StartLocked(StartKind::First);
        SyncBudgetLocked();
    }
    StopInBackground(std::move(out));
}

PipelinePool::Counts PipelinePool::Snapshot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    Counts counts;
    counts.running = static_cast<int>(m_slots.size());
    counts.starting = m_startingNew + m_startingReplacements;
    counts.waiting = static_cast<int>(m_waiters.size());
    for (const auto& slot : m_slots)
        counts.busy += slot.busy ? 1 : 0;
    return counts;
}

std::vector<pid_t> PipelinePool::Pids() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<pid_t> pids;
    for (const auto& slot : m_slots)
        for (pid_t pid : slot.pipeline->Pids())
            if (pid > 0)
                pids.push_back(pid);
    return pids;
}

void PipelinePool::RetireLocked(Slots::iterator it, Slots& out) {
    out.splice(out.end(), m_slots, it);
}

void PipelinePool::StopInBackground(Slots retired) {
    if (retired.empty())
        return;
    // Killing and reaping the stages takes a few milliseconds that no
    // request should wait for.
    auto shared = std::make_shared<Slots>(std::move(retired));
    m_spawn([shared] { shared->clear(); });
}

PipelinePool::Slots::iterator PipelinePool::FindLocked(unsigned long long id) {
    return std::find_if(m_slots.begin(), m_slots.end(),
                        [id](const Slot& slot) { return slot.id == id; });
}

} // namespace tolkoran::service
