// Translation with warm Apertium pipelines: routes, pools of pipelines per
// mode, splitting of long texts, and recovery from stuck or dead stages.
#pragma once

#include "service/modes.h"
#include "service/pipeline.h"
#include "service/translator.h"

#include <boost/asio/thread_pool.hpp>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

struct EngineOptions {
    std::string modesDir = "/usr/share/apertium/modes";
    std::chrono::milliseconds timeLimit{20000}; // per piece of text and hop
    int renewAfter = 2000;                      // uses before a pipeline is replaced
    int pipelinesPerMode = 2;
    std::size_t pieceLimit = 16384; // bytes of text per flush block
};

class Engine : public Translator {
public:
    explicit Engine(EngineOptions options);
    ~Engine() override;

    Outcome Translate(std::string_view pairCode, std::string_view text) override;

    std::vector<std::string> InstalledProgramPairs() const override {
        return router_.InstalledProgramPairs();
    }

    // Starts the pipelines of a pair's route in the background.
    void WarmAsync(std::string_view pairCode) override;

    std::string Kind() const override { return "apertium"; }

    // Reaps idle pipelines with a dead stage and starts their replacements.
    void CheckIdle();

    // Every stage process of every idle or busy pipeline is a child of the
    // service; this lists the modes that can be translated with.
    const Router& router() const { return router_; }

private:
    struct Pool {
        std::string mode;
        Stages stages;
        std::string error; // mode file could not be read or parsed
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::unique_ptr<Pipeline>> idle;
        int total = 0;    // idle + busy + starting
        int starting = 0; // being started right now
    };

    Pool* PoolFor(const std::string& mode);
    // A running pipeline of the pool, started if need be; null with `error`
    // set when none can be started.
    std::unique_ptr<Pipeline> Acquire(Pool& pool, std::string& error);
    // Returns a pipeline after use; a broken or worn-out one is destroyed
    // (killed and reaped) and a replacement is started in the background.
    void Release(Pool& pool, std::unique_ptr<Pipeline> pipeline, bool healthy);
    void Replenish(Pool& pool);

    EngineOptions options_;
    Router router_;
    std::map<std::string, std::unique_ptr<Pool>> pools_; // fixed after construction
    boost::asio::thread_pool background_{1};
};

} // namespace tolkoran::service
