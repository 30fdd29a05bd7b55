/*
 * Translates text by sending it through the modes of a pair's route, one hop after another, with a
 * pool of Apertium pipelines for each mode. Translate runs the route on the calling thread through
 * TranslateHops, which may wait for a pipeline. TranslateAsync keeps its state in a shared
 * AsyncTranslation and alternates between NextHop, which leases a pipeline, and RunPiece, which
 * sends one piece at a time; when it would have to wait, or a stage dies, it hands the remaining
 * route to TranslateHops on a spawned thread. The pools are created in the constructor, share one
 * budget and start pipelines on m_background.
 */
#include "service/engine.h"

#include "protocol/pairs.h"
#include "service/plaintext.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace tolkoran::service {

Engine::Engine(EngineOptions options)
    : m_options(std::move(options)), m_router(ListModes(m_options.modesDir)),
      m_budget(static_cast<int>(std::thread::hardware_concurrency())), m_cpuTimes(ReadCpuTimes()) {
    if (m_options.keptPair.empty())
        m_options.keptPair = std::string(kLangPairs[kDefaultLangPair].code);
    const std::vector<std::string> kept = m_router.Route(m_options.keptPair);
    for (const auto& mode : ListModes(m_options.modesDir)) {
        std::ifstream file(m_options.modesDir + "/" + mode + ".mode");
        std::stringstream text;
        text << file.rdbuf();
        // The stream is tested, not the text: a file that cannot be opened fails here, while an
        // empty one goes on to the parser as empty text.
        if (!file) {
            // The mode gets no pool, but the reason is kept so that NoPool can give it when a
            // translation needs this mode.
            m_modeErrors[mode] = "cannot read the mode file of " + mode;
            continue;
        }
        ModeParse parse = ParseModeFile(text.str());
        if (!parse.error.empty()) {
            m_modeErrors[mode] = parse.error + " (" + mode + ")";
            continue;
        }
        PipelinePool::Options pool;
        pool.timeLimit = m_options.timeLimit;
        pool.renewAfter = m_options.renewAfter;
        pool.maxPipelines = m_options.pipelinesPerMode;
        pool.idleLimit = m_options.pipelineIdle;
        pool.budget = &m_budget;
        // Modes on the kept pair's route get a keep value of 1, the others 0.
        pool.keep = std::find(kept.begin(), kept.end(), mode) != kept.end() ? 1 : 0;
        // The pool hands its jobs to this function, which queues them on m_background instead of
        // running them on the caller's thread.
        m_pools.emplace(mode, std::make_unique<PipelinePool>(mode, std::move(parse.stages), pool,
                                                             [this](std::function<void()> job) {
                                                                 boost::asio::post(m_background,
                                                                                   std::move(job));
                                                             }));
    }
}

Engine::~Engine() {
    // Starts under way finish (their pipelines are stopped with the pools);
    // queued ones are dropped.
    m_background.stop();
    // Joining here, before the members are destroyed, means no background job can still be using a
    // pool when the pools go.
    m_background.join();
}

void Engine::Stop() {
    for (auto& entry : m_pools)
        entry.second->Stop();
}

// Null for a mode that was not listed or whose file failed to load. The map is filled in the
// constructor and not changed later, so lookups take no lock.
PipelinePool* Engine::PoolFor(const std::string& mode) {
    const auto it = m_pools.find(mode);
    return it == m_pools.end() ? nullptr : it->second.get();
}

// Modes without a pool are passed over silently; their error shows when a translation reaches
// them.
void Engine::WarmAsync(std::string_view pairCode) {
    for (const auto& mode : m_router.Route(pairCode))
        if (PipelinePool* pool = PoolFor(mode))
            pool->Warm();
}

// Turns two readings of the CPU counters into a number of idle cores: if idle time grew by 300
// while the total grew by 400, on 8 cores, 6 are idle. The comparison is skipped when the earlier
// reading failed or the total has not grown, which also avoids dividing by zero. m_cpuTimes is
// updated without a lock, so calls must not overlap.
void Engine::CheckIdle() {
    const CpuTimes times = ReadCpuTimes();
    if (m_cpuTimes.total > 0 && times.total > m_cpuTimes.total)
        m_budget.SetIdleCores(static_cast<double>(times.idle - m_cpuTimes.idle) /
                              static_cast<double>(times.total - m_cpuTimes.total) *
                              m_budget.Cores());
    m_cpuTimes = times;
    const auto now = PipelinePool::Clock::now();
    for (auto& entry : m_pools)
        entry.second->Tidy(now);
}

