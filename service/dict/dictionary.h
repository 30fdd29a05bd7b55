// One dictd-format dictionary: its index and data file, which languages it
// translates between, and the lookup of a headword's entries.
#pragma once

#include "service/dict/dictdata.h"
#include "service/dict/dictindex.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service::dict {

// What a dictionary's file name says: FreeDict's "freedict-eng-deu"
// (ISO 639-3 codes), Mueller's "mueller7" (English to Russian), CC-CEDICT's
// "cedict-zho-eng", "cedict-eng-zho-hans" and "cedict-eng-zho-hant".
struct DictionaryName {
    std::string source; // the program's language codes: "en"
    std::string target; // "de"
    std::string title;  // "FreeDict English–German"
};
std::optional<DictionaryName> NameFromFile(std::string_view baseName);

struct Entry {
    std::string headword; // as the index writes it
    std::string text;     // the entry as the data file has it
};

class Dictionary {
public:
    // `indexPath` is the ".index" file; the data file beside it is the
    // ".dict.dz" or else the ".dict". `log` gets one line when the
    // dictionary is found damaged and skipped from then on.
    Dictionary(std::string indexPath, DictionaryName name,
               std::function<void(const std::string&)> log);

    // Empty when usable; else why not (and it was logged).
    std::string Open();

    // The entries of `word` (as typed: it is folded as the index's
    // headwords are). Empty when there are none, or when the dictionary is
    // damaged (skipped from then on). An updated file is opened again; a
    // removed one is skipped. Thread-safe.
    std::vector<Entry> Define(std::string_view word);

    // Calls `visit` with every entry, in index order (blocks: reads the
    // whole dictionary). Damage found skips the dictionary, as Define does.
    void ForEach(const std::function<void(const Entry&)>& visit);

    const DictionaryName& Name() const { return m_name; }
    bool Usable() const;
    const std::string& IndexPath() const { return m_indexPath; }

private:
    struct Files {
        IndexFile index;
        DataFile data;
    };
    std::string Load(std::shared_ptr<const Files>& files) const;
    void Skip(const std::string& why);

    std::string m_indexPath;
    DictionaryName m_name;
    std::function<void(const std::string&)> m_log;
    mutable std::mutex m_mutex;
    std::shared_ptr<const Files> m_files; // under m_mutex; null once skipped
    bool m_skipped = false;               // under m_mutex
};

} // namespace tolkoran::service::dict
