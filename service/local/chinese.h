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

class ChineseScripts : public Translator {
public:
    // Loads the configurations from `dataDir` ("" for OpenCC's own search
    // path). A configuration that cannot be loaded leaves its pair out, with
    // the reason in LoadErrors().
    explicit ChineseScripts(const std::string& dataDir = {});
    ~ChineseScripts() override;

    Outcome Translate(std::string_view pairCode, std::string_view text) override;
    std::vector<std::string> InstalledProgramPairs() const override;
    void WarmAsync(std::string_view) override {}
    std::string Kind() const override { return "opencc"; }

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

// ChineseScripts loaded on a thread of its own. OpenCC's dictionaries take
// about 100 ms of CPU to load, which at start would be taken from the
// default pair's pipelines loading on the same cores; so they load at the
// lowest priority (a thread's nice value is its own, and the thread ends
// once they are loaded). Meanwhile the pairs whose configuration files are
// there count as installed, and a request for one waits for the load.
class ChineseScriptsInBackground : public Translator {
public:
    // `report` gets the load errors, on the loading thread.
    ChineseScriptsInBackground(std::string dataDir,
                               std::function<void(const std::vector<std::string>&)> report);
    ~ChineseScriptsInBackground() override; // waits for the load

    Outcome Translate(std::string_view pairCode, std::string_view text) override;
    std::vector<std::string> InstalledProgramPairs() const override;
    void WarmAsync(std::string_view) override {}
    std::string Kind() const override { return "opencc"; }
    unsigned long Generation() const override { return Loaded() ? 1 : 0; }

private:
    bool Loaded() const;

    std::vector<std::string> m_expected; // until loaded
    std::shared_future<std::shared_ptr<ChineseScripts>> m_scripts;
};

} // namespace tolkoran::service
