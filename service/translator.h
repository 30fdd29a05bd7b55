// What the HTTP side asks of whatever does the translating: the local
// Apertium pipelines, OpenCC, or a remote server (APy, LibreTranslate).
#pragma once

#include "service/workers.h"

#include <boost/asio/any_io_executor.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

struct Outcome {
    enum class Kind {
        Ok,
        NotInstalled, // no route for the pair
        Failed,       // the local engine failed
        Unavailable,  // the remote server could not be reached or failed
        Refused       // the engine has the pair but not for this text (a
                      // sentence for a dictionary); `text` says why
    };
    Kind kind = Kind::Ok;
    std::string text; // the translation, or the message for the user
    // A word's dictionary entry (plain text lines) and the dictionary's
    // name, beside the translation; empty for anything else.
    std::string entry = {};
    std::string dictionary = {};
};

// Set once nobody waits for a request's answer any more (its client went
// away, or the service stops): work for it that has not started yet is
// dropped, and what waits for it is woken at once. Thread-safe.
class Cancellation {
public:
    bool Cancelled() const { return m_cancelled.load(); }

    // Sets it and calls the registered wake-ups, once.
    void Cancel() {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_cancelled.exchange(true))
            return;
        for (auto& entry : m_wakes)
            entry.second();
    }

    // Calls a wake-up on Cancel for as long as it lives. The wake-up runs
    // under this object's lock: it may take other locks, but whoever holds
    // those must not end a Registration meanwhile.
    class Registration {
    public:
        Registration() = default;
        Registration(Cancellation* owner, std::uint64_t id) : m_owner(owner), m_id(id) {}
        Registration(Registration&& other) noexcept : m_owner(other.m_owner), m_id(other.m_id) {
            other.m_owner = nullptr;
        }
        Registration& operator=(Registration&&) = delete;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() {
            if (m_owner) {
                std::lock_guard<std::mutex> lock(m_owner->m_mutex);
                m_owner->m_wakes.erase(m_id);
            }
        }

    private:
        Cancellation* m_owner = nullptr;
        std::uint64_t m_id = 0;
    };

    Registration OnCancel(std::function<void()> wake) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_cancelled.load()) {
            wake();
            return {};
        }
        const std::uint64_t id = m_nextId++;
        m_wakes.emplace(id, std::move(wake));
        return {this, id};
    }

private:
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    std::uint64_t m_nextId = 1;
    std::map<std::uint64_t, std::function<void()>> m_wakes;
};
using CancelPtr = std::shared_ptr<Cancellation>;

// What an engine answers when the request's client went away first.
inline Outcome CancelledOutcome() {
    return {Outcome::Kind::Failed, "The translation was cancelled."};
}

// How a document's stream goes through an engine (Translator::TranslateStream).
struct StreamOptions {
    std::size_t pieceLimit = 262144;              // bytes of stream per piece at most
    int lanes = 2;                                // pieces in translation at once
    std::chrono::milliseconds timeLimit{60000};   // per piece
};

// A whole document for an engine that passes it on to its server
// (Translator::ForwardDocument).
struct DocumentToForward {
    std::string_view pairCode;
    std::string_view fileName;  // as the user's file was named
    std::string_view extension; // of the format its content has, "docx"
    std::string_view format;    // that format's name, for messages
    std::string_view bytes;
    std::chrono::milliseconds timeout; // for the whole exchange
    std::size_t maxAnswer;             // the largest translation taken
};

// The server's translation of a forwarded document, or the status and
// whole message to answer with.
struct ForwardedDocument {
    int status = 200;
    std::string error;
    std::string body;
    std::string sentName; // the file name the server got it under
    std::string server;   // "The Apertium server at URL", for messages
};

class Translator {
public:
    virtual ~Translator() = default;

    using Done = std::function<void(Outcome)>;
    // Translates a sanitised text (no NUL) for a "source|target" code; `done`
    // gets the outcome once, on any thread. No thread is held while an
    // engine works where that can be helped: the local pipelines are driven
    // from `executor`'s event loop, and only what must block (a remote
    // server's answer) runs on the service's workers. Once `cancel` (may be
    // null) is set, no further part of the work starts and `done` soon gets
    // a failure. Safe to call from several threads at once.
    virtual void Translate(std::string_view pairCode, std::string_view text,
                           const boost::asio::any_io_executor& executor, Done done,
                           const CancelPtr& cancel) = 0;

    // How the engine takes documents: their text as a stream in Apertium's
    // format (the local engines), the whole document passed on to a server
    // (the remote ones), or not at all (the dictionaries).
    enum class Documents { None, Stream, Forward };
    virtual Documents DocumentWay() const { return Documents::None; }

    // Translates a document's text in Apertium's stream format (format
    // blanks and escapes as the format handlers write them; no NUL): the
    // text between the blanks changes, the blanks stay as they are, in
    // order. Cut into pieces of `options.pieceLimit` bytes at most, up to
    // `options.lanes` of them at once; threads and cancelling as for
    // Translate. Only for an engine whose DocumentWay() is Stream.
    // The stream is taken by value: the engines that take documents keep it.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void TranslateStream(std::string_view /*pairCode*/, std::string /*stream*/,
                                 const StreamOptions& /*options*/,
                                 const boost::asio::any_io_executor& /*executor*/, Done done,
                                 const CancelPtr& /*cancel*/) {
        const Done answer = std::move(done);
        answer({Outcome::Kind::Failed, "The translation engine takes no documents."});
    }

    // Sends a whole document to the engine's server and waits for its
    // translation (blocks: call it on a worker). Only for an engine whose
    // DocumentWay() is Forward.
    virtual ForwardedDocument ForwardDocument(const DocumentToForward& /*document*/) {
        return {500, "The translation engine passes no documents on.", {}, {}, {}};
    }

    // Codes of the program's own list (in its order) that can be translated.
    virtual std::vector<std::string> InstalledProgramPairs() const = 0;

    // Prepares a pair in the background, so that its first request is quick.
    virtual void WarmAsync(std::string_view pairCode) = 0;

    // What kind of engine this is, as the pair list names it: "apertium",
    // "opencc", "apy", "libretranslate", "dictionary"; for a remote one,
    // the server's address.
    virtual std::string Kind() const = 0;
    virtual std::string Server() const { return {}; }

    // Why the engine cannot translate right now (a remote server that is
    // down, or whose pair list has not been read yet); empty when it can.
    virtual std::string DownReason() const { return {}; }
    // False while the engine does not know which pairs it has.
    virtual bool PairsKnown() const { return true; }
    // Tries a down engine again when its back-off has run out.
    virtual void Retry() {}
    // Changes whenever the pairs or the down state change.
    virtual unsigned long Generation() const { return 0; }
};

// Runs a translation that blocks (a remote server's answer, OpenCC waiting
// for its dictionaries) on the workers; when `cancel` is set before it
// starts, `done` gets a failure instead.
inline void TranslateOnWorker(WorkerPool& workers, const CancelPtr& cancel, Translator::Done done,
                              std::function<Outcome()> translate) {
    workers.Post([cancel, done = std::move(done), translate = std::move(translate)] {
        done(cancel && cancel->Cancelled() ? CancelledOutcome() : translate());
    });
}

} // namespace tolkoran::service
