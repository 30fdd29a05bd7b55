#include "service/local/engine.h"

#include "protocol/pairs.h"
#include "service/local/plaintext.h"
#include "service/local/stream.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <fstream>
#include <optional>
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

bool Empty(std::string_view text) {
    return text.empty();
}

// The smallest piece a document's stream is cut into for its pipelines:
// smaller ones would cost more in hand-overs than they win in parallel.
constexpr std::size_t kMinStreamPiece = 16384;

} // namespace

Outcome Engine::NoPool(const std::string& mode) const {
    const auto error = m_modeErrors.find(mode);
    return {Outcome::Kind::Failed,
            "The translation engine could not be started: " +
                (error != m_modeErrors.end() ? error->second : "no mode " + mode)};
}

std::string Engine::Failure(const std::string& mode, Pipeline::Status status,
                            std::chrono::milliseconds timeLimit) {
    const std::string what =
        status == Pipeline::Status::TimedOut
            ? "did not answer within " + std::to_string(timeLimit.count()) + " ms"
            : "stopped unexpectedly";
    return "The translation engine (" + mode + ") " + what +
           "; it has been restarted, please try again.";
}

// What differs between a text and a document's stream on their way
// through the pipelines.
struct Engine::Feed {
    // An input left as it is, with no hop run for it.
    bool (*untouched)(std::string_view);
    // A hop's input cut into pieces, whose concatenation it is.
    std::function<std::vector<std::string_view>(std::string_view)> split;
    // A piece as the pipeline takes it (none: as it is), and the pipeline's
    // output as the next hop (or the answer) takes it.
    std::string (*in)(std::string_view);
    std::string (*out)(std::string_view);
    int lanes = 1;
    std::chrono::milliseconds timeLimit;
};

struct Engine::Work {
    Feed feed;
    std::vector<std::string> route;
    std::size_t hop = 0;
    std::string current; // the input as the hop before left it
    boost::asio::any_io_executor executor;
    Done done;
    CancelPtr cancel; // may be null
    // The hop under way.
    PipelinePool* pool = nullptr;
    std::vector<std::string_view> pieces; // of `current`
    std::vector<std::string> outputs;
    std::size_t next = 0; // the next piece to hand out
    int lanes = 0;        // pieces being translated
    std::optional<Outcome> failure; // the first one

    bool Cancelled() const { return cancel && cancel->Cancelled(); }
    void Fail(Outcome outcome) {
        if (!failure)
            failure = std::move(outcome);
    }
};

void Engine::Translate(std::string_view pairCode, std::string_view text,
                       const boost::asio::any_io_executor& executor, Done done,
                       const CancelPtr& cancel) {
    Feed feed;
    feed.untouched = Blank; // blanks stay as they are
    feed.split = [limit = m_options.pieceLimit](std::string_view input) {
        return SplitForTranslation(input, limit);
    };
    feed.in = FormatForApertium;
    // Unknown-word marks go here, so that a further hop never sees them.
    feed.out = UnformatFromApertium;
    feed.lanes = 1;
    feed.timeLimit = m_options.timeLimit;
    Start(pairCode, std::string(text), std::move(feed), executor, std::move(done), cancel, false);
}

void Engine::TranslateStream(std::string_view pairCode, std::string stream,
                             const StreamOptions& options,
                             const boost::asio::any_io_executor& executor, Done done,
                             const CancelPtr& cancel) {
    Feed feed;
    feed.untouched = Empty;
    // A stream of several pieces' worth is cut into as many pieces as it
    // may use pipelines at once, so that each gets one: the second piece's
    // wait also lets the pool start a further pipeline.
    const std::size_t ways = static_cast<std::size_t>(std::max(1, options.lanes));
    feed.split = [ways, limit = std::max(options.pieceLimit, kMinStreamPiece)](std::string_view input) {
        return SplitStream(input, std::clamp<std::size_t>(input.size() / ways + 1, kMinStreamPiece, limit));
    };
    feed.in = nullptr;
    // The marks go here, so that a further hop never sees them.
    feed.out = StripMarks;
    feed.lanes = static_cast<int>(ways);
    feed.timeLimit = options.timeLimit;
    // The caller may be on a worker: from here on everything that touches
    // the work runs on the executor.
    Start(pairCode, ProtectMarks(stream), std::move(feed), executor, std::move(done), cancel, true);
}

