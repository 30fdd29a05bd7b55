// What remote engines share: the server's pair list, read once it can be,
// and the down state with its back-off, so that a server that does not
// answer is tried again after a short wait rather than on every request.
#pragma once

#include "service/remote/client.h"
#include "service/translator.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tolkoran::service {

// Waits that double after each failure, from `first` up to `longest`.
class Backoff {
public:
    using Clock = std::chrono::steady_clock;
    Backoff(std::chrono::milliseconds first, std::chrono::milliseconds longest)
        : m_first(first), m_longest(longest) {}

    bool Due(Clock::time_point now) const { return now >= m_next; }
    void Failed(Clock::time_point now);
    void Succeeded() { m_wait = {}, m_next = {}; }
    std::chrono::milliseconds Wait() const { return m_wait; }

private:
    std::chrono::milliseconds m_first, m_longest, m_wait{};
    Clock::time_point m_next{};
};

// Made with std::make_shared where a new configuration may let it go while
// it still works: its jobs on the workers then hold it until they end.
class RemoteEngine : public Translator, public std::enable_shared_from_this<RemoteEngine> {
public:
    // The server is asked on `workers`, which must have been joined before
    // the engine goes.
    RemoteEngine(RemoteOptions options, std::string kind, WorkerPool& workers);

    std::vector<std::string> InstalledProgramPairs() const override;
    void WarmAsync(std::string_view pairCode) override;
    std::string Kind() const override { return m_kind; }
    // Documents go to the server whole (ForwardDocument).
    Documents DocumentWay() const override { return Documents::Forward; }
    std::string Server() const override { return m_http.Options().url.text; }
    std::string DownReason() const override;
    bool PairsKnown() const override;
    // Reads the pair list again in the background when the server is down
    // and its back-off has run out.
    void Retry() override;
    unsigned long Generation() const override { return m_generation.load(); }

    // Waits for the server's answer on a worker.
    void Translate(std::string_view pairCode, std::string_view text,
                   const boost::asio::any_io_executor& executor, Done done,
                   const CancelPtr& cancel) final;

    // Reads the server's pair list now unless it is known (or, with
    // `refresh`, unless the server is up); when another thread is reading
    // it, waits for that and shares its outcome. Within the back-off of a
    // failure it does not ask the server. False, with a message for the
    // user in `error`, when it cannot.
    bool LoadPairs(std::string& error, bool refresh = false);

protected:
    // Reads the pair list: the program's codes the server has. False with
    // the reason (a phrase behind the server's name) when it cannot.
    virtual bool FetchPairs(std::vector<std::string>& codes, std::string& error) = 0;
    // Whether a code (of the program's list or not) can be translated, once
    // the pair list is known; by default, whether the list holds it.
    virtual bool Has(std::string_view pairCode) const;
    // Translates a text that is not blank for a code of the list. An
    // Unavailable outcome carries a phrase behind the server's name; `down`
    // tells whether the server itself is failing (no answer, 5xx), not just
    // this request.
    virtual Outcome Send(std::string_view pairCode, std::string_view text, bool& down) = 0;
    // "The Apertium server at URL", for messages.
    virtual std::string Describe() const = 0;

    const RemoteHttp& Http() const { return m_http; }

private:
    Outcome TranslateNow(std::string_view pairCode, std::string_view text);
    void MarkDown(const std::string& reason);

    RemoteHttp m_http;
    std::string m_kind;
    std::mutex m_loading; // one reading of the pair list at a time
    mutable std::mutex m_mutex;
    std::optional<std::vector<std::string>> m_codes; // under m_mutex
    std::string m_downReason;                        // under m_mutex
    Backoff m_backoff;                               // under m_mutex
    std::atomic<unsigned long> m_generation{1};
    std::atomic<bool> m_retrying{false};
    WorkerPool& m_workers;
};

// APy and LibreTranslate drop the blanks around a text; this puts the
// source's leading and trailing blanks around the translation again, in
// place of its own.
std::string KeepOuterBlanks(std::string_view source, std::string_view translated);

} // namespace tolkoran::service
