#include "service/pool.h"

#include <algorithm>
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

PipelinePool::Lease PipelinePool::Acquire(std::string& error, Cancellation* cancel) {
    // Wakes the wait below when the request is cancelled. Declared before the
    // lock, so that it ends after the lock is let go (Cancel holds its own
    // lock while it takes this pool's).
    const Cancellation::Registration wake =
        cancel ? cancel->OnCancel([this] {
            std::lock_guard<std::mutex> woken(m_mutex);
            m_changed.notify_all();
        })
               : Cancellation::Registration();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_lastUse = Clock::now();
    const unsigned long failuresBefore = m_startFailures;
    const Clock::time_point queued = Clock::now();
    const unsigned long long ticket = m_nextTicket++;
    m_queue.push_back(ticket);
    const auto leave = [&] {
        m_queue.erase(std::find(m_queue.begin(), m_queue.end(), ticket));
        // The next in line may take a pipeline that is idle now.
        m_changed.notify_all();
    };
    for (;;) {
        if (m_stopped || (cancel && cancel->Cancelled())) {
            leave();
            error = m_stopped ? "the service is stopping" : "the request was cancelled";
            return {};
        }
        // The oldest waiting request takes the first idle pipeline in list
        // order, so that under light use the same few stay warm and the
        // rest reach the idle limit; a later request never overtakes it,
        // or under load one request could lose the race for a pipeline
        // again and again. A stage that died while idle shows in Run, which
        // the caller answers by trying another pipeline; checking every
        // stage here would cost each request a system call per stage.
        if (m_queue.front() == ticket) {
            if (Slot* slot = TakeIdleLocked()) {
                leave();
                return Lease(this, slot);
            }
        }
        const int running = static_cast<int>(m_slots.size());
        if (running == 0 && m_startingNew == 0 && m_startFailures != failuresBefore) {
            // Nothing runs and the start made for this request failed.
            leave();
            error = m_lastStartError;
            return {};
        }
        // This request queues: a first pipeline is started if none is, or a
        // further one while the budget allows; whichever pipeline is free
        // first serves the oldest request, so none waits for a start as such.
        if (m_startingNew == 0) {
            if (running == 0)
                StartLocked(StartKind::First);
            else if (running < m_options.maxPipelines &&
                     MayStartFurtherLocked(Clock::now() - queued >= m_options.longWait))
                StartLocked(StartKind::Further);
        }
        // Woken by a pipeline coming free or up, or by the request ahead
        // taking one, or to look again once this request has waited long.
        m_changed.wait_for(lock, m_options.longWait);
    }
}

PipelinePool::Lease PipelinePool::TryAcquire() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastUse = Clock::now();
    if (!m_queue.empty() || m_stopped)
        return {}; // the requests waiting come first
    Slot* slot = TakeIdleLocked();
    return slot ? Lease(this, slot) : Lease();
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
        SyncBudgetLocked();
        m_changed.notify_all();
    }
    StopInBackground(std::move(out));
}

void PipelinePool::Stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = true;
    m_changed.notify_all();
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
        std::string error;
        // Loading the dictionaries of a large pair takes seconds on a busy
        // machine, much longer than a sentence may take.
        const auto limit = std::max(m_options.timeLimit, std::chrono::milliseconds(60000));
        std::unique_ptr<Pipeline> p = Pipeline::Start(m_stages, limit, error);
        OnStarted(std::move(p), kind, replaces, error);
    });
}

void PipelinePool::OnStarted(std::unique_ptr<Pipeline> pipeline, StartKind kind,
                             unsigned long long replaces, const std::string& error) {
    Slots out;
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
        SyncBudgetLocked();
        m_changed.notify_all();
    }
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
    counts.waiting = static_cast<int>(m_queue.size());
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