CpuTimes ReadCpuTimes() {
    // The first line sums all cores: "cpu user nice system idle iowait irq
    // softirq steal ...". Idle and waiting for I/O count as idle.
    std::ifstream stat("/proc/stat");
    std::string name;
    CpuTimes times;
    if (!(stat >> name) || name != "cpu")
        return {};
    unsigned long long value = 0;
    // Stops after steal, because Linux already counts the guest times that follow within user and
    // nice. For "cpu 100 0 50 800 50 0 0 0" the total is 1000 and idle is 850.
    for (int field = 0; field < 8 && stat >> value; ++field) {
        times.total += value;
        if (field == 3 || field == 4)
            times.idle += value;
    }
    return times;
}

namespace {

// True for empty text too. Other kinds of space, such as a no-break space, count as text.
bool Blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

Outcome Cancelled() {
    return {Outcome::Kind::Failed, "The translation was cancelled."};
}

} // namespace

Outcome Engine::Translate(std::string_view pairCode, std::string_view text) {
    const std::vector<std::string> route = m_router.Route(pairCode);
    if (route.empty())
        return {Outcome::Kind::NotInstalled, {}};
    return TranslateHops(route, 0, std::string(text));
}

Outcome Engine::NoPool(const std::string& mode) const {
    const auto error = m_modeErrors.find(mode);
    return {Outcome::Kind::Failed,
            "The translation engine could not be started: " +
                (error != m_modeErrors.end() ? error->second : "no mode " + mode)};
}

std::string Engine::Failure(const std::string& mode, Pipeline::Status status) const {
    const std::string what =
        status == Pipeline::Status::TimedOut
            ? "did not answer within " + std::to_string(m_options.timeLimit.count()) + " ms"
            : "stopped unexpectedly";
    return "The translation engine (" + mode + ") " + what +
           "; it has been restarted, please try again.";
}

// Starts at any hop, with `current` being the text as the hops before it left it, so the
// asynchronous path can hand over in mid-route. Just a died pipeline is retried, once; a timeout
// fails at once, as another try could take the whole limit again.
Outcome Engine::TranslateHops(const std::vector<std::string>& route, std::size_t hop,
                              std::string current, Cancellation* cancel) {
    for (; hop < route.size(); ++hop) {
        const std::string& mode = route[hop];
        if (Blank(current))
            break; // nothing to translate: blanks stay as they are
        PipelinePool* pool = PoolFor(mode);
        if (!pool)
            return NoPool(mode);
        // A pipeline whose stage died under this request is replaced, and
        // the text goes once more through another one.
        std::string translated, output;
        Pipeline::Status status = Pipeline::Status::Died;
        for (int attempt = 0; attempt < 2 && status == Pipeline::Status::Died; ++attempt) {
            std::string error;
            PipelinePool::Lease pipeline = pool->Acquire(error, cancel);
            // Tested before the lease, so that a wait ended by cancelling is reported as cancelled
            // and not as a failed start.
            if (cancel && cancel->Cancelled())
                return Cancelled();
            if (!pipeline)
                return {Outcome::Kind::Failed,
                        "The translation engine could not be started: " + error};
            // Drops what a died first attempt had translated; the second attempt starts again from
            // the first piece and would otherwise repeat it.
            translated.clear();
            status = Pipeline::Status::Ok;
            for (std::string_view piece : SplitForTranslation(current, m_options.pieceLimit)) {
                if (cancel && cancel->Cancelled()) {
                    // Between pieces the pipeline has no text under way, so it goes back as
                    // healthy.
                    pipeline.Done(true);
                    return Cancelled();
                }
                status = pipeline->Run(FormatForApertium(piece), m_options.timeLimit, output);
                if (status != Pipeline::Status::Ok)
                    break;
                // Unknown-word marks go here, so that a further hop never sees them.
                translated += UnformatFromApertium(output);
            }
            pipeline.Done(status == Pipeline::Status::Ok);
        }
        if (status != Pipeline::Status::Ok)
            return {Outcome::Kind::Failed, Failure(mode, status)};
        // Must wait until the pieces are done with, since they are views into `current`.
        current = std::move(translated);
    }
    return {Outcome::Kind::Ok, std::move(current)};
}

