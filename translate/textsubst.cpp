#include "translate/textsubst.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

namespace tolkoran {

const SubstRow kEncodeRows[5] = {
    {"%", "%25"}, {"\r\n", "%0D%0A"}, {" ", "%20"}, {"&", "%26"}, {"+", "%2B"},
};

const SubstRow kDecodeRows[8] = {
    {"<br> ", "\r\n"}, {" <br>", "\r\n"}, {"<br>", "\r\n"}, {"&lt;", "<"},
    {"&gt;", ">"},     {"&quot;", "\""},  {"&#39;", "'"},   {"&amp;", "&"},
};

namespace {
// Leftmost non-overlapping occurrences of `pattern` starting at `at`, or
// npos. A plain byte loop: on pattern-dense text it beats calling a search
// routine once per occurrence.
inline bool MatchAt(const char* p, const char* end, std::string_view pattern) {
    if (static_cast<std::size_t>(end - p) < pattern.size())
        return false;
    for (std::size_t k = 1; k < pattern.size(); ++k)
        if (p[k] != pattern[k])
            return false;
    return p[0] == pattern[0];
}
} // namespace

std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement) {
    if (pattern.empty() || pattern == replacement)
        return std::string(text);
    const char first = pattern[0];
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const std::size_t m = pattern.size(), r = replacement.size();

    // First pass: count, so that the result is sized once and every byte is
    // written once.
    std::size_t count = 0;
    if (m == 1) {
        count = static_cast<std::size_t>(std::count(begin, end, first));
    } else {
        for (const char* p = begin; p < end;) {
            if (*p == first && MatchAt(p, end, pattern)) {
                ++count;
                p += m;
            } else {
                ++p;
            }
        }
    }
    if (count == 0)
        return std::string(text);

    std::string out(text.size() - count * m + count * r, '\0');
    char* o = out.data();
    const char* rep = replacement.data();
    for (const char* p = begin; p < end;) {
        if (*p == first && (m == 1 || MatchAt(p, end, pattern))) {
            for (std::size_t k = 0; k < r; ++k)
                o[k] = rep[k];
            o += r;
            p += m;
        } else {
            *o++ = *p++;
        }
    }
    return out;
}

namespace {
// Applies rows that cannot interact in one left-to-right pass: no
// replacement holds or forms another row's pattern, and no two patterns can
// overlap in the text. Then replacing every row at once, the first row that
// matches at a position winning, gives the same text as applying the rows
// one after the other, in a single copy.
std::string ApplyIndependentRows(std::string_view text, const SubstRow* rows, std::size_t n) {
    // For each first byte, the rows whose pattern starts with it, in order.
    std::uint8_t firstRow[256] = {}, rowCount[256] = {};
    for (std::size_t i = n; i-- > 0;) {
        const auto b = static_cast<unsigned char>(rows[i].from[0]);
        firstRow[b] = static_cast<std::uint8_t>(i);
        ++rowCount[b];
    }
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // The row that matches at `p`, or null.
    auto rowAt = [&](const char* p) -> const SubstRow* {
        const auto b = static_cast<unsigned char>(*p);
        for (std::size_t i = firstRow[b], k = 0; k < rowCount[b]; ++i) {
            if (rows[i].from[0] != *p)
                continue;
            ++k;
            if (MatchAt(p, end, rows[i].from))
                return &rows[i];
        }
        return nullptr;
    };

    // Block by block: one pass sizes the block's result, a second pass,
    // over bytes still in the cache, writes it. A match that starts in a
    // block is finished in it.
    constexpr std::size_t kBlock = 32 * 1024;
    std::string out;
    out.reserve(text.size() + text.size() / 4 + 64);
    for (const char* blockStart = begin; blockStart < end;) {
        const char* const limit = blockStart + std::min<std::size_t>(kBlock, end - blockStart);
        std::size_t size = 0;
        const char* p = blockStart;
        while (p < limit) {
            const SubstRow* hit = rowCount[static_cast<unsigned char>(*p)] ? rowAt(p) : nullptr;
            if (!hit) {
                ++size;
                ++p;
            } else {
                size += hit->to.size();
                p += hit->from.size();
            }
        }
        const char* const blockEnd = p;
        const std::size_t at = out.size();
        out.resize(at + size);
        char* o = out.data() + at;
        for (p = blockStart; p < blockEnd;) {
            const SubstRow* hit = rowCount[static_cast<unsigned char>(*p)] ? rowAt(p) : nullptr;
            if (!hit) {
                *o++ = *p++;
                continue;
            }
            for (char c : hit->to)
                *o++ = c;
            p += hit->from.size();
        }
        blockStart = blockEnd;
    }
    return out;
}
} // namespace

// The query rows are single characters and CR LF, whose replacements hold
// none of them: one pass.
std::string EncodeText(std::string_view text) {
    return ApplyIndependentRows(text, kEncodeRows, std::size(kEncodeRows));
}

// The three line-break rows interact (a space belongs to the first tag row
// that takes it) and run one after the other; the references all start with
// "&", end with ";" and decode to characters that form none of them, so they
// run in one pass, "&amp;" included.
std::string DecodeText(std::string_view text) {
    std::string current(text);
    for (std::size_t i = 0; i < 3; ++i)
        current = ReplaceAll(current, kDecodeRows[i].from, kDecodeRows[i].to);
    return ApplyIndependentRows(current, kDecodeRows + 3, std::size(kDecodeRows) - 3);
}

} // namespace tolkoran