void Engine::Start(std::string_view pairCode, std::string input, Feed feed,
                   const boost::asio::any_io_executor& executor, Done done, const CancelPtr& cancel,
                   bool post) {
    std::vector<std::string> route = m_router.Route(pairCode);
    if (route.empty())
        return done({Outcome::Kind::NotInstalled, {}});
    auto work = std::make_shared<Work>();
    work->feed = std::move(feed);
    work->route = std::move(route);
    work->current = std::move(input);
    work->executor = executor;
    work->done = std::move(done);
    work->cancel = cancel;
    if (post)
        return boost::asio::post(executor, [this, work] { NextHop(work); });
    NextHop(work);
}

void Engine::NextHop(const WorkPtr& work) {
    if (work->hop == work->route.size() || work->feed.untouched(work->current))
        return work->done({Outcome::Kind::Ok, std::move(work->current)});
    if (work->Cancelled())
        return work->done(CancelledOutcome());
    const std::string& mode = work->route[work->hop];
    work->pool = PoolFor(mode);
    if (!work->pool)
        return work->done(NoPool(mode));
    work->pieces = work->feed.split(work->current);
    work->outputs.assign(work->pieces.size(), {});
    work->next = 0;
    work->lanes = static_cast<int>(
        std::min(work->pieces.size(), static_cast<std::size_t>(std::max(1, work->feed.lanes))));
    if (work->lanes == 0) {
        ++work->hop;
        return NextHop(work);
    }
    for (int lane = work->lanes; lane > 0; --lane)
        NextPiece(work);
}

void Engine::NextPiece(const WorkPtr& work) {
    if (work->Cancelled())
        work->Fail(CancelledOutcome());
    if (work->failure || work->next == work->pieces.size())
        return LaneDone(work);
    RunPiece(work, work->next++, false);
}

void Engine::RunPiece(const WorkPtr& work, std::size_t index, bool retried) {
    work->pool->AcquireAsync(
        work->executor, work->cancel,
        [this, work, index, retried](PipelinePool::Lease lease, const std::string& error) {
            if (work->Cancelled()) {
                lease.Done(true);
                work->Fail(CancelledOutcome());
                return LaneDone(work);
            }
            if (!lease) {
                work->Fail({Outcome::Kind::Failed,
                            "The translation engine could not be started: " + error});
                return LaneDone(work);
            }
            // The lease lives until the pipeline's answer is in.
            auto held = std::make_shared<PipelinePool::Lease>(std::move(lease));
            const std::string_view piece = work->pieces[index];
            const std::string formatted = work->feed.in ? work->feed.in(piece) : std::string();
            (*held)->RunAsync(
                work->executor, work->feed.in ? std::string_view(formatted) : piece,
                work->feed.timeLimit,
                [this, work, index, retried, held](Pipeline::Status status,
                                                   const std::string& output) {
                    held->Done(status == Pipeline::Status::Ok);
                    if (status == Pipeline::Status::Ok) {
                        work->outputs[index] = work->feed.out(output);
                        return NextPiece(work);
                    }
                    // A pipeline whose stage died under the piece is
                    // replaced, and the piece goes once more through
                    // another one.
                    if (status == Pipeline::Status::Died && !retried && !work->failure)
                        return RunPiece(work, index, true);
                    work->Fail({Outcome::Kind::Failed,
                                Failure(work->route[work->hop], status, work->feed.timeLimit)});
                    LaneDone(work);
                });
        });
}

void Engine::LaneDone(const WorkPtr& work) {
    if (--work->lanes > 0)
        return;
    if (work->failure)
        return work->done(std::move(*work->failure));
    std::string next;
    for (const std::string& output : work->outputs)
        next += output;
    work->current = std::move(next);
    work->pieces.clear();
    work->outputs.clear();
    ++work->hop;
    NextHop(work);
}

} // namespace tolkoran::service
