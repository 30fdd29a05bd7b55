#include "service/engine.h"

#include "service/plaintext.h"

#include <boost/asio/post.hpp>

#include <fstream>
#include <sstream>

namespace tolkoran::service {

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), router_(ListModes(options_.modesDir)) {
    for (const auto& mode : ListModes(options_.modesDir)) {
        auto pool = std::make_unique<Pool>();
        pool->mode = mode;
        std::ifstream file(options_.modesDir + "/" + mode + ".mode");
        std::stringstream text;
        text << file.rdbuf();
        if (!file) {
            pool->error = "cannot read the mode file of " + mode;
        } else {
            ModeParse parse = ParseModeFile(text.str());
            pool->stages = std::move(parse.stages);
            if (!parse.error.empty())
                pool->error = parse.error + " (" + mode + ")";
        }
        pools_.emplace(mode, std::move(pool));
    }
}

Engine::~Engine() {
    background_.join();
    // The pools' destructors kill and reap the idle pipelines.
}

Engine::Pool* Engine::PoolFor(const std::string& mode) {
    const auto it = pools_.find(mode);
    return it == pools_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Pipeline> Engine::Acquire(Pool& pool, std::string& error) {
    if (!pool.error.empty()) {
        error = pool.error;
        return nullptr;
    }
    std::unique_lock<std::mutex> lock(pool.mutex);
    for (;;) {
        while (!pool.idle.empty()) {
            std::unique_ptr<Pipeline> p = std::move(pool.idle.back());
            pool.idle.pop_back();
            if (p->Alive())
                return p;
            --pool.total; // a stage died while idle: drop it, try the next
            lock.unlock();
            p.reset();
            lock.lock();
        }
        // Wait for a pipeline being started rather than start one more.
        if (pool.starting == 0 && pool.total < options_.pipelinesPerMode)
            break;
        pool.changed.wait(lock);
    }
    ++pool.total;
    ++pool.starting;
    lock.unlock();
    std::unique_ptr<Pipeline> p = Pipeline::Start(pool.stages, options_.timeLimit, error);
    lock.lock();
    --pool.starting;
    if (!p) {
        --pool.total;
        error = "cannot start the " + pool.mode + " pipeline: " + error;
    }
    pool.changed.notify_all();
    return p;
}

void Engine::Release(Pool& pool, std::unique_ptr<Pipeline> pipeline, bool healthy) {
    ++pipeline->uses;
    if (healthy && pipeline->uses < options_.renewAfter) {
        std::lock_guard<std::mutex> lock(pool.mutex);
        pool.idle.push_back(std::move(pipeline));
        pool.changed.notify_one();
        return;
    }
    pipeline.reset();
    {
        std::lock_guard<std::mutex> lock(pool.mutex);
        --pool.total;
        pool.changed.notify_all();
    }
    Replenish(pool);
}

void Engine::Replenish(Pool& pool) {
    boost::asio::post(background_, [this, &pool] {
        {
            std::lock_guard<std::mutex> lock(pool.mutex);
            if (!pool.idle.empty() || pool.starting > 0)
                return;
        }
        std::string error;
        // A pipeline that cannot be started is retried by the next request.
        if (auto p = Acquire(pool, error))
            Release(pool, std::move(p), true);
    });
}

void Engine::WarmAsync(std::string_view pairCode) {
    for (const auto& mode : router_.Route(pairCode))
        if (Pool* pool = PoolFor(mode))
            Replenish(*pool);
}

void Engine::CheckIdle() {
    for (auto& [mode, pool] : pools_) {
        (void)mode;
        std::vector<std::unique_ptr<Pipeline>> dead;
        {
            std::lock_guard<std::mutex> lock(pool->mutex);
            auto& idle = pool->idle;
            for (auto it = idle.begin(); it != idle.end();) {
                if ((*it)->Alive()) {
                    ++it;
                } else {
                    dead.push_back(std::move(*it));
                    it = idle.erase(it);
                    --pool->total;
                }
            }
        }
        if (!dead.empty()) {
            dead.clear(); // kill and reap outside the lock
            Replenish(*pool);
        }
    }
}

Outcome Engine::Translate(std::string_view pairCode, std::string_view text) {
    const std::vector<std::string> route = router_.Route(pairCode);
    if (route.empty())
        return {Outcome::Kind::NotInstalled, {}};
    std::string current(text);
    for (const auto& mode : route) {
        if (current.find_first_not_of(" \t\r\n") == std::string::npos)
            break; // nothing to translate: blanks stay as they are
        Pool* pool = PoolFor(mode);
        std::string error;
        std::unique_ptr<Pipeline> pipeline = pool ? Acquire(*pool, error) : nullptr;
        if (!pipeline)
            return {Outcome::Kind::Failed, "The translation engine could not be started: " + error};
        std::string translated, output;
        for (std::string_view piece : SplitForTranslation(current, options_.pieceLimit)) {
            const Pipeline::Status status =
                pipeline->Run(FormatForApertium(piece), options_.timeLimit, output);
            if (status != Pipeline::Status::Ok) {
                Release(*pool, std::move(pipeline), false);
                const std::string what = status == Pipeline::Status::TimedOut
                                             ? "did not answer within " +
                                                   std::to_string(options_.timeLimit.count()) +
                                                   " ms"
                                             : "stopped unexpectedly";
                return {Outcome::Kind::Failed, "The translation engine (" + mode + ") " + what +
                                                   "; it has been restarted, please try again."};
            }
            // Unknown-word marks go here, so that a further hop never sees them.
            translated += UnformatFromApertium(output);
        }
        Release(*pool, std::move(pipeline), true);
        current = std::move(translated);
    }
    return {Outcome::Kind::Ok, std::move(current)};
}

} // namespace tolkoran::service
