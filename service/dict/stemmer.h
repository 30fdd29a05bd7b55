// Base forms of inflected words with Hunspell's stemmer, so that a
// dictionary finds "Häusern" under "Haus" and "houses" under "house".
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace tolkoran::service::dict {

class Stemmer {
public:
    // Loads the Hunspell dictionary of a language code ("de") from `dir`;
    // Usable() is false when none is installed.
    Stemmer(const std::string& dir, std::string_view language);
    ~Stemmer();
    Stemmer(const Stemmer&) = delete;
    Stemmer& operator=(const Stemmer&) = delete;

    bool Usable() const { return m_hunspell != nullptr; }
    // The base forms of `word` (UTF-8), without `word` itself; empty when
    // there are none. Thread-safe (Hunspell itself is not).
    std::vector<std::string> Stems(std::string_view word) const;

    // The ".aff" file used for a language, or empty.
    static std::string AffixFile(const std::string& dir, std::string_view language);

private:
    std::string Convert(std::string_view text, bool toDictionary) const;

    std::unique_ptr<Hunspell> m_hunspell;
    std::string m_encoding; // the dictionary's own, when it is not UTF-8
    mutable std::mutex m_mutex;
};

} // namespace tolkoran::service::dict
