#include "service/local/engine.h"

#include "protocol/pairs.h"
#include "service/local/plaintext.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace tolkoran::service {

Engine::Engine(EngineOptions options, WorkerPool& workers)
    : m_options(std::move(options)), m_router(ListModes(m_options.modesDir)),
      m_budget(static_cast<int>(std::thread::hardware_concurrency())), m_cpuTimes(ReadCpuTimes()),
      m_workers(workers) {
    if (m_options.keptPair.empty())
        m_options.keptPair = std::string(kLangPairs[kDefaultLangPair].code);
    const std::vector<std::string> kept = m_router.Route(m_options.keptPair);
    for (const auto& mode : ListModes(m_options.modesDir)) {
        std::ifstream file(m_options.modesDir + "/" + mode + ".mode");
        std::stringstream text;
        text << file.rdbuf();
        if (!file) {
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
        pool.stages = m_options.stages;
        pool.keep = std::find(kept.begin(), kept.end(), mode) != kept.end() ? 1 : 0;
        m_pools.emplace(mode, std::make_unique<PipelinePool>(mode, std::move(parse.stages), pool,
                                                             [this](std::function<void()> job) {
                                                                 m_workers.Post(std::move(job));
                                                             }));
    }
}

void Engine::Stop() {
    for (auto& entry : m_pools)
        entry.second->Stop();
}

PipelinePool* Engine::PoolFor(const std::string& mode) {
    const auto it = m_pools.find(mode);
    return it == m_pools.end() ? nullptr : it->second.get();
}

void Engine::WarmAsync(std::string_view pairCode) {
    for (const auto& mode : m_router.Route(pairCode))
        if (PipelinePool* pool = PoolFor(mode))
            pool->Warm();
}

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
    for (int field = 0; field < 8 && stat >> value; ++field) {
        times.total += value;
        if (field == 3 || field == 4)
            times.idle += value;
    }
    return times;
}

namespace {

bool Blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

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

struct Engine::Work {
    std::vector<std::string> route;
    std::size_t hop = 0;
    std::string current; // the text as the hop before left it
    boost::asio::any_io_executor executor;
    Done done;
    CancelPtr cancel; // may be null
    // The hop under way.
    bool retried = false; // a pipeline died under it once already
    PipelinePool::Lease lease;
    std::vector<std::string_view> pieces; // of `current`
    std::size_t piece = 0;
    std::string translated;
};

void Engine::Translate(std::string_view pairCode, std::string_view text,
                       const boost::asio::any_io_executor& executor, Done done,
                       const CancelPtr& cancel) {
    std::vector<std::string> route = m_router.Route(pairCode);
    if (route.empty())
        return done({Outcome::Kind::NotInstalled, {}});
    auto work = std::make_shared<Work>();
    work->route = std::move(route);
    work->current = std::string(text);
    work->executor = executor;
    work->done = std::move(done);
    work->cancel = cancel;
    NextHop(work);
}

void Engine::NextHop(const std::shared_ptr<Work>& work) {
    if (work->hop == work->route.size() || Blank(work->current))
        return work->done({Outcome::Kind::Ok, std::move(work->current)}); // blanks stay as they are
    const std::string& mode = work->route[work->hop];
    PipelinePool* pool = PoolFor(mode);
    if (!pool)
        return work->done(NoPool(mode));
    pool->AcquireAsync(work->executor, work->cancel,
                       [this, work](PipelinePool::Lease lease, const std::string& error) {
                           if (work->cancel && work->cancel->Cancelled()) {
                               lease.Done(true);
                               return work->done(CancelledOutcome());
                           }
                           if (!lease)
                               return work->done(
                                   {Outcome::Kind::Failed,
                                    "The translation engine could not be started: " + error});
                           work->lease = std::move(lease);
                           work->pieces = SplitForTranslation(work->current, m_options.pieceLimit);
                           work->piece = 0;
                           work->translated.clear();
                           RunPiece(work);
                       });
}

void Engine::RunPiece(const std::shared_ptr<Work>& work) {
    if (work->cancel && work->cancel->Cancelled()) {
        work->lease.Done(true);
        return work->done(CancelledOutcome());
    }
    if (work->piece == work->pieces.size()) {
        work->lease.Done(true);
        work->current = std::move(work->translated);
        ++work->hop;
        work->retried = false;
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
            if (status == Pipeline::Status::TimedOut || work->retried)
                return work->done({Outcome::Kind::Failed, Failure(work->route[work->hop], status)});
            // A stage died under the text: the pipeline is replaced, and the
            // hop goes once more through another one.
            work->retried = true;
            NextHop(work);
        });
}

} // namespace tolkoran::service