// The state of one asynchronous translation, kept alive by the callbacks that share it. `current`
// stays unchanged while a hop runs: `pieces` points into it, and after a stage dies the hop is
// repeated from it.
struct Engine::AsyncTranslation {
    std::vector<std::string> route;
    std::size_t hop = 0;
    std::string current; // the text as the hop before left it
    boost::asio::any_io_executor executor;
    Spawn spawn;
    Done done;
    // The hop under way.
    PipelinePool::Lease lease;
    std::vector<std::string_view> pieces; // of `current`
    std::size_t piece = 0;
    std::string translated;
    CancelPtr cancel; // may be null
};

// Returns false, without ever calling `done`, when the pair has no route. Otherwise `done` gets
// the outcome, possibly before this returns: blank text finishes at once inside NextHop. The
// engine must outlive the work, as the callbacks hold `this`.
bool Engine::TranslateAsync(std::string_view pairCode, std::string_view text,
                            const boost::asio::any_io_executor& executor, const Spawn& spawn,
                            const Done& done, const CancelPtr& cancel) {
    std::vector<std::string> route = m_router.Route(pairCode);
    if (route.empty())
        return false;
    auto work = std::make_shared<AsyncTranslation>();
    work->route = std::move(route);
    work->current = std::string(text);
    work->executor = executor;
    work->spawn = spawn;
    work->done = done;
    work->cancel = cancel;
    NextHop(work);
    return true;
}

void Engine::NextHop(const std::shared_ptr<AsyncTranslation>& work) {
    if (work->hop == work->route.size() || Blank(work->current))
        return work->done({Outcome::Kind::Ok, std::move(work->current)});
    const std::string& mode = work->route[work->hop];
    PipelinePool* pool = PoolFor(mode);
    // A missing pool is not reported here; TranslateHops looks the mode up again and answers
    // through NoPool.
    if (pool)
        work->lease = pool->TryAcquire();
    if (!work->lease) {
        // Waiting for a pipeline blocks: the rest of the route goes to a
        // thread that may wait.
        work->spawn([this, work] {
            work->done(TranslateHops(work->route, work->hop, std::move(work->current),
                                     work->cancel.get()));
        });
        return;
    }
    work->pieces = SplitForTranslation(work->current, m_options.pieceLimit);
    work->piece = 0;
    work->translated.clear();
    RunPiece(work);
}

// Handles one piece and is called again by its callback, so the pieces run in order on a single
// lease. Cancelling takes effect between pieces; one already sent is not interrupted here.
void Engine::RunPiece(const std::shared_ptr<AsyncTranslation>& work) {
    if (work->cancel && work->cancel->Cancelled()) {
        work->lease.Done(true);
        return work->done(Cancelled());
    }
    if (work->piece == work->pieces.size()) {
        // The lease is returned before NextHop asks for the next one. Moving the new text into
        // `current` leaves `pieces` stale until NextHop splits again.
        work->lease.Done(true);
        work->current = std::move(work->translated);
        ++work->hop;
        return NextHop(work);
    }
    work->lease->RunAsync(
        work->executor, FormatForApertium(work->pieces[work->piece]), m_options.timeLimit,
        [this, work](Pipeline::Status status, const std::string& output) {
            if (status == Pipeline::Status::Ok) {
                // Unknown-word marks go here, so that a further hop never sees them.
                work->translated += UnformatFromApertium(output);
                ++work->piece;
                return RunPiece(work);
            }
            work->lease.Done(false);
            if (status == Pipeline::Status::TimedOut)
                return work->done({Outcome::Kind::Failed, Failure(work->route[work->hop], status)});
            // A stage died under the text: the hop goes once more through
            // another pipeline, waiting for one if need be.
            work->spawn([this, work] {
                // Repeats the whole hop, dropping the pieces already translated. TranslateHops
                // makes two attempts of its own, so a hop whose pipelines keep dying runs up to
                // three times in all.
                work->done(TranslateHops(work->route, work->hop, std::move(work->current),
                                         work->cancel.get()));
            });
        });
}

} // namespace tolkoran::service
