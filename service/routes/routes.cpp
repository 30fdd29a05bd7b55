/*
 * Decides which engine translates each pair and sends requests there. BuildRoutes makes a table
 * with one row per entry of kLangPairs, in that order, so an index from FindLangPair also picks
 * the row. EngineSet caches the table and rebuilds it when an engine's Generation() differs from
 * the one noted. Dispatcher holds the current set behind a mutex; Translate pins that set in a
 * Work, and Next passes the Work from engine to engine until one gives an answer other than
 * NotInstalled or the attempts run out.
 */
#include "service/routes/routes.h"

#include "protocol/pairs.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tolkoran::service {

std::vector<PairRoute> BuildRoutes(const std::vector<EngineView>& engines) {
    std::vector<PairRoute> routes;
    routes.reserve(kLangPairs.size());
    for (const LangPair& pair : kLangPairs) {
        PairRoute route{pair.code, pair.caption, -1, false, {}};
        for (std::size_t i = 0; i < engines.size(); ++i) {
            const EngineView& engine = engines[i];
            const bool has = std::find(engine.pairs.begin(), engine.pairs.end(), pair.code) !=
                             engine.pairs.end();
            // A working engine ends the search and replaces a down one noted earlier. If engine 0
            // is down but has the pair and engine 1 is up and has it, the row gets engine 1 and no
            // reason.
            if (has && engine.downReason.empty()) {
                route = {pair.code, pair.caption, static_cast<int>(i), true, {}};
                break;
            }
            // Only the first down engine is noted, as a fallback, and the loop goes on in case a
            // later one works. While its pair list is unknown, a down engine counts as possibly
            // having the pair.
            if (route.engine < 0 && !engine.downReason.empty() && (has || !engine.pairsKnown))
                route = {pair.code, pair.caption, static_cast<int>(i), false, engine.downReason};
        }
        routes.push_back(std::move(route));
    }
    return routes;
}

EngineSet::EngineSet(std::vector<Translator*> engines,
                     std::vector<std::shared_ptr<Translator>> owned, std::string configError)
    : m_engines(std::move(engines)), m_owned(std::move(owned)),
      m_configError(std::move(configError)) {}

std::shared_ptr<const std::vector<PairRoute>> EngineSet::Routes() const {
    std::vector<unsigned long> generations;
    generations.reserve(m_engines.size());
    // Read before the views are taken. If an engine changes in between, the older number is stored
    // with the newer data, and the next call sees a difference and rebuilds; the other order could
    // keep an outdated table.
    for (const Translator* engine : m_engines)
        generations.push_back(engine->Generation());
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_routes || generations != m_generations) {
        std::vector<EngineView> views;
        views.reserve(m_engines.size());
        // These engine methods run while m_mutex is held, so none of them may call Routes() on the
        // same set.
        for (const Translator* engine : m_engines)
            views.push_back(
                {engine->InstalledProgramPairs(), engine->PairsKnown(), engine->DownReason()});
        // A rebuild makes a new vector instead of altering the old one, so a caller that holds the
        // earlier pointer can go on reading it.
        m_routes = std::make_shared<const std::vector<PairRoute>>(BuildRoutes(views));
        m_generations = std::move(generations);
    }
    return m_routes;
}

// The set made here owns none of its engines, so whoever passes them in must keep them alive while
// the set is in use.
Dispatcher::Dispatcher(std::vector<Translator*> engines, WordEntries* words)
    : m_words(words), m_engines(std::make_shared<const EngineSet>(std::move(engines))) {
    // Builds the table now, so that the first request does not have to.
    m_engines->Routes();
}

EngineSetPtr Dispatcher::Engines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_engines;
}

void Dispatcher::Replace(EngineSetPtr engines) {
    // Done before the lock is taken, so that building the table does not hold up threads calling
    // Engines().
    engines->Routes();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_engines = std::move(engines);
}

// The state of one request, shared with the engine's callback so that it lives until the answer
// has been handed on.
struct Dispatcher::Work {
    std::string pairCode;
    std::string text;
    boost::asio::any_io_executor executor;
    Done done;
    CancelPtr cancel;
    EngineSetPtr engines; // the set current when the request came, to its end
    int index = -1;      // in the program's list; -1: outside it
    std::size_t ask = 0; // the attempt, or for a code outside the list the engine
};

void Dispatcher::Translate(std::string_view pairCode, std::string_view text,
                           const boost::asio::any_io_executor& executor, Done done,
                           const CancelPtr& cancel) {
    auto work = std::make_shared<Work>();
    // The arguments are views that may end with the call, while the answer can come later, so the
    // text is copied.
    work->pairCode = std::string(pairCode);
    work->text = std::string(text);
    work->executor = executor;
    work->done = std::move(done);
    work->cancel = cancel;
    work->engines = Engines();
    work->index = FindLangPair(pairCode);
    Next(work);
}

