// The route table: which engine translates each of the program's pairs.
// Engines are asked in order (local Apertium, OpenCC, then the remote
// servers as configured); a pair goes to the first that can translate it
// now, and when none can, to the first that is down but has it (or whose
// pair list is not known yet), whose reason it answers with.
#pragma once

#include "service/translator.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

// What the table is built from: one entry per engine, in order.
struct EngineView {
    std::vector<std::string> pairs; // the program's codes it has
    bool pairsKnown = true;
    std::string downReason; // empty when it can translate
};

struct PairRoute {
    std::string_view code;
    std::string_view caption;
    int engine = -1; // index into the engines; -1: none has the pair
    bool available = false;
    std::string reason; // why it is not available (empty when no engine has it)
};

// One row per pair of the program's list, in its order.
std::vector<PairRoute> BuildRoutes(const std::vector<EngineView>& engines);

// The engines requests are routed over, in order, never changed once made,
// with the route table built from them (again whenever an engine's pairs or
// down state change). A new configuration makes a new set; a request keeps
// the set it started with to its end, so that a remote server removed
// meanwhile lives until its last request has been answered.
class EngineSet {
public:
    // `owned` keeps engines among `engines` alive as long as the set is
    // used; `configError` says why the configuration file could not be used
    // (the engines are then those it had before), empty when it could.
    explicit EngineSet(std::vector<Translator*> engines,
                       std::vector<std::shared_ptr<Translator>> owned = {},
                       std::string configError = {});

    const std::vector<Translator*>& Engines() const { return m_engines; }
    const std::vector<std::shared_ptr<Translator>>& Owned() const { return m_owned; }
    const std::string& ConfigError() const { return m_configError; }
    // The table, shared: it is built anew only when an engine's pairs change.
    std::shared_ptr<const std::vector<PairRoute>> Routes() const;

private:
    std::vector<Translator*> m_engines;
    std::vector<std::shared_ptr<Translator>> m_owned;
    std::string m_configError;
    mutable std::mutex m_mutex;
    mutable std::vector<unsigned long> m_generations;               // under m_mutex
    mutable std::shared_ptr<const std::vector<PairRoute>> m_routes; // under m_mutex
};
using EngineSetPtr = std::shared_ptr<const EngineSet>;

// What adds a word's dictionary entry to the translation of an engine
// without one, and names the dictionary of a pair.
class WordEntries {
public:
    virtual ~WordEntries() = default;
    // Hands `outcome` to `done` once, with the entry added where `text` is
    // a word the pair's dictionary has.
    virtual void AddEntry(std::string_view pairCode, std::string_view text, Outcome outcome,
                          Translator::Done done, const CancelPtr& cancel) = 0;
    // The name of the pair's dictionary, or empty.
    virtual std::string Title(std::string_view pairCode) const = 0;
};

// The engines behind one Translator: each request goes to its pair's
// engine in the set current when it came.
class Dispatcher : public Translator {
public:
    // With `words`, a word's translation also carries its dictionary entry.
    explicit Dispatcher(std::vector<Translator*> engines, WordEntries* words = nullptr);

    // Through the pair's engine; a code outside the program's list goes to
    // the first engine that has it.
    void Translate(std::string_view pairCode, std::string_view text,
                   const boost::asio::any_io_executor& executor, Done done,
                   const CancelPtr& cancel) override;
    // The available pairs.
    std::vector<std::string> InstalledProgramPairs() const override;
    void WarmAsync(std::string_view pairCode) override;
    std::string Kind() const override { return "routes"; }
    // Tries the engines that are down.
    void Retry() override;

    // The current set's table.
    std::shared_ptr<const std::vector<PairRoute>> Routes() const { return Engines()->Routes(); }
    // The current set; a caller that holds it keeps its engines alive.
    EngineSetPtr Engines() const;
    // New requests go to `engines` from now on; those running keep theirs.
    void Replace(EngineSetPtr engines);
    // The table as a JSON array of {code, caption, engine, available,
    // documents, words}, with the server of a remote engine, the dictionary
    // of a pair that has one and the reason of an unavailable pair.
    std::string RoutesJson() const;

private:
    struct Work;
    // Asks the next engine for a translation: the pair's (again, when the
    // table has changed), or the next one for a code outside the list.
    void Next(const std::shared_ptr<Work>& work);

    WordEntries* m_words = nullptr;
    mutable std::mutex m_mutex;
    EngineSetPtr m_engines; // under m_mutex
};

} // namespace tolkoran::service
