// Chinese script conversion offline with OpenCC: Simplified to Taiwan's
// Traditional characters and phrases, and back. Each converter is loaded
// once and shared by all requests (OpenCC's converters are thread-safe).
#pragma once

#include "service/translator.h"

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace opencc {
class SimpleConverter;
}

namespace tolkoran::service {

// The converters themselves; converting takes no lock and may block for
// a long text, so ChineseScriptsInBackground does it on a worker.
class ChineseScripts {
public:
    // Loads the configurations from `dataDir` ("" for OpenCC's own search
    // path). A configuration that cannot be loaded leaves its pair out, with
    // the reason in LoadErrors().
    explicit ChineseScripts(const std::string& dataDir = {});
    ~ChineseScripts();

    // NotInstalled for a pair it has not loaded.
    Outcome Convert(std::string_view pairCode, std::string_view text) const;
    // A document's stream converted run by run (the text between its
    // blanks), the blanks kept; stops at the first run that fails, or once
    // `cancel` (may be null) is set.
    Outcome ConvertStream(std::string_view pairCode, std::string_view stream,
                          const CancelPtr& cancel) const;
    std::vector<std::string> InstalledProgramPairs() const;

    const std::vector<std::string>& LoadErrors() const { return m_errors; }

    // The codes whose configuration file is in `dataDir` (or, for "", in
    // the working folder or OpenCC's own data folder), without loading them.
    static std::vector<std::string> PairsWithConfigs(const std::string& dataDir);

private:
    struct Direction {
        std::string code; // "zh-CN|zh-TW"
        std::unique_ptr<opencc::SimpleConverter> converter;
    };
    std::vector<Direction> m_directions;
    std::vector<std::string> m_errors;
};

// The OpenCC engine: ChineseScripts loaded in the background. OpenCC's
// dictionaries take about 100 ms of CPU to load, which at start would be
// taken from the default pair's pipelines loading on the same cores; so
// they load at the lowest priority, on a worker thread of their own.
// Meanwhile the pairs whose configuration files are there count as
// installed, and a request for one waits for the load on a worker.
class ChineseScriptsInBackground : public Translator {
public:
    // `report` gets the load errors, on the loading thread. `workers` must
    // have been joined before the engine goes.
    ChineseScriptsInBackground(std::string dataDir,
                               std::function<void(const std::vector<std::string>&)> report,
                               WorkerPool& workers);

    void Translate(std::string_view pairCode, std::string_view text,
                   const boost::asio::any_io_executor& executor, Done done,
                   const CancelPtr& cancel) override;
    // A document's stream, on a worker as a text is; the lanes and piece
    // size do not matter to OpenCC.
    Documents DocumentWay() const override { return Documents::Stream; }
    void TranslateStream(std::string_view pairCode, std::string stream,
                         const StreamOptions& options, const boost::asio::any_io_executor& executor,
                         Done done, const CancelPtr& cancel) override;
    std::vector<std::string> InstalledProgramPairs() const override;
    void WarmAsync(std::string_view) override {}
    std::string Kind() const override { return "opencc"; }
    unsigned long Generation() const override { return Loaded() ? 1 : 0; }

private:
    bool Loaded() const;

    WorkerPool& m_workers;
    std::vector<std::string> m_expected; // until loaded
    std::shared_future<std::shared_ptr<const ChineseScripts>> m_scripts;
};

} // namespace tolkoran::service
