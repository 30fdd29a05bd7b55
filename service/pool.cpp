#include "service/pool.h"

#include <algorithm>
#include <utility>

namespace tolkoran::service {

PipelinePool::PipelinePool(std::string mode, Stages stages, Options options, Spawn spawn)
    : mode_(std::move(mode)), stages_(std::move(stages)), options_(options),
      spawn_(std::move(spawn)) {}

PipelinePool::~PipelinePool() = default; // the slots' pipelines kill and reap their stages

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
        for (Slot& slot : slots_) {
            if (!slot.busy) {
                slot.busy = true;
                --waiting_;
                return Lease(this, &slot);
            }
        }
        const int running = static_cast<int>(slots_.size());
        if (running == 0 && startingNew_ == 0 && startFailures_ != failuresBefore) {
            // Nothing runs and the start made for this request failed.
            --waiting_;
            error = lastStartError_;
            return {};
        }
        // Start one more while requests outnumber the starts under way;
        // whichever pipeline is free first serves this request.
        if (startingNew_ < waiting_ && running + startingNew_ < std::max(options_.maxPipelines, 1))
            StartLocked(0);
        changed_.wait(lock);
    }
}

void PipelinePool::Release(Slot* slot, bool healthy) {
    Slots out;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = FindLocked(slot->id);
        ++slot->pipeline->uses;
        slot->busy = false;
        slot->idleSince = Clock::now();
        if (!healthy || slot->retire) {
            RetireLocked(it, out);
            // A mode in use is never left without a pipeline.
            if (!healthy && slots_.empty() && startingNew_ == 0)
                StartLocked(0);
        } else if (slot->pipeline->uses >= options_.renewAfter && !slot->replacing) {
            slot->replacing = true;
            StartLocked(slot->id);
        }
        changed_.notify_all();
    }
    StopInBackground(std::move(out));
}

void PipelinePool::Warm() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (slots_.empty() && startingNew_ == 0)
        StartLocked(0);
}

void PipelinePool::StartLocked(unsigned long long replaces) {
    if (replaces)
        ++startingReplacements_;
    else
        ++startingNew_;
    spawn_([this, replaces] {
        std::string error;
        // Loading the dictionaries of a large pair takes seconds on a busy
        // machine, much longer than a sentence may take.
        const auto limit = std::max(options_.timeLimit, std::chrono::milliseconds(60000));
        std::unique_ptr<Pipeline> p = Pipeline::Start(stages_, limit, error);
        OnStarted(std::move(p), replaces, error);
    });
}

void PipelinePool::OnStarted(std::unique_ptr<Pipeline> pipeline, unsigned long long replaces,
                             const std::string& error) {
    Slots out;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (replaces)
            --startingReplacements_;
        else
            --startingNew_;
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
            fresh.idleSince = Clock::now();
            slots_.insert(old, std::move(fresh));
            if (old != slots_.end()) {
                if (old->busy)
                    old->retire = true;
                else
                    RetireLocked(old, out);
            }
        }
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
            StartLocked(0);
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
