/*
 * Decides which engine translates each of the program's language pairs and passes requests on to
 * it. BuildRoutes makes a table in the order of kLangPairs, so an index from FindLangPair also
 * fits the table; the order of the engines is their order of preference. Dispatcher keeps the
 * table until an engine's Generation differs, and Current hands it to the other methods. The
 * engines are borrowed pointers and must outlive the Dispatcher.
 */
#include "service/routes.h"

#include "protocol/pairs.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tolkoran::service {

// The first engine that is up and has the pair wins, even over an earlier one that is down. With
// engine 0 down and engine 1 up, both having the pair, the route is first {0, not available,
// reason} and is then replaced by {1, available}. Engine -1 means that none was found.
std::vector<PairRoute> BuildRoutes(const std::vector<EngineView>& engines) {
    std::vector<PairRoute> routes;
    routes.reserve(kLangPairs.size());
    for (const LangPair& pair : kLangPairs) {
        PairRoute route{pair.code, pair.caption, -1, false, {}};
        for (std::size_t i = 0; i < engines.size(); ++i) {
            const EngineView& engine = engines[i];
            const bool has = std::find(engine.pairs.begin(), engine.pairs.end(), pair.code) !=
                             engine.pairs.end();
            if (has && engine.downReason.empty()) {
                route = {pair.code, pair.caption, static_cast<int>(i), true, {}};
                break;
            }
            // Keeps the first down engine as a fallback. One whose list is unread counts too,
            // since it may have the pair and a request makes it read the list.
            if (route.engine < 0 && !engine.downReason.empty() && (has || !engine.pairsKnown))
                route = {pair.code, pair.caption, static_cast<int>(i), false, engine.downReason};
        }
        routes.push_back(std::move(route));
    }
    return routes;
}

Dispatcher::Dispatcher(std::vector<Translator*> engines) : m_engines(std::move(engines)) {
    Current();
}

std::shared_ptr<const std::vector<PairRoute>> Dispatcher::Current() const {
    // Read before the views: if an engine changes in between, the stored numbers are too old and
    // the next call builds again. The other way round, an outdated table would pass as current.
    std::vector<unsigned long> generations;
    generations.reserve(m_engines.size());
    for (const Translator* engine : m_engines)
        generations.push_back(engine->Generation());
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_routes || generations != m_generations) {
        std::vector<EngineView> views;
        views.reserve(m_engines.size());
        for (const Translator* engine : m_engines)
            views.push_back(
                {engine->InstalledProgramPairs(), engine->PairsKnown(), engine->DownReason()});
        m_routes = std::make_shared<const std::vector<PairRoute>>(BuildRoutes(views));
        m_generations = std::move(generations);
    }
    return m_routes;
}

Outcome Dispatcher::Translate(std::string_view pairCode, std::string_view text) {
    const int index = FindLangPair(pairCode);
    if (index < 0) {
        // A code outside the program's list: the first engine that has it.
        for (Translator* engine : m_engines) {
            // Only NotInstalled moves on to the next engine; a down engine's Unavailable ends the
            // search.
            Outcome outcome = engine->Translate(pairCode, text);
            if (outcome.kind != Outcome::Kind::NotInstalled)
                return outcome;
        }
        return {Outcome::Kind::NotInstalled, {}};
    }
    // A down engine answers with its reason within its back-off, and tries
    // again after it; when that reading of its pair list shows the pair is
    // not there, the table has changed and the pair may have another engine.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A copy, because the table that Current returns may be freed at the end of this
        // statement.
        const PairRoute route = (*Current())[static_cast<std::size_t>(index)];
        if (route.engine < 0)
            return {Outcome::Kind::NotInstalled, {}};
        Outcome outcome =
            m_engines[static_cast<std::size_t>(route.engine)]->Translate(pairCode, text);
        // If engine 0 turns out to lack the pair once its list is read, its new generation lets
        // the second round choose engine 1.
        if (outcome.kind != Outcome::Kind::NotInstalled)
            return outcome;
    }
    return {Outcome::Kind::NotInstalled, {}};
}

// For an unlisted code or a pair without a running engine it returns false without calling done,
// so the caller still has to get the text translated another way.
bool Dispatcher::TranslateAsync(std::string_view pairCode, std::string_view text,
                                const boost::asio::any_io_executor& executor, const Spawn& spawn,
                                const Done& done) {
    const int index = FindLangPair(pairCode);
    if (index < 0)
        return false;
    // Holds the table while route refers into it.
    const auto routes = Current();
    const PairRoute& route = (*routes)[static_cast<std::size_t>(index)];
    if (route.engine < 0 || !route.available)
        return false;
    return m_engines[static_cast<std::size_t>(route.engine)]->TranslateAsync(
        pairCode, text, executor, spawn, done);
}

std::vector<std::string> Dispatcher::InstalledProgramPairs() const {
    std::vector<std::string> codes;
    for (const PairRoute& route : *Current())
        if (route.available)
            codes.emplace_back(route.code);
    return codes;
}

void Dispatcher::WarmAsync(std::string_view pairCode) {
    const int index = FindLangPair(pairCode);
    const auto routes = Current();
    // Tests engine and not available, so the engine of a down route is warmed too, which for a
    // RemoteEngine means a retry.
    if (index >= 0 && (*routes)[static_cast<std::size_t>(index)].engine >= 0)
        m_engines[static_cast<std::size_t>((*routes)[static_cast<std::size_t>(index)].engine)]
            ->WarmAsync(pairCode);
    // Remote servers read their pair lists now, so that the table fills in.
    for (Translator* engine : m_engines)
        if (!engine->PairsKnown())
            engine->WarmAsync(pairCode);
}

void Dispatcher::Retry() {
    for (Translator* engine : m_engines)
        if (!engine->DownReason().empty())
            engine->Retry();
}

// A pair without an engine has a null "engine"; "server" and "reason" appear only when they are
// not empty.
std::string Dispatcher::RoutesJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PairRoute& route : *Current()) {
        nlohmann::ordered_json item = {{"code", route.code},
                               {"caption", route.caption},
                               {"engine", nullptr},
                               {"available", route.available},
                               {"documents", false}};
        if (route.engine >= 0) {
            const Translator* engine = m_engines[static_cast<std::size_t>(route.engine)];
            item["engine"] = engine->Kind();
            // Documents go through the local engines and to APy servers;
            // LibreTranslate takes text files only.
            item["documents"] = route.available && engine->Kind() != "libretranslate";
            const std::string server = engine->Server();
            if (!server.empty())
                item["server"] = server;
        }
        if (!route.reason.empty())
            item["reason"] = route.reason;
        list.push_back(std::move(item));
    }
    // With the replace handler, bytes that are not UTF-8 become U+FFFD; the default handler would
    // throw.
    return list.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace tolkoran::service
