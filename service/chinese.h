// Chinese script conversion offline with OpenCC: Simplified to Taiwan's
// Traditional characters and phrases, and back. Each converter is loaded
// once and shared by all requests (OpenCC's converters are thread-safe).
#pragma once

#include "service/translator.h"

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

private:
    struct Direction {
        std::string code; // "zh-CN|zh-TW"
        std::unique_ptr<opencc::SimpleConverter> converter;
    };
    std::vector<Direction> m_directions;
    std::vector<std::string> m_errors;
};

} // namespace tolkoran::service