void Dispatcher::Next(const std::shared_ptr<Work>& work) {
    Translator* engine = nullptr;
    const std::vector<Translator*>& engines = work->engines->Engines();
    if (work->index < 0) {
        // A code outside the program's list: the first engine that has it.
        if (work->ask < engines.size())
            engine = engines[work->ask];
    } else if (work->ask < 2) {
        // A down engine answers with its reason within its back-off, and
        // tries again after it; when that reading of its pair list shows the
        // pair is not there, the table has changed and the pair may have
        // another engine.
        const PairRoute route = (*work->engines->Routes())[static_cast<std::size_t>(work->index)];
        // The row is copied above because the table pointer is a temporary. It is read again on
        // each attempt, so the second one follows a table that changed after the first.
        if (route.engine >= 0)
            engine = engines[static_cast<std::size_t>(route.engine)];
    }
    // Reached when no engine has the pair, when a listed pair has used its two attempts, or when a
    // code outside the list has been through all engines.
    if (!engine)
        return work->done({Outcome::Kind::NotInstalled, {}});
    // Counted before the call, because an engine may answer before Translate returns and Next
    // would then repeat the same attempt.
    ++work->ask;
    // The callback keeps the Work alive but holds a plain pointer to the dispatcher, which must
    // therefore outlive its running requests.
    engine->Translate(work->pairCode, work->text, work->executor,
                      [this, work](Outcome outcome) {
                          if (outcome.kind == Outcome::Kind::Ok && m_words)
                              return m_words->AddEntry(work->pairCode, work->text,
                                                       std::move(outcome), work->done,
                                                       work->cancel);
                          // Failures other than NotInstalled are final and go to the caller; they
                          // do not move the request to another engine.
                          if (outcome.kind != Outcome::Kind::NotInstalled)
                              return work->done(std::move(outcome));
                          Next(work);
                      },
                      work->cancel);
}

std::vector<std::string> Dispatcher::InstalledProgramPairs() const {
    std::vector<std::string> codes;
    for (const PairRoute& route : *Routes())
        if (route.available)
            codes.emplace_back(route.code);
    return codes;
}

void Dispatcher::WarmAsync(std::string_view pairCode) {
    const int index = FindLangPair(pairCode);
    const EngineSetPtr set = Engines();
    // An engine index fits only the set its table was built from, so both come from the one set
    // taken above, even if Replace runs meanwhile.
    const auto routes = set->Routes();
    if (index >= 0 && (*routes)[static_cast<std::size_t>(index)].engine >= 0)
        set->Engines()[static_cast<std::size_t>((*routes)[static_cast<std::size_t>(index)].engine)]
            ->WarmAsync(pairCode);
    // Remote servers read their pair lists now, so that the table fills in.
    for (Translator* engine : set->Engines())
        if (!engine->PairsKnown())
            engine->WarmAsync(pairCode);
}

void Dispatcher::Retry() {
    // Holding the set keeps the engines it owns alive through the loop if it is replaced
    // meanwhile.
    const EngineSetPtr set = Engines();
    for (Translator* engine : set->Engines())
        if (!engine->DownReason().empty())
            engine->Retry();
}

std::string Dispatcher::RoutesJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const EngineSetPtr set = Engines();
    for (const PairRoute& route : *set->Routes()) {
        // The library reads a list made only of pairs that start with a string as an object; an
        // element of another shape would turn the whole item into an array.
        nlohmann::ordered_json item = {{"code", route.code},
                               {"caption", route.caption},
                               {"engine", nullptr},
                               {"available", route.available},
                               {"documents", false},
                               {"words", false}};
        if (route.engine >= 0) {
            const Translator* engine = set->Engines()[static_cast<std::size_t>(route.engine)];
            item["engine"] = engine->Kind();
            // Documents go through the local engines and to the remote
            // servers (APy's /translateDoc, LibreTranslate's /translate_file).
            // A dictionary looks up words, not documents.
            item["documents"] =
                route.available && engine->DocumentWay() != Translator::Documents::None;
            const std::string server = engine->Server();
            if (!server.empty())
                item["server"] = server;
        }
        if (m_words) {
            const std::string title = m_words->Title(route.code);
            item["words"] = !title.empty();
            if (!title.empty())
                item["dictionary"] = title;
        }
        if (!route.reason.empty())
            item["reason"] = route.reason;
        list.push_back(std::move(item));
    }
    // With the replace handler, invalid UTF-8 in a reason or title becomes a replacement
    // character; the default handler would throw and lose the whole table.
    return list.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace tolkoran::service
