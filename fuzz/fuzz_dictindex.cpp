// A dictd-format index of any bytes: the check and a lookup read nothing
// outside the bytes, end, and find only entries that point inside the
// data; entries found are the lines whose headword is the key.
//
// Input: the data's size limit byte (times 4 KiB), the word's length byte,
// the word, then the index bytes.
#include "fuzz/check.h"
#include "service/dict/dictindex.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace tolkoran::service::dict;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::uint64_t limit = static_cast<std::uint64_t>(data[0]) * 4096;
    const std::size_t wordLength = std::min<std::size_t>(data[1], size - 2);
    const std::string word(reinterpret_cast<const char*>(data) + 2, wordLength);
    // A copy of its own, so that a read past its end is seen.
    const std::string bytes(reinterpret_cast<const char*>(data) + 2 + wordLength,
                            size - 2 - wordLength);
    const IndexView view(bytes);
    const std::string problem = view.Check(limit);
    std::string error;
    const std::string key = view.Key(word);
    const auto found = view.Find(key, limit, error);
    Check(error.empty() || found.empty(), "entries found despite an error");
    for (const IndexEntry& entry : found)
        Check(entry.offset <= limit && entry.size <= limit - entry.offset,
              "an entry points past the data");
    const std::string folded = FoldHeadword(word);
    Check(FoldHeadword(folded) == folded, "folding twice changes a headword");
    (void)DecodeNumber(word);
    (void)problem;
    return 0;
}
