// The dictionary engine: Debian's dictd-format dictionaries (FreeDict,
// Mueller) as a Translator for single words and headword phrases, and the
// entry of a word beside another engine's translation.
#pragma once

#include "service/dict/dictionary.h"
#include "service/dict/reverse.h"
#include "service/dict/stemmer.h"
#include "service/routes/routes.h"
#include "service/translator.h"

#include <atomic>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service::dict {

struct DictionaryOptions {
    // Folders separated by ':', searched in this order.
    std::string dir = "/usr/share/dictd:/usr/share/tolkoran/dictionaries";
    std::string hunspellDir = "/usr/share/hunspell";
};

// The headword a text is looked up as: the text without surrounding
// spaces and punctuation, when it is one word or a phrase of up to four
// words on one line with no sentence punctuation inside; else nothing.
std::optional<std::string> AsHeadword(std::string_view text);

// A word found: the translations for the result box, the entries for the
// dictionary box and the dictionary's name.
struct WordAnswer {
    std::string translations;
    std::string entry;
    std::string dictionary;
};

class Dictionaries : public Translator, public WordEntries {
public:
    // Finds the dictionaries in `options.dir`'s folders by their file names; they
    // are opened and checked on a worker, so the service starts at once.
    // `log` gets one line for each dictionary that is skipped.
    Dictionaries(DictionaryOptions options, WorkerPool& workers,
                 std::function<void(const std::string&)> log);

    // A word or phrase of a pair: its translations with the entry, or a
    // refusal (a sentence; a word not in the dictionary).
    void Translate(std::string_view pairCode, std::string_view text,
                   const boost::asio::any_io_executor& executor, Done done,
                   const CancelPtr& cancel) override;
    std::vector<std::string> InstalledProgramPairs() const override;
    // Loads the pair's stemmer, so that its first word is quick.
    void WarmAsync(std::string_view pairCode) override;
    std::string Kind() const override { return "dictionary"; }
    unsigned long Generation() const override { return m_generation.load(); }

    // The name of the dictionary a pair uses, or empty.
    std::string Title(std::string_view pairCode) const override;

    // Looks a word up (blocks: reads the files, may load a stemmer).
    // Without `stem`, only the word as written and in lower case.
    std::optional<WordAnswer> LookUp(std::string_view pairCode, std::string_view text,
                                     bool stem = true);

    // Adds a word's entry to another engine's translation of it (on a
    // worker); anything else is handed on as it is.
    void AddEntry(std::string_view pairCode, std::string_view text, Outcome outcome, Done done,
                  const CancelPtr& cancel) override;

private:
    // The outcome of a word, a refusal or NotInstalled.
    Outcome Answer(const std::string& pair, const std::string& text, bool stem);
    // Russian to English from Mueller's entries read the other way; the
    // index is built on the first such request.
    std::optional<WordAnswer> LookUpReversed(std::string_view text, bool stem);
    Dictionary* ReverseSource() const;
    Dictionary* For(std::string_view pairCode) const;
    std::shared_ptr<const Stemmer> StemmerFor(const std::string& language);
    void WaitLoaded() const;

    DictionaryOptions m_options;
    WorkerPool& m_workers;
    std::function<void(const std::string&)> m_log;
    std::vector<std::unique_ptr<Dictionary>> m_dictionaries; // largest index first
    std::shared_future<void> m_loaded;
    std::atomic<unsigned long> m_generation{0};
    std::once_flag m_reverseOnce;
    std::shared_ptr<const ReverseIndex> m_reverse; // set once, under m_reverseOnce
    std::atomic<bool> m_reverseBuilt{false};
    std::mutex m_stemmersMutex;
    // The stemmers loaded, the one used last first; under m_stemmersMutex.
    std::list<std::pair<std::string, std::shared_ptr<const Stemmer>>> m_stemmers;
};

} // namespace tolkoran::service::dict
