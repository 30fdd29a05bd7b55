/*
 * Converts text between two Chinese script variants with OpenCC converters that the constructor
 * loads once, one per entry of a fixed table. Translate() then picks a converter by exact pair
 * code. OpenCC's exceptions are caught here and become load errors or a Failed outcome.
 */
#include "service/chinese.h"

#include "protocol/pairs.h"

#include <opencc/SimpleConverter.hpp>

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

} // namespace

ChineseScripts::ChineseScripts(const std::string& dataDir) {
    for (const Config& config : kConfigs) {
        const std::string path = dataDir.empty() ? config.file : dataDir + "/" + config.file;
        try {
            m_directions.push_back({config.code, std::make_unique<opencc::SimpleConverter>(path)});
        } catch (const std::exception& e) {
            m_errors.push_back("cannot load the OpenCC configuration " + path + " for " +
                               config.code + ": " + e.what());
        }
    }
}

// Defined here, where SimpleConverter is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
ChineseScripts::~ChineseScripts() = default;

std::vector<std::string> ChineseScripts::InstalledProgramPairs() const {
    std::vector<std::string> codes;
    // Walking kLangPairs on the outside gives the codes in that table's order, and a loaded
    // direction it does not list is left out.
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
            return {Outcome::Kind::Failed, std::string("OpenCC could not convert the text: ") +
                                               e.what()};
        }
    }
    return {Outcome::Kind::NotInstalled, {}};
}

} // namespace tolkoran::service
