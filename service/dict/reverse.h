// A dictionary read the other way: an index of the words in its
// translations, pointing back to the headwords, so that Mueller's
// English–Russian entries answer Russian words with English ones.
#pragma once

#include "service/dict/dictionary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service::dict {

class ReverseIndex {
public:
    // Reads every entry of `dictionary` (blocks: a few hundred ms for
    // Mueller's 46,000 entries). The words kept are those of the senses the
    // result box would show, up to three words each.
    explicit ReverseIndex(Dictionary& dictionary);

    // The headwords whose senses hold `word` (folded as FreeDict folds),
    // those where it comes first in their first sense first; at most `limit`.
    std::vector<std::string> Headwords(std::string_view word, std::size_t limit) const;

    std::size_t Size() const { return m_items.size(); }

private:
    struct Item {
        std::uint32_t keyOffset;
        std::uint32_t keyLength;
        std::uint32_t headword; // index into m_headwords
        std::uint32_t rank;     // lower is more relevant
        std::uint32_t weight;   // the headword's number of senses' words
    };
    std::string_view Key(const Item& item) const;

    std::string m_keys;        // the folded words, one after the other
    std::vector<Item> m_items; // sorted by key, rank, then weight (higher first)
    std::vector<std::string> m_headwords;
};

} // namespace tolkoran::service::dict
