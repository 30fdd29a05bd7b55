#include "service/pool.h"

#include <algorithm>
#include <utility>

namespace tolkoran::service {

bool PoolBudget::ClaimFurtherStart() {
    if (m_busy.load() + m_loading.load() >= m_cores || m_further.load() >= m_cores)
        return false;
    return ClaimRenewal();
}

bool PoolBudget::ClaimRenewal() {
    bool expected = false;
    return m_starting.compare_exchange_strong(expected, true);
}

PipelinePool::PipelinePool(std::string mode, Stages stages, Options options, Spawn spawn)
    : mode_(std::move(mode)), stages_(std::move(stages)), options_(options),
      spawn_(std::move(spawn)) {}

PipelinePool::~PipelinePool() {
    // The slots' pipelines kill and reap their stages.
    if (options_.budget)
        options_.budget->AddFurther(-m_furtherCounted);
}

PipelinePool::Lease PipelinePool::Acquire(std::string& error) {
    std::unique_lock<std::mutex> lock(mutex_);
    lastUse_ = Clock::now();
    const unsigned long failuresBefore = startFailures_;
    ++waiting_;
    for (;;) {
        // The first idle pipeline in list order, so that under light use the
        // same few stay warm and the rest reach the idle limit. A stage that
        // died while idle shows in Run, which the caller answers by trying
        // another pipeline; checking every stage here would cost each
        // request a system call per stage.
        if (Slot* slot = TakeIdleLocked()) {
            --waiting_;
            return Lease(this, slot);
        }
        const int running = static_cast<int>(slots_.size());
        if (running == 0 && startingNew_ == 0 && startFailures_ != failuresBefore) {
            // Nothing runs and the start made for this request failed.
            --waiting_;
            error = lastStartError_;
            return {};
        }
        // This request queues: a first pipeline is started if none is, or a
        // further one while the budget allows; whichever pipeline is free
        // first serves this request, so it never waits for a start as such.
        if (startingNew_ == 0) {
            if (running == 0)
                StartLocked(StartKind::First);
            else if (running < options_.maxPipelines && MayStartFurtherLocked())
                StartLocked(StartKind::Further);
        }
        changed_.wait(lock);
    }
}

PipelinePool::Lease PipelinePool::TryAcquire() {
    std::lock_guard<std::mutex> lock(mutex_);
    lastUse_ = Clock::now();
    Slot* slot = TakeIdleLocked();
    return slot ? Lease(this, slot) : Lease();
}

PipelinePool::Slot* PipelinePool::TakeIdleLocked() {
    for (Slot& slot : slots_) {
        if (!slot.busy) {
            slot.busy = true;
            if (options_.budget)
                options_.budget->AddBusy(1);
            return &slot;
        }
    }
    return nullptr;
}

void PipelinePool::Release(Slot* slot, bool healthy) {
    Slots out;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = FindLocked(slot->id);
        ++slot->pipeline->uses;
        slot->busy = false;
        if (options_.budget)
            options_.budget->AddBusy(-1);
        slot->idleSince = Clock::now();
        if (!healthy || slot->retire) {
            RetireLocked(it, out);
            // A mode in use is never left without a pipeline.
            if (!healthy && slots_.empty() && startingNew_ == 0)
                StartLocked(StartKind::First);
        } else if (!slot->replacing && MayRenewLocked(*slot)) {
            slot->replacing = true;
            StartLocked(StartKind::Renewal, slot->id);
        }
        SyncBudgetLocked();
        changed_.notify_all();
    }
    StopInBackground(std::move(out));
}

void PipelinePool::Warm() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (slots_.empty() && startingNew_ == 0)
        StartLocked(StartKind::First);
}

bool PipelinePool::MayStartFurtherLocked() {
    return !options_.budget || options_.budget->ClaimFurtherStart();
}

bool PipelinePool::MayRenewLocked(const Slot& slot) {
    // A further pipeline that has become the direction's first (the one
    // before it stopped) is renewed at once, so that the first pipeline
    // runs at normal priority again.
    const bool due = slot.pipeline->uses >= options_.renewAfter ||
                     (slot.niced && !slots_.empty() && slots_.front().id == slot.id);
    return due && (!options_.budget || options_.budget->ClaimRenewal());
}

void PipelinePool::SyncBudgetLocked() {
    if (!options_.budget)
        return;
    const int further = std::max(static_cast<int>(slots_.size()) + startingNew_ - 1, 0);
    options_.budget->AddFurther(further - m_furtherCounted);
    m_furtherCounted = further;
}

