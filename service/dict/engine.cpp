/*
 * Answers requests for words and short phrases from the dictd dictionaries found on disk. The
 * constructor scans the folders and posts the opening of what it found to a worker; m_loaded tells
 * when that is done. Translate first tries Answer on the caller's thread without stemming, then
 * hands misses to a worker with stemming. Answer turns the result of LookUp, or of LookUpReversed
 * for Russian to English, into an Outcome. The dictionary list is filled before the worker task is
 * posted and is read without a lock, while the stemmers have their own mutex.
 */
#include "service/dict/engine.h"

#include "protocol/pairs.h"
#include "service/dict/entry.h"

#include <dirent.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>

namespace tolkoran::service::dict {

namespace {

// A headword phrase has at most this many words; more is a sentence.
constexpr int kMaxWords = 4;
// Longer than any headword of Debian's dictionaries.
constexpr std::size_t kMaxHeadword = 256;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Punctuation a selected word often comes with: dropped around it.
bool IsEdgePunctuation(char c) {
    return std::string_view(".,;:!?\"'()[]{}").find(c) != std::string_view::npos;
}

std::string PairCaption(std::string_view code) {
    const int index = FindLangPair(code);
    return index < 0 ? std::string(code)
                     : std::string(kLangPairs[static_cast<std::size_t>(index)].caption);
}

// Chinese is written without spaces, so a Chinese text is looked up whole.
// CC-CEDICT's longest headwords (proverbs, offices' names) have 19
// characters; a longer text is a sentence.
constexpr std::size_t kMaxChineseWord = 24;
// Most Chinese words have up to four characters: a longer text that is not
// a headword is taken for a sentence, as a phrase of several words is.
constexpr std::size_t kShortChineseWord = 4;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a character counts once
// whatever its length: the three bytes E4 B8 AD give 1.
std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool ChineseSource(std::string_view pair) {
    return pair.substr(0, 3) == "zh|";
}

// A text that is not a headword and reads as a sentence: several words, or
// in Chinese more than a word's few characters or a full stop inside.
bool LooksLikeSentence(std::string_view pair, std::string_view headword) {
    if (!ChineseSource(pair))
        return headword.find(' ') != std::string_view::npos;
    // AsHeadword turns down ASCII sentence marks alone, so the full-width ones are looked for
    // here. Five characters without a mark already count as a sentence, four do not.
    return CodePoints(headword) > kShortChineseWord ||
           headword.find("\u3002") != std::string_view::npos ||
           headword.find("\uFF01") != std::string_view::npos ||
           headword.find("\uFF1F") != std::string_view::npos;
}

// Gives 0 when stat fails, which puts such a file last in the constructor's sort.
std::uint64_t FileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

} // namespace

// Cleans a selection into the form lookups take: edges trimmed, runs of white space made one
// space, at most four words, and at most 256 bytes once trimmed. "(New   York)," becomes "New
// York". Trimming goes byte by byte, which cannot split a UTF-8 character because the characters
// dropped are ASCII.
std::optional<std::string> AsHeadword(std::string_view text) {
    while (!text.empty() && (IsSpace(text.front()) || IsEdgePunctuation(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && (IsSpace(text.back()) || IsEdgePunctuation(text.back())))
        text.remove_suffix(1);
    if (text.empty() || text.size() > kMaxHeadword)
        return std::nullopt;
    std::string word;
    int words = 1;
    for (const char c : text) {
        // The ends are already trimmed, so a mark or line break met here lies inside the text and
        // means more than a phrase: "Stop! Go" is refused, while "Stop!" gives "Stop".
        if (c == '\n' || c == '\r' || std::string_view(".!?;:").find(c) != std::string_view::npos)
            return std::nullopt;
        // The cast keeps bytes from 0x80 up, which may be negative as char, from being taken for
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return std::nullopt;
        if (IsSpace(c)) {
            if (!word.empty() && word.back() != ' ') {
                word += ' ';
                ++words;
            }
            continue;
        }
        word += c;
    }
    if (words > kMaxWords)
        return std::nullopt;
    return word;
}

Dictionaries::Dictionaries(DictionaryOptions options, WorkerPool& workers,
                           std::function<void(const std::string&)> log)
    : m_options(std::move(options)), m_workers(workers), m_log(std::move(log)) {
    std::vector<std::pair<std::uint64_t, std::unique_ptr<Dictionary>>> found;
    // Walks a colon-separated list of folders. In "a:b" the starts are 0 and 2, then 4 passes the
    // size of 3 and ends the loop. An empty item opens no folder.
    for (std::size_t start = 0; start <= m_options.dir.size();) {
        const std::size_t end = std::min(m_options.dir.find(':', start), m_options.dir.size());
        const std::string folder = m_options.dir.substr(start, end - start);
        start = end + 1;
        DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
        if (!dir)
            continue;
        while (const dirent* item = ::readdir(dir)) {
            const std::string file = item->d_name;
            constexpr std::string_view kIndex = ".index";
            if (file.size() <= kIndex.size() ||
                file.compare(file.size() - kIndex.size(), kIndex.size(), kIndex) != 0)
                continue;
            auto name = NameFromFile(std::string_view(file).substr(0, file.size() - kIndex.size()));
            if (!name || FindLangPair(name->source + "|" + name->target) < 0)
                continue;
            const std::string path = folder + "/" + file;
            found.emplace_back(FileSize(path),
                               std::make_unique<Dictionary>(path, std::move(*name), m_log));
        }
        ::closedir(dir);
    }
    // Where two dictionaries serve one pair, the larger one is used.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // The sort is stable, so of two equally large indexes the one found first stays ahead, and For
    // returns the first match.
    for (auto& item : found)
        m_dictionaries.push_back(std::move(item.second));
    auto loaded = std::make_shared<std::promise<void>>();
    m_loaded = loaded->get_future().share();
    m_workers.Post([this, loaded] {
        // A dictionary that fails to open is logged and skipped by Open itself, and loading goes
        // on. m_generation moves before the promise is set, so whoever sees the load finished also
        // sees the new number.
        for (const auto& dictionary : m_dictionaries)
            dictionary->Open();
        ++m_generation;
        loaded->set_value();
    });
}

void Dictionaries::WaitLoaded() const {
    m_loaded.wait();
}

namespace {
constexpr std::string_view kReversedPair = "ru|en";
constexpr std::size_t kMaxReversed = 8;
} // namespace

// Finds the Mueller dictionary when Russian to English has to be read backwards out of it. Until
// loading ends it is judged by its path alone, since Usable() is false for a dictionary not opened
// yet.
Dictionary* Dictionaries::ReverseSource() const {
    for (const auto& dictionary : m_dictionaries)
        if (dictionary->Name().source == "ru" && dictionary->Name().target == "en")
            return nullptr; // one of its own
    const bool loaded = m_loaded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    // The 15 characters compared include the slash, so a file whose name merely ends in
    // "mueller7.index" does not match.
    for (const auto& dictionary : m_dictionaries)
        if (dictionary->IndexPath().size() >= 15 &&
            dictionary->IndexPath().compare(dictionary->IndexPath().size() - 15, 15,
                                            "/mueller7.index") == 0 &&
            (!loaded || dictionary->Usable()))
            return dictionary.get();
    return nullptr;
}

std::optional<WordAnswer> Dictionaries::LookUpReversed(std::string_view text, bool stem) {
    Dictionary* source = ReverseSource();
    const auto headword = AsHeadword(text);
    if (!source || !headword)
        return std::nullopt;
    // Built once, on the first request; concurrent callers block here until it is ready.
    // m_reverseBuilt is set last, and from then on Translate may look this pair up on the caller's
    // thread.
    std::call_once(m_reverseOnce, [&] {
        m_reverse = std::make_shared<const ReverseIndex>(*source);
        m_reverseBuilt = true;
    });
    std::vector<std::string> found = m_reverse->Headwords(*headword, kMaxReversed);
    if (found.empty() && stem && headword->find(' ') == std::string::npos)
        for (const std::string& base : StemmerFor("ru")->Stems(*headword)) {
            found = m_reverse->Headwords(base, kMaxReversed);
            if (!found.empty())
                break;
        }
    if (found.empty())
        return std::nullopt;
    WordAnswer answer{{}, {}, Title(kReversedPair)};
    for (const std::string& english : found) {
        const std::vector<Entry> entries = source->Define(english);
        answer.translations += (answer.translations.empty() ? "" : "\n") + english;
        if (!answer.entry.empty())
            answer.entry += "\n\n";
        // The English headword, then its senses indented.
        answer.entry += english;
        const std::string senses = Translations(entries);
        // Takes the senses line by line, each put on a new line behind three spaces: "a", a line
        // break and "b" give the starts 0 and 2, then 4 ends the loop. With no senses the headword
        // stands alone.
        for (std::size_t start = 0; start < senses.size();) {
            const std::size_t end = std::min(senses.find('\n', start), senses.size());
            answer.entry += "\n   " + senses.substr(start, end - start);
            start = end + 1;
        }
    }
    return answer;
}

// Returns the first match in the list, which is the largest index for the pair; the list keeps
// ownership. While loading goes on a dictionary counts by name alone; afterwards a skipped one is
// passed over and a smaller one for the same pair takes its place. Null for a code without a bar.
Dictionary* Dictionaries::For(std::string_view pairCode) const {
    const std::size_t bar = pairCode.find('|');
    if (bar == std::string_view::npos)
        return nullptr;
    const std::string_view source = pairCode.substr(0, bar);
    const std::string_view target = pairCode.substr(bar + 1);
    const bool loaded = m_loaded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    for (const auto& dictionary : m_dictionaries)
        if (dictionary->Name().source == source && dictionary->Name().target == target &&
            (!loaded || dictionary->Usable()))
            return dictionary.get();
    return nullptr;
}

std::vector<std::string> Dictionaries::InstalledProgramPairs() const {
    std::vector<std::string> codes;
    for (const LangPair& pair : kLangPairs)
        if (For(pair.code) || (pair.code == kReversedPair && ReverseSource()))
            codes.emplace_back(pair.code);
    return codes;
}

std::string Dictionaries::Title(std::string_view pairCode) const {
    if (pairCode == kReversedPair && ReverseSource())
        return "Mueller English\u2013Russian, read from Russian";
    const Dictionary* dictionary = For(pairCode);
    return dictionary ? dictionary->Name().title : std::string();
}

std::shared_ptr<const Stemmer> Dictionaries::StemmerFor(const std::string& language) {
    // A Hunspell dictionary takes 10 to 20 MB; the ones used least
    // recently are let go (a request still using one keeps it meanwhile).
    constexpr std::size_t kKeptStemmers = 2;
    // Held while a Stemmer is built as well, so two requests for one language do not load it
    // twice; a request for another language waits meanwhile.
    std::lock_guard<std::mutex> lock(m_stemmersMutex);
    auto it = std::find_if(m_stemmers.begin(), m_stemmers.end(),
                           [&](const auto& kept) { return kept.first == language; });
    if (it != m_stemmers.end()) {
        m_stemmers.splice(m_stemmers.begin(), m_stemmers, it);
        return m_stemmers.front().second;
    }
    m_stemmers.emplace_front(language,
                             std::make_shared<const Stemmer>(m_options.hunspellDir, language));
    // A language just asked for is at the front, so the back is the least recently used: with "de"
    // and "en" kept in that order, asking for "ru" drops "en".
    if (m_stemmers.size() > kKeptStemmers) {
        m_stemmers.pop_back();
        // Hunspell's many small blocks go back to the system, not only to
        // the heap.
        ::malloc_trim(0);
    }
    return m_stemmers.front().second;
}

void Dictionaries::WarmAsync(std::string_view pairCode) {
    Dictionary* dictionary = For(pairCode);
    if (!dictionary)
        return;
    const std::string language = dictionary->Name().source;
    // The returned pointer is dropped at once; what counts is that m_stemmers now keeps the
    // stemmer for the first inflected word.
    m_workers.Post([this, language] { StemmerFor(language); });
}

std::optional<WordAnswer> Dictionaries::LookUp(std::string_view pairCode, std::string_view text,
                                               bool stem) {
    // Has to come before For, which could otherwise hand out a dictionary not opened yet, and
    // Define would then find nothing.
    WaitLoaded();
    const auto headword = AsHeadword(text);
    Dictionary* dictionary = For(pairCode);
    if (!headword || !dictionary)
        return std::nullopt;
    // As written (case folded by the index where it folds), in lower case,
    // then through the base forms of an inflected word.
    std::vector<std::string> forms = {*headword, LowerCase(*headword)};
    std::vector<Entry> entries;
    for (const std::string& form : forms) {
        entries = dictionary->Define(form);
        if (!entries.empty())
            break;
    }
    if (entries.empty() && stem && headword->find(' ') == std::string::npos) {
        const auto stemmer = StemmerFor(dictionary->Name().source);
        for (const std::string& stem : stemmer->Stems(*headword)) {
            entries = dictionary->Define(stem);
            if (!entries.empty())
                break;
        }
    }
    if (entries.empty())
        return std::nullopt;
    entries = RankEntries(std::move(entries));
    WordAnswer answer{Translations(entries), EntryText(entries), dictionary->Name().title};
    // An entry from which no translations could be picked is given whole rather than as an empty
    // answer.
    if (answer.translations.empty())
        answer.translations = answer.entry;
    return answer;
}

Outcome Dictionaries::Answer(const std::string& pair, const std::string& text, bool stem) {
    WaitLoaded();
    const std::string title = Title(pair);
    if (title.empty())
        return {Outcome::Kind::NotInstalled, {}};
    const auto headword = AsHeadword(text);
    const Outcome sentence{
        Outcome::Kind::Refused,
        "Only single words and phrases of up to four words are looked up offline in " +
            PairCaption(pair) + ", in the dictionary " + title +
            "; sentences need a translation server (see \"Remote translation servers\" "
            "in the README)."};
    if (!headword || (ChineseSource(pair) && CodePoints(*headword) > kMaxChineseWord))
        return sentence;
    auto answer = pair == kReversedPair ? LookUpReversed(text, stem) : LookUp(pair, text, stem);
    // Asked after the lookup, since a text of several words may well be a headword. Of unknown
    // Chinese texts, four characters are reported as not in the dictionary, five as a sentence.
    if (!answer && LooksLikeSentence(pair, *headword))
        return sentence;
    if (!answer)
        return {Outcome::Kind::Refused, "\"" + *headword + "\" is not in " + title + "."};
    Outcome outcome{Outcome::Kind::Ok, std::move(answer->translations)};
    outcome.entry = std::move(answer->entry);
    outcome.dictionary = std::move(answer->dictionary);
    return outcome;
}

void Dictionaries::Translate(std::string_view pairCode, std::string_view text,
                             const boost::asio::any_io_executor&, Done done,
                             const CancelPtr& cancel) {
    // Once the dictionaries are open, a word found as written costs a few
    // reads of mapped pages and one chunk inflated: answered at once, on
    // the caller's thread, as dictd answers. Stemming may first load a
    // Hunspell dictionary (a second for German), so the rest goes to a
    // worker.
    if (m_loaded.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
        (pairCode != kReversedPair || m_reverseBuilt)) {
        // Stemming is off here. A hit is final, and so is the refusal of a text that AsHeadword
        // turns down, as stemming cannot change it; other misses are asked again below with
        // stemming.
        Outcome outcome = Answer(std::string(pairCode), std::string(text), false);
        if (outcome.kind == Outcome::Kind::Ok || !AsHeadword(text))
            return done(std::move(outcome));
    }
    // The views need not outlive this call, so pair and text are copied into the task.
    TranslateOnWorker(m_workers, cancel, std::move(done),
                      [this, pair = std::string(pairCode), text = std::string(text)]() -> Outcome {
                          return Answer(pair, text, true);
                      });
}

// Adds a dictionary entry to a good outcome that came without one, leaving its translation as it
// is. When there is nothing to add, `done` is called at once on the caller's thread; otherwise it
// is called from the worker, and after a cancel or a miss it gets the outcome unchanged.
void Dictionaries::AddEntry(std::string_view pairCode, std::string_view text, Outcome outcome,
                            Done done, const CancelPtr& cancel) {
    if (outcome.kind != Outcome::Kind::Ok || !outcome.entry.empty() || !AsHeadword(text) ||
        !For(pairCode))
        return done(std::move(outcome));
    m_workers.Post([this, pair = std::string(pairCode), text = std::string(text),
                    outcome = std::move(outcome), done = std::move(done), cancel]() mutable {
        if (!(cancel && cancel->Cancelled())) {
            if (auto answer = LookUp(pair, text)) {
                outcome.entry = std::move(answer->entry);
                outcome.dictionary = std::move(answer->dictionary);
            }
        }
        done(std::move(outcome));
    });
}

} // namespace tolkoran::service::dict
