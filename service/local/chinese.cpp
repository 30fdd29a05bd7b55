/*
 * Converts texts and document streams between Simplified and Taiwan's Traditional Chinese with
 * OpenCC. ChineseScripts holds the loaded converters and does the work on the calling thread.
 * ChineseScriptsInBackground posts the loading of one such object to the worker pool and hands it
 * out through a shared future, on which the translation jobs wait. Until that future is ready, the
 * list of installed pairs comes from a look at the configuration files alone.
 */
#include "service/local/chinese.h"

#include "protocol/pairs.h"
#include "service/local/stream.h"

#include <opencc/SimpleConverter.hpp>

#include <chrono>
#include <filesystem>
#include <future>

namespace tolkoran::service {

namespace {

struct Config {
    const char* code;
    const char* file;
};
// Taiwan's standard with its phrases (軟體, 滑鼠), and back.
constexpr Config kConfigs[] = {
    {"zh-CN|zh-TW", "s2twp.json"},
    {"zh-TW|zh-CN", "tw2sp.json"},
};

// Where Debian's libopencc-data puts the configurations. OpenCC looks there
// itself for a bare file name; its headers do not say where that is.
const std::string kOpenccDataDir = "/usr/share/opencc/";

// An empty folder gives the bare file name, which leaves the search to OpenCC.
std::string ConfigPath(const std::string& dataDir, const char* file) {
    return dataDir.empty() ? file : dataDir + "/" + file;
}

} // namespace

ChineseScripts::ChineseScripts(const std::string& dataDir) {
    for (const Config& config : kConfigs) {
        const std::string path = ConfigPath(dataDir, config.file);
        // Caught for each configuration separately, so that one which fails to load does not take
        // the other direction with it.
        try {
            m_directions.push_back({config.code, std::make_unique<opencc::SimpleConverter>(path)});
        } catch (const std::exception& e) {
            m_errors.push_back("cannot load the OpenCC configuration " + path + " for " +
                               config.code + ": " + e.what());
        }
    }
}

// Defined here because the header only declares SimpleConverter, and destroying the unique_ptr
// needs the complete type.
ChineseScripts::~ChineseScripts() = default;

std::vector<std::string> ChineseScripts::PairsWithConfigs(const std::string& dataDir) {
    std::vector<std::string> codes;
    for (const LangPair& pair : kLangPairs) {
        for (const Config& config : kConfigs) {
            // The string_view makes this a comparison of characters; two plain char pointers would
            // be compared by address.
            if (config.code != std::string_view(pair.code))
                continue;
            const std::string path = ConfigPath(dataDir, config.file);
            std::error_code ec;
            // The error_code overloads do not throw, so a folder that cannot be examined counts as
            // having no file. With an empty `dataDir`, `path` is a bare name, looked up first in
            // the working folder and then in OpenCC's.
            if (std::filesystem::exists(path, ec) ||
                (dataDir.empty() && std::filesystem::exists(kOpenccDataDir + path, ec)))
                codes.emplace_back(config.code);
        }
    }
    return codes;
}

ChineseScriptsInBackground::ChineseScriptsInBackground(
    std::string dataDir, std::function<void(const std::vector<std::string>&)> report,
    WorkerPool& workers)
    : m_workers(workers), m_expected(ChineseScripts::PairsWithConfigs(dataDir)) {
    // A promise can only be moved; behind a shared pointer, the job that captures it can be
    // copied. The job captures nothing of the engine itself.
    auto loaded = std::make_shared<std::promise<std::shared_ptr<const ChineseScripts>>>();
    m_scripts = loaded->get_future().share();
    m_workers.PostLowPriority(
        [loaded, dataDir = std::move(dataDir), report = std::move(report)] {
            auto scripts = std::make_shared<const ChineseScripts>(dataDir);
            if (report)
                report(scripts->LoadErrors());
            // Set after the report, so once Loaded() is true the load errors have been handed
            // over. Configurations that failed to load do not prevent this: the object then just
            // has fewer directions.
            loaded->set_value(std::move(scripts));
        });
}

// A wait of zero seconds only asks for the state and does not block.
bool ChineseScriptsInBackground::Loaded() const {
    return m_scripts.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void ChineseScriptsInBackground::Translate(std::string_view pairCode, std::string_view text,
                                           const boost::asio::any_io_executor& /*executor*/,
                                           Done done, const CancelPtr& cancel) {
    // The job may run after this call has returned, so it takes its own copies of the pair code
    // and the text, and of the future. Its get() blocks the thread it runs on until the converters
    // are loaded.
    TranslateOnWorker(m_workers, cancel, std::move(done),
                      [scripts = m_scripts, pairCode = std::string(pairCode),
                       text = std::string(text)] { return scripts.get()->Convert(pairCode, text); });
}

void ChineseScriptsInBackground::TranslateStream(std::string_view pairCode, std::string stream,
                                                 const StreamOptions& /*options*/,
                                                 const boost::asio::any_io_executor& /*executor*/,
                                                 Done done, const CancelPtr& cancel) {
    // `cancel` goes into the job as well, so that ConvertStream can look at it between runs and
    // stop partway through a long document.
    TranslateOnWorker(m_workers, cancel, std::move(done),
                      [scripts = m_scripts, pairCode = std::string(pairCode),
                       stream = std::move(stream), cancel] {
                          return scripts.get()->ConvertStream(pairCode, stream, cancel);
                      });
}

std::vector<std::string> ChineseScriptsInBackground::InstalledProgramPairs() const {
    // The answer can shrink when loading ends: a configuration file that exists but cannot be
    // loaded is in `m_expected` and not in the loaded list. Generation() changes from 0 to 1 by
    // the same test.
    return Loaded() ? m_scripts.get()->InstalledProgramPairs() : m_expected;
}

// Goes through kLangPairs on the outside, so the codes come in that table's order, as in
// PairsWithConfigs.
std::vector<std::string> ChineseScripts::InstalledProgramPairs() const {
    std::vector<std::string> codes;
    for (const LangPair& pair : kLangPairs)
        for (const Direction& direction : m_directions)
            if (direction.code == pair.code)
                codes.push_back(direction.code);
    return codes;
}

Outcome ChineseScripts::Convert(std::string_view pairCode, std::string_view text) const {
    for (const Direction& direction : m_directions) {
        if (direction.code != pairCode)
            continue;
        try {
            // Passed with its length, as a string_view need not end in a null character.
            return {Outcome::Kind::Ok, direction.converter->Convert(text.data(), text.size())};
        } catch (const std::exception& e) {
            return {Outcome::Kind::Failed,
                    std::string("OpenCC could not convert the text: ") + e.what()};
        }
    }
    return {Outcome::Kind::NotInstalled, {}};
}

Outcome ChineseScripts::ConvertStream(std::string_view pairCode, std::string_view stream,
                                      const CancelPtr& cancel) const {
    // Holds the outcome of the latest run, good or bad. A good one has its text moved out into the
    // stream; a bad one stays here and becomes the answer, and the part converted so far is
    // dropped.
    Outcome failure;
    std::string result;
    const bool converted = MapText(
        stream,
        [&](const std::string& text, std::string& out) {
            failure = cancel && cancel->Cancelled() ? CancelledOutcome() : Convert(pairCode, text);
            if (failure.kind != Outcome::Kind::Ok)
                return false;
            out = std::move(failure.text);
            return true;
        },
        result);
    if (!converted)
        return failure;
    return {Outcome::Kind::Ok, std::move(result)};
}

} // namespace tolkoran::service
