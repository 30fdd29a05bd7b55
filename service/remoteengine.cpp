/*
 * Translates through one server on the caller's own thread, and uses background_ only for the
 * readings that Retry starts. Translate makes sure of the pair list with LoadPairs, checks the
 * pair and the back-off, and calls the derived class's Send; a success or a server failure there
 * updates the down state that later calls go by. loading_ lets one thread read the list at a time,
 * while mutex_ guards the list, reason and back-off and is free during FetchPairs and Send.
 */
#include "service/remoteengine.h"

#include "service/utf8.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <iostream>

namespace tolkoran::service {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

} // namespace

// Zero stands for no failure yet and becomes first_; after that the wait doubles up to longest_,
// so with the limits below 16 s is followed by 30, not 32.
void Backoff::Failed(Clock::time_point now) {
    wait_ = wait_.count() == 0 ? first_ : std::min(wait_ * 2, longest_);
    next_ = now + wait_;
}

RemoteEngine::RemoteEngine(RemoteOptions options, std::string kind)
    : http_(std::move(options)), kind_(std::move(kind)),
      downReason_("has not been asked for its pairs yet"),
      backoff_(std::chrono::seconds(1), std::chrono::seconds(30)) {}

// A job posted by Retry uses the mutexes and state of this object, so it has to end before they
// are destroyed.
RemoteEngine::~RemoteEngine() {
    background_.join();
}

std::vector<std::string> RemoteEngine::InstalledProgramPairs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return codes_ ? *codes_ : std::vector<std::string>();
}

std::string RemoteEngine::DownReason() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return downReason_.empty() ? std::string() : Describe() + " " + downReason_ + ".";
}

bool RemoteEngine::PairsKnown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return codes_.has_value();
}

// The new generation makes the Dispatcher rebuild its table, which holds a copy of the reason.
void RemoteEngine::MarkDown(const std::string& reason) {
    std::lock_guard<std::mutex> lock(mutex_);
    downReason_ = reason;
    backoff_.Failed(Backoff::Clock::now());
    ++generation_;
}

// Without refresh, a list once read is enough even when the server is down; with it, a known list
// is read again only while a down reason is set.
bool RemoteEngine::LoadPairs(std::string& error, bool refresh) {
    std::unique_lock<std::mutex> loading(loading_, std::try_to_lock);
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
        std::lock_guard<std::mutex> lock(mutex_);
        if (codes_ && (!refresh || downReason_.empty()))
            return true;
        if (!backoff_.Due(Backoff::Clock::now())) {
            error = Describe() + " " + downReason_ + ".";
            return false;
        }
    }
    std::vector<std::string> codes;
    std::string why;
    // mutex_ is not held here: MarkDown takes it itself, and other threads can read the state
    // while the server is awaited.
    if (!FetchPairs(codes, why)) {
        MarkDown(why);
        error = Describe() + " " + why + ".";
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    codes_ = std::move(codes);
    downReason_.clear();
    backoff_.Succeeded();
    ++generation_;
    return true;
}

bool RemoteEngine::Has(std::string_view pairCode) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return codes_ && std::find(codes_->begin(), codes_->end(), pairCode) != codes_->end();
}

void RemoteEngine::WarmAsync(std::string_view pairCode) {
    (void)pairCode; // remote servers start their engines themselves
    Retry();
}

void RemoteEngine::Retry() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (downReason_.empty() || !backoff_.Due(Backoff::Clock::now()))
            return;
    }
    // Lets one job in at a time. The job clears the flag whether the reading worked or not, else
    // no later Retry would get past this line.
    if (retrying_.exchange(true))
        return;
    // In the background: the caller may be the server's network thread.
    boost::asio::post(background_, [this] {
        const bool known = PairsKnown();
        std::string error;
        if (!LoadPairs(error, true) && !error.empty() && !known)
            std::cerr << "tolkoran-service: warning: " << error << " It is tried again later.\n";
        retrying_ = false;
    });
}

Outcome RemoteEngine::Translate(std::string_view pairCode, std::string_view text) {
    // Until the list has been read once, requests try to read it (within
    // the back-off).
    std::string error;
    if (!LoadPairs(error))
        return {Outcome::Kind::Unavailable, error};
    if (!Has(pairCode))
        return {Outcome::Kind::NotInstalled, {}};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!downReason_.empty() && !backoff_.Due(Backoff::Clock::now()))
            return {Outcome::Kind::Unavailable, Describe() + " " + downReason_ + "."};
    }
    // Comes after the pair check, so a blank text for an unknown pair is still NotInstalled.
    if (text.find_first_not_of(kBlanks) == std::string_view::npos)
        return {Outcome::Kind::Ok, std::string(text)}; // nothing to translate
    bool down = false;
    Outcome outcome = Send(pairCode, text, down);
    if (outcome.kind == Outcome::Kind::Ok) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!downReason_.empty()) {
                downReason_.clear();
                backoff_.Succeeded();
                ++generation_;
            }
        }
        outcome.text = KeepOuterBlanks(text, SanitizeText(outcome.text));
        return outcome;
    }
    if (down)
        MarkDown(outcome.text);
    outcome.text = Describe() + " " + outcome.text + ".";
    return outcome;
}

// For "\tOne two " and "\nEins zwei\n", first is 1, last is 7 and from is 1, which gives "\tEins
// zwei "; blanks inside the translation stay.
std::string KeepOuterBlanks(std::string_view source, std::string_view translated) {
    const auto first = source.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return std::string(source);
    const auto last = source.find_last_not_of(kBlanks);
    const auto from = translated.find_first_not_of(kBlanks);
    std::string out(source.substr(0, first));
    // For a blank translation from is npos, which substr would answer with an exception; only the
    // source's outer blanks are then returned.
    if (from != std::string_view::npos)
        out.append(translated.substr(from, translated.find_last_not_of(kBlanks) + 1 - from));
    out.append(source.substr(last + 1));
    return out;
}

} // namespace tolkoran::service
