#include "service/engine.h"

#include "protocol/pairs.h"
#include "service/plaintext.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tolkoran::service {

Engine::Engine(EngineOptions options)
    : m_options(std::move(options)), m_router(ListModes(m_options.modesDir)) {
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
        pool.keep = std::find(kept.begin(), kept.end(), mode) != kept.end() ? 1 : 0;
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
    m_background.join();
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
    const auto now = PipelinePool::Clock::now();
    for (auto& entry : m_pools)
        entry.second->Tidy(now);
}

Outcome Engine::Translate(std::string_view pairCode, std::string_view text) {
    const std::vector<std::string> route = m_router.Route(pairCode);
    if (route.empty())
        return {Outcome::Kind::NotInstalled, {}};
    std::string current(text);
    for (const auto& mode : route) {
        if (current.find_first_not_of(" \t\r\n") == std::string::npos)
            break; // nothing to translate: blanks stay as they are
        PipelinePool* pool = PoolFor(mode);
        if (!pool) {
            const auto error = m_modeErrors.find(mode);
            return {Outcome::Kind::Failed,
                    "The translation engine could not be started: " +
                        (error != m_modeErrors.end() ? error->second : "no mode " + mode)};
        }
        // A pipeline whose stage died under this request is replaced, and
        // the text goes once more through another one.
        std::string translated, output;
        Pipeline::Status status = Pipeline::Status::Died;
        for (int attempt = 0; attempt < 2 && status == Pipeline::Status::Died; ++attempt) {
            std::string error;
            PipelinePool::Lease pipeline = pool->Acquire(error);
            if (!pipeline)
                return {Outcome::Kind::Failed,
                        "The translation engine could not be started: " + error};
            translated.clear();
            status = Pipeline::Status::Ok;
            for (std::string_view piece : SplitForTranslation(current, m_options.pieceLimit)) {
                status = pipeline->Run(FormatForApertium(piece), m_options.timeLimit, output);
                if (status != Pipeline::Status::Ok)
                    break;
                // Unknown-word marks go here, so that a further hop never sees them.
                translated += UnformatFromApertium(output);
            }
            pipeline.Done(status == Pipeline::Status::Ok);
        }
        if (status != Pipeline::Status::Ok) {
            const std::string what =
                status == Pipeline::Status::TimedOut
                    ? "did not answer within " + std::to_string(m_options.timeLimit.count()) + " ms"
                    : "stopped unexpectedly";
            return {Outcome::Kind::Failed, "The translation engine (" + mode + ") " + what +
                                               "; it has been restarted, please try again."};
        }
        current = std::move(translated);
    }
    return {Outcome::Kind::Ok, std::move(current)};
}

} // namespace tolkoran::service
