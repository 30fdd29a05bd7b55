/*
 * Puts one translation server behind the Translator interface: it reads the server's pair list
 * when first needed, keeps it, and remembers whether the server is down and when to ask again.
 * Translate moves a request to a worker, where TranslateNow goes through the list and the back-off
 * to the derived class's Send. m_loading is taken before m_mutex, and m_mutex is not held across
 * FetchPairs or Send, so state can be read during network waits. Describe does run under m_mutex,
 * so an override must not call methods that lock it.
 */
#include "service/remote/remoteengine.h"

#include "protocol/ascii.h"
#include "service/utf8.h"

#include <algorithm>
#include <iostream>

namespace tolkoran::service {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

} // namespace

// A zero wait means no failure since the last success. With the constructor's 1 s and 30 s,
// failures in a row wait 1, 2, 4, 8, 16 and then 30 s, as 32 is cut to the longest.
void Backoff::Failed(Clock::time_point now) {
    m_wait = m_wait.count() == 0 ? m_first : std::min(m_wait * 2, m_longest);
    m_next = now + m_wait;
}

// The reason is set from the start, so the engine counts as down until its list is read.
RemoteEngine::RemoteEngine(RemoteOptions options, std::string kind, WorkerPool& workers)
    : m_http(std::move(options)), m_kind(std::move(kind)),
      m_downReason("has not been asked for its pairs yet"),
      m_backoff(std::chrono::seconds(1), std::chrono::seconds(30)), m_workers(workers) {}

std::vector<std::string> RemoteEngine::InstalledProgramPairs() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_codes ? *m_codes : std::vector<std::string>();
}

std::string RemoteEngine::DownReason() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_downReason.empty() ? std::string() : Describe() + " " + m_downReason + ".";
}

bool RemoteEngine::PairsKnown() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_codes.has_value();
}

// Leaves m_codes alone: a list once read stays known while the server is down.
void RemoteEngine::MarkDown(const std::string& reason) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_downReason = reason;
    m_backoff.Failed(Backoff::Clock::now());
    ++m_generation;
}

bool RemoteEngine::LoadPairs(std::string& error, bool refresh) {
    std::unique_lock<std::mutex> loading(m_loading, std::try_to_lock);
    if (!loading.owns_lock()) {
        // Another thread is reading the list: its outcome is this one's too,
        // so that requests do not queue up behind one time-out after another.
        loading.lock();
        if (PairsKnown() && (!refresh || DownReason().empty()))
            return true;
        error = DownReason();
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_codes && (!refresh || m_downReason.empty()))
            return true;
        if (!m_backoff.Due(Backoff::Clock::now())) {
            error = Describe() + " " + m_downReason + ".";
            return false;
        }
    }
    std::vector<std::string> codes;
    std::string why;
    if (!FetchPairs(codes, why)) {
        MarkDown(why);
        error = Describe() + " " + why + ".";
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_codes = std::move(codes);
    m_downReason.clear();
    m_backoff.Succeeded();
    ++m_generation;
    return true;
}

bool RemoteEngine::Has(std::string_view pairCode) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_codes && std::find(m_codes->begin(), m_codes->end(), pairCode) != m_codes->end();
}

void RemoteEngine::WarmAsync(std::string_view pairCode) {
    (void)pairCode; // remote servers start their engines themselves
    Retry();
}

void RemoteEngine::Retry() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_downReason.empty() || !m_backoff.Due(Backoff::Clock::now()))
            return;
    }
    if (m_retrying.exchange(true))
        return;
    // In the background: the caller may be the server's network thread.
    m_workers.Post([this, keep = weak_from_this().lock()] {
        // Taken before the reading, so that a failure is logged only while no list has been read
        // yet.
        const bool known = PairsKnown();
        std::string error;
        if (!LoadPairs(error, true) && !error.empty() && !known)
            std::cerr << "tolkoran-service: warning: " << error << " It is tried again later.\n";
        m_retrying = false;
    });
}

void RemoteEngine::Translate(std::string_view pairCode, std::string_view text,
                             const boost::asio::any_io_executor& /*executor*/, Done done,
                             const CancelPtr& cancel) {
    // The worker may run after the caller's views have ended, so it gets its own copies of both
    // strings.
    TranslateOnWorker(m_workers, cancel, std::move(done),
                      [this, keep = weak_from_this().lock(), pairCode = std::string(pairCode),
                       text = std::string(text)] {
                          return TranslateNow(pairCode, text);
                      });
}

Outcome RemoteEngine::TranslateNow(std::string_view pairCode, std::string_view text) {
    // Until the list has been read once, requests try to read it (within
    // the back-off).
    std::string error;
    if (!LoadPairs(error))
        return {Outcome::Kind::Unavailable, error};
    if (!Has(pairCode))
        return {Outcome::Kind::NotInstalled, {}};
    {
        // LoadPairs also succeeds for a known list of a server that is down, so the back-off is
        // checked here. Once it has run out, this request itself tries the server.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_downReason.empty() && !m_backoff.Due(Backoff::Clock::now()))
            return {Outcome::Kind::Unavailable, Describe() + " " + m_downReason + "."};
    }
    if (text.find_first_not_of(kBlanks) == std::string_view::npos)
        return {Outcome::Kind::Ok, std::string(text)}; // nothing to translate
    bool down = false;
    Outcome outcome = Send(pairCode, text, down);
    if (outcome.kind == Outcome::Kind::Ok) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The generation moves only on the change from down to up, not on each success.
            if (!m_downReason.empty()) {
                m_downReason.clear();
                m_backoff.Succeeded();
                ++m_generation;
            }
        }
        outcome.text = KeepOuterBlanks(text, SanitizeText(outcome.text));
        return outcome;
    }
    // Stored before the name is put in front below, because DownReason adds Describe itself; the
    // other order would name the server twice.
    if (down)
        MarkDown(outcome.text);
    outcome.text = Describe() + " " + outcome.text + ".";
    return outcome;
}

// For "  Hi\n" and " Hallo ", first is 2 and last is 3, which gives "  Hallo\n". A blank source
// comes back as it is and the translation is dropped.
std::string KeepOuterBlanks(std::string_view source, std::string_view translated) {
    const auto first = source.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return std::string(source);
    const auto last = source.find_last_not_of(kBlanks);
    std::string out(source.substr(0, first));
    out.append(TrimAscii(translated, kBlanks));
    out.append(source.substr(last + 1));
    return out;
}

} // namespace tolkoran::service
