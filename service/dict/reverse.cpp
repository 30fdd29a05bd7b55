/*
 * Builds a sorted index from translated words back to headwords and answers lookups by binary
 * search. The constructor splits each entry's translations into folded words, appends them to one
 * string and keeps items that point into it by offset, then sorts the items. A lookup folds its
 * word with the same function, since keys are compared byte by byte, and reads the run of equal
 * keys from its start, so the sort order decides which headwords a limit keeps.
 */
#include "service/dict/reverse.h"

#include "service/dict/dictindex.h"
#include "service/dict/entry.h"

#include <algorithm>

namespace tolkoran::service::dict {

namespace {

// A translation of more words than this is a phrase nobody looks up.
constexpr int kMaxWords = 3;

bool HasLatinLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// "семья, род; дом (жилой)" gives "семья", "род", "дом".
std::vector<std::string> Words(std::string_view sense) {
    std::vector<std::string> words;
    std::string part;
    // Text in round brackets is dropped with its separators; after an unclosed one, nothing more
    // is collected until the depth is back at zero.
    int depth = 0;
    const auto flush = [&] {
        const std::string folded = FoldHeadword(part);
        const std::size_t first = folded.find_first_not_of(' ');
        if (first != std::string::npos && !HasLatinLetter(part)) {
            const std::string trimmed =
                folded.substr(first, folded.find_last_not_of(' ') - first + 1);
            // Spaces are counted, so three words have two and pass, while four have three and are
            // dropped.
            if (std::count(trimmed.begin(), trimmed.end(), ' ') < kMaxWords)
                words.push_back(trimmed);
        }
        part.clear();
    };
    for (const char c : sense) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        else if (depth == 0 && (c == ',' || c == ';' || c == '\n'))
            flush();
        else if (depth == 0)
            part += c;
    }
    // The last part has no separator behind it.
    flush();
    return words;
}

} // namespace

ReverseIndex::ReverseIndex(Dictionary& dictionary) {
    dictionary.ForEach([this](const Entry& entry) {
        if (entry.headword.rfind("00", 0) == 0 || m_headwords.size() >= UINT32_MAX)
            return;
        const auto headword = static_cast<std::uint32_t>(m_headwords.size());
        m_headwords.push_back(entry.headword);
        std::uint32_t rank = 0;
        // A word with many senses is a common one: it comes first among
        // those that give the same word in the same place.
        const std::vector<std::string> words = Words(Translations({entry}));
        const auto weight = static_cast<std::uint32_t>(words.size());
        for (const std::string& word : words) {
            // Offsets are 32 bits wide; the words added before the limit stay.
            if (m_keys.size() + word.size() >= UINT32_MAX)
                return;
            // The rank runs on through all senses of the entry: "семья, род; дом" gives ranks 0, 1
            // and 2, each with weight 3.
            m_items.push_back({static_cast<std::uint32_t>(m_keys.size()),
                               static_cast<std::uint32_t>(word.size()), headword, rank++, weight});
            m_keys += word;
        }
    });
    std::sort(m_items.begin(), m_items.end(), [this](const Item& a, const Item& b) {
        const int order = Key(a).compare(Key(b));
        if (order != 0)
            return order < 0;
        return a.rank != b.rank ? a.rank < b.rank : a.weight > b.weight;
    });
    m_items.shrink_to_fit();
    m_keys.shrink_to_fit();
}

std::string_view ReverseIndex::Key(const Item& item) const {
    return std::string_view(m_keys).substr(item.keyOffset, item.keyLength);
}

std::vector<std::string> ReverseIndex::Headwords(std::string_view word, std::size_t limit) const {
    const std::string key = FoldHeadword(word);
    auto it = std::lower_bound(
        m_items.begin(), m_items.end(), key,
        [this](const Item& item, const std::string& k) { return Key(item) < std::string_view(k); });
    std::vector<std::string> found;
    // Equal keys lie side by side after the sort. A headword met again keeps its first, best place
    // and does not count towards the limit.
    for (; it != m_items.end() && Key(*it) == key && found.size() < limit; ++it) {
        const std::string& headword = m_headwords[it->headword];
        if (std::find(found.begin(), found.end(), headword) == found.end())
            found.push_back(headword);
    }
    return found;
}

} // namespace tolkoran::service::dict
