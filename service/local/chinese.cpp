#include "service/local/chinese.h"

#include "protocol/pairs.h"

#include <opencc/SimpleConverter.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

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

std::string ConfigPath(const std::string& dataDir, const char* file) {
    return dataDir.empty() ? file : dataDir + "/" + file;
}

} // namespace

ChineseScripts::ChineseScripts(const std::string& dataDir) {
    for (const Config& config : kConfigs) {
        const std::string path = ConfigPath(dataDir, config.file);
        try {
            m_directions.push_back({config.code, std::make_unique<opencc::SimpleConverter>(path)});
        } catch (const std::exception& e) {
            m_errors.push_back("cannot load the OpenCC configuration " + path + " for " +
                               config.code + ": " + e.what());
        }
    }
}

ChineseScripts::~ChineseScripts() = default;

std::vector<std::string> ChineseScripts::PairsWithConfigs(const std::string& dataDir) {
    std::vector<std::string> codes;
    for (const LangPair& pair : kLangPairs) {
        for (const Config& config : kConfigs) {
            if (config.code != std::string_view(pair.code))
                continue;
            const std::string path = ConfigPath(dataDir, config.file);
            std::error_code ec;
            if (std::filesystem::exists(path, ec) ||
                (dataDir.empty() && std::filesystem::exists(kOpenccDataDir + path, ec)))
                codes.emplace_back(config.code);
        }
    }
    return codes;
}

ChineseScriptsInBackground::ChineseScriptsInBackground(
    std::string dataDir, std::function<void(const std::vector<std::string>&)> report)
    // m_expected is made first, from dataDir before it moves to the thread.
    : m_expected(ChineseScripts::PairsWithConfigs(dataDir)),
      m_scripts(std::async(std::launch::async, [dataDir = std::move(dataDir),
                                                report = std::move(report)] {
                    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
                    auto scripts = std::make_shared<ChineseScripts>(dataDir);
                    if (report)
                        report(scripts->LoadErrors());
                    return scripts;
                }).share()) {}

ChineseScriptsInBackground::~ChineseScriptsInBackground() {
    m_scripts.wait();
}

bool ChineseScriptsInBackground::Loaded() const {
    return m_scripts.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Outcome ChineseScriptsInBackground::Translate(std::string_view pairCode, std::string_view text) {
    return m_scripts.get()->Translate(pairCode, text);
}

std::vector<std::string> ChineseScriptsInBackground::InstalledProgramPairs() const {
    return Loaded() ? m_scripts.get()->InstalledProgramPairs() : m_expected;
}

std::vector<std::string> ChineseScripts::InstalledProgramPairs() const {
    std::vector<std::string> codes;
    for (const LangPair& pair : kLangPairs)
        for (const Direction& direction : m_directions)
            if (direction.code == pair.code)
                codes.push_back(direction.code);
    return codes;
}

Outcome ChineseScripts::Translate(std::string_view pairCode, std::string_view text) {
    for (const Direction& direction : m_directions) {
        if (direction.code != pairCode)
            continue;
        try {
            return {Outcome::Kind::Ok, direction.converter->Convert(text.data(), text.size())};
        } catch (const std::exception& e) {
            return {Outcome::Kind::Failed,
                    std::string("OpenCC could not convert the text: ") + e.what()};
        }
    }
    return {Outcome::Kind::NotInstalled, {}};
}

} // namespace tolkoran::service
