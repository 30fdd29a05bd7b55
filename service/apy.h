// Translation by a remote Apertium APy server instead of local pipelines:
// its pair list gives the routes (by the same rules as for local modes), a
// direct route goes to its /translate, a longer one to /translateChain.
#pragma once

#include "service/modes.h"
#include "service/translator.h"

#include <boost/asio/thread_pool.hpp>

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

// An "http://HOST[:PORT][/PATH]" address; HOST may be a bracketed IPv6
// address, PATH a prefix in front of APy's own paths.
struct ApyUrl {
    std::string host;       // without brackets
    std::string port;       // "80" when the URL has none
    std::string hostHeader; // as the URL writes it, for the Host field
    std::string basePath;   // "" or "/path", without a trailing slash
    std::string text;       // the URL itself, for messages
};
std::optional<ApyUrl> ParseApyUrl(std::string_view url, std::string& error);

struct ApyOptions {
    ApyUrl url;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds answerTimeout{30000}; // sending the request and the whole answer
    std::size_t maxAnswer = 64 * 1024 * 1024;
};

// One HTTP exchange. `status` is 0 when no answer arrived; `error` then says
// why and `timedOut` tells whether a time limit ran out.
struct HttpResult {
    int status = 0;
    std::string body;
    std::string error;
    bool timedOut = false;
};

// POSTs form data to the server and reads the whole answer, within the
// options' time limits.
HttpResult PostForm(const ApyOptions& options, std::string_view path, std::string formData);

// The translation from an answer of /translate or /translateChain, or (false)
// a message for the user built from APy's error answer.
struct ApyReply {
    bool ok = false;
    std::string text;
};
ApyReply ReadTranslateAnswer(int status, std::string_view body);

// The directions of a /listPairs answer as "source-target" names, in the
// form the router takes. False, with `error`, when the answer is no list.
bool ReadPairList(int status, std::string_view body, std::vector<std::string>& names,
                  std::string& error);

// APy drops the blanks around a text; this puts the source's leading and
// trailing blanks around the translation again, in place of its own.
std::string KeepOuterBlanks(std::string_view source, std::string_view translated);

class ApyClient : public Translator {
public:
    explicit ApyClient(ApyOptions options);
    ~ApyClient() override;

    Outcome Translate(std::string_view pairCode, std::string_view text) override;
    std::vector<std::string> InstalledProgramPairs() const override;
    // Reads the pair list in the background unless it is known.
    void WarmAsync(std::string_view pairCode) override;

    // Reads the server's pair list now unless it is known; when another
    // thread is reading it, waits for that and shares its outcome. False,
    // with a message for the user in `error`, when it cannot.
    bool LoadPairs(std::string& error);

private:
    std::shared_ptr<const Router> CurrentRouter() const;
    std::string FailureMessage(const HttpResult& result) const;

    ApyOptions options_;
    std::mutex loading_;        // one reading of the pair list at a time
    std::string lastLoadError_; // under loading_
    mutable std::mutex mutex_;
    std::shared_ptr<const Router> router_; // null until the pair list has been read
    boost::asio::thread_pool background_{1};
};

} // namespace tolkoran::service
