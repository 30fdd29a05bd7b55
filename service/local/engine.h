// Translation with warm Apertium pipelines: routes, pools of pipelines per
// mode, splitting of long texts, and recovery from stuck or dead stages.
#pragma once

#include "service/routes/modes.h"
#include "service/local/pipeline.h"
#include "service/local/pool.h"
#include "service/translator.h"


#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

struct EngineOptions {
    std::string modesDir = "/usr/share/apertium/modes";
    std::chrono::milliseconds timeLimit{20000}; // per piece of text and hop
    int renewAfter = 2000;                      // uses before a pipeline is replaced
    int pipelinesPerMode = 2;                   // at most, per translation direction
    std::size_t pieceLimit = 16384;             // bytes of text per flush block
    // Pipelines of a direction unused this long are stopped; those of the
    // kept pair's route keep one each. Zero keeps them all.
    std::chrono::seconds pipelineIdle{600};
    std::string keptPair; // the program's default pair when empty
    // Where the pipelines' stages are listed while they run, if anywhere.
    StageRegistry* stages = nullptr;
};

// Time all of the machine's cores spent idle, and in all, since boot (in
// clock ticks, from /proc/stat); both zero where it cannot be read.
struct CpuTimes {
    unsigned long long idle = 0;
    unsigned long long total = 0;
};
CpuTimes ReadCpuTimes();

class Engine : public Translator {
public:
    // Pipelines start and stop on `workers`, which must have been joined
    // before the engine goes.
    Engine(EngineOptions options, WorkerPool& workers);

    // Runs the text hop by hop through the route's pipelines from the
    // event loop, with no thread of its own: a piece whose pipelines are
    // all busy waits in its pool's queue.
    void Translate(std::string_view pairCode, std::string_view text,
                   const boost::asio::any_io_executor& executor, Done done,
                   const CancelPtr& cancel) override;

    // A document's stream takes the same road, with its marks kept out of
    // the pipelines' way, several pieces of it at once.
    Documents DocumentWay() const override { return Documents::Stream; }
    void TranslateStream(std::string_view pairCode, std::string stream,
                         const StreamOptions& options, const boost::asio::any_io_executor& executor,
                         Done done, const CancelPtr& cancel) override;

    std::vector<std::string> InstalledProgramPairs() const override {
        return m_router.InstalledProgramPairs();
    }

    // Starts the pipelines of a pair's route in the background.
    void WarmAsync(std::string_view pairCode) override;

    std::string Kind() const override { return "apertium"; }

    // Replaces idle pipelines with a dead stage and stops those unused for
    // longer than the idle limit, and measures how many cores the machine
    // left idle since the last call; called about once a second.
    void CheckIdle();

    // The modes a pair's text goes through, in order; empty when none.
    std::vector<std::string> Route(std::string_view pairCode) const { return m_router.Route(pairCode); }

    // For the service's end: requests waiting for a pipeline leave at once,
    // none is served any more and no pipeline starts; pieces running may
    // finish (StageRegistry::KillAll ends them).
    void Stop();

    // The pool of a mode, null for a mode that is not installed.
    PipelinePool* PoolFor(const std::string& mode);

private:
    struct Feed;
    struct Work;
    using WorkPtr = std::shared_ptr<Work>;
    Outcome NoPool(const std::string& mode) const;
    static std::string Failure(const std::string& mode, Pipeline::Status status,
                               std::chrono::milliseconds timeLimit);
    // The one hop driver, for texts and streams alike: each hop's input is
    // cut into pieces, which go to the mode's pipelines up to `lanes` at a
    // time, each on a pipeline of its own, so that other requests get their
    // turn between pieces; all of it on the request's executor.
    void Start(std::string_view pairCode, std::string input, Feed feed,
               const boost::asio::any_io_executor& executor, Done done, const CancelPtr& cancel,
               bool post);
    void NextHop(const WorkPtr& work);
    void NextPiece(const WorkPtr& work);
    void RunPiece(const WorkPtr& work, std::size_t index, bool retried);
    void LaneDone(const WorkPtr& work);

    EngineOptions m_options;
    Router m_router;
    // The cores the pools' further pipelines and renewals may use.
    PoolBudget m_budget;
    CpuTimes m_cpuTimes; // at the last CheckIdle
    // Starts of pipelines and stops of retired ones; a start mostly waits
    // for its stages to load.
    WorkerPool& m_workers;
    std::map<std::string, std::string> m_modeErrors; // mode file unreadable or malformed
    std::map<std::string, std::unique_ptr<PipelinePool>> m_pools; // fixed after construction
};

} // namespace tolkoran::service