void PipelinePool::StartLocked(StartKind kind, unsigned long long replaces) {
    if (kind == StartKind::Renewal)
        ++startingReplacements_;
    else
        ++startingNew_;
    SyncBudgetLocked();
    if (options_.budget)
        options_.budget->AddLoading(1);
    const int nice = kind == StartKind::Further ? options_.furtherNice : 0;
    spawn_([this, kind, replaces, nice] {
        std::string error;
        // Loading the dictionaries of a large pair takes seconds on a busy
        // machine, much longer than a sentence may take.
        const auto limit = std::max(options_.timeLimit, std::chrono::milliseconds(60000));
        std::unique_ptr<Pipeline> p = Pipeline::Start(stages_, limit, error, nice);
        OnStarted(std::move(p), kind, replaces, error);
    });
}

void PipelinePool::OnStarted(std::unique_ptr<Pipeline> pipeline, StartKind kind,
                             unsigned long long replaces, const std::string& error) {
    Slots out;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (kind == StartKind::Renewal)
            --startingReplacements_;
        else
            --startingNew_;
        if (options_.budget) {
            options_.budget->AddLoading(-1);
            if (kind != StartKind::First)
                options_.budget->EndStart();
        }
        const auto old = replaces ? FindLocked(replaces) : slots_.end();
        lastStartFailed_ = !pipeline;
        if (!pipeline) {
            lastStartError_ = "cannot start the " + mode_ + " pipeline: " + error;
            ++startFailures_;
            if (old != slots_.end())
                old->replacing = false; // tried again when it next comes back
        } else {
            // A replacement takes its predecessor's place in the order.
            Slot fresh;
            fresh.pipeline = std::move(pipeline);
            fresh.id = nextId_++;
            fresh.niced = kind == StartKind::Further && options_.furtherNice > 0;
            fresh.idleSince = Clock::now();
            slots_.insert(old, std::move(fresh));
            if (old != slots_.end()) {
                if (old->busy)
                    old->retire = true;
                else
                    RetireLocked(old, out);
            }
        }
        SyncBudgetLocked();
        changed_.notify_all();
    }
    // Still on the background thread.
    out.clear();
}

void PipelinePool::Tidy(Clock::time_point now) {
    Slots out;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bool died = false;
        for (auto it = slots_.begin(); it != slots_.end();) {
            const auto next = std::next(it);
            if (!it->busy && !it->pipeline->Alive()) {
                RetireLocked(it, out);
                died = true;
            }
            it = next;
        }
        if (options_.idleLimit.count() > 0) {
            // The longest idle go first, down to the kept number.
            std::vector<Slots::iterator> idle;
            for (auto it = slots_.begin(); it != slots_.end(); ++it)
                if (!it->busy && now - it->idleSince >= options_.idleLimit)
                    idle.push_back(it);
            std::sort(idle.begin(), idle.end(), [](Slots::iterator a, Slots::iterator b) {
                return a->idleSince < b->idleSince;
            });
            for (auto it : idle) {
                if (static_cast<int>(slots_.size()) <= options_.keep)
                    break;
                RetireLocked(it, out);
            }
        }
        const bool inUse = options_.idleLimit.count() == 0 || now - lastUse_ < options_.idleLimit;
        const int wanted = std::max(options_.keep, died && inUse ? 1 : 0);
        // After a failed start only a request tries again.
        if (!lastStartFailed_ && static_cast<int>(slots_.size()) + startingNew_ < wanted)
            StartLocked(StartKind::First);
        SyncBudgetLocked();
    }
    StopInBackground(std::move(out));
}

PipelinePool::Counts PipelinePool::Snapshot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    Counts counts;
    counts.running = static_cast<int>(slots_.size());
    counts.starting = startingNew_ + startingReplacements_;
    for (const auto& slot : slots_)
        counts.busy += slot.busy ? 1 : 0;
    return counts;
}

std::vector<pid_t> PipelinePool::Pids() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<pid_t> pids;
    for (const auto& slot : slots_)
        for (pid_t pid : slot.pipeline->Pids())
            if (pid > 0)
                pids.push_back(pid);
    return pids;
}

void PipelinePool::RetireLocked(Slots::iterator it, Slots& out) {
    out.splice(out.end(), slots_, it);
}

void PipelinePool::StopInBackground(Slots retired) {
    if (retired.empty())
        return;
    // Killing and reaping the stages takes a few milliseconds that no
    // request should wait for.
    auto shared = std::make_shared<Slots>(std::move(retired));
    spawn_([shared] { shared->clear(); });
}

PipelinePool::Slots::iterator PipelinePool::FindLocked(unsigned long long id) {
    return std::find_if(slots_.begin(), slots_.end(),
                        [id](const Slot& slot) { return slot.id == id; });
}

} // namespace tolkoran::service
