/*
 * Scans stream text character by character to shield or remove marks, cut it into pieces and
 * convert its plain runs. Each scanner treats a backslash with its next character as one unit and
 * asks BlankEnd where a "[" blank stops, so none acts on what a blank holds. ProtectMarks and
 * StripMarks share one walk, RewriteMarks, and differ only in what they write for a mark.
 * SplitStream copies nothing: its pieces are views, valid only while the caller's characters live.
 */
#include "service/local/stream.h"

#include <string>
#include <vector>

namespace tolkoran::service {

namespace {

// MapText puts a backslash before each of these in converted text, so that none reads as markup.
constexpr std::string_view kReserved = "[]^$/\\@*#<>{}";

bool IsMark(char c) {
    return c == '*' || c == '@' || c == '#';
}

bool SentenceEnd(char c) {
    return c == '.' || c == '!' || c == '?';
}

// Copies a stream with each "*", "@" and "#" outside the blanks given to
// `mark` (with whether it was escaped), which writes what replaces it.
template <typename Mark> std::string RewriteMarks(std::string_view stream, Mark mark) {
    std::string out;
    out.reserve(stream.size() + 16);
    std::size_t i = 0;
    while (i < stream.size()) {
        const char c = stream[i];
        if (c == '[') {
            const std::size_t end = BlankEnd(stream, i);
            out.append(stream.substr(i, end - i));
            i = end;
        } else if (c == '\\' && i + 1 < stream.size()) {
            // The escape is consumed here together with the mark, so `mark` must write the
            // backslash again if it is to stay.
            if (IsMark(stream[i + 1]))
                mark(stream[i + 1], true, out);
            else
                out.append(stream.substr(i, 2));
            i += 2;
        } else {
            if (IsMark(c))
                mark(c, false, out);
            else
                out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

// A backslash skips the next character, so an escaped "]" does not close the blank: "[a\\]b]" with
// `open` 0 gives 6. That skip can step beyond the end, hence the bounds test before returning.
std::size_t BlankEnd(std::string_view stream, std::size_t open) {
    std::size_t i = open + 1;
    while (i < stream.size() && stream[i] != ']')
        i += stream[i] == '\\' ? 2 : 1;
    return i < stream.size() ? i + 1 : stream.size();
}

std::string ProtectMarks(std::string_view stream) {
    // Unescaped: the reformatters write a blank's "\\*" as it is.
    return RewriteMarks(stream, [](char c, bool, std::string& out) { out.append("[").append(1, c).append("]"); });
}

std::string StripMarks(std::string_view stream) {
    // An escaped one is the text's own and stays.
    return RewriteMarks(stream, [](char c, bool escaped, std::string& out) {
        if (escaped)
            out.append("\\").append(1, c);
    });
}

// With limit 10, "One. Two three" has a sentence cut at 5 and a space cut at 9. The sentence wins
// although it is shorter, giving "One. " and "Two three".
std::vector<std::string_view> SplitStream(std::string_view stream, std::size_t limit) {
    std::vector<std::string_view> pieces;
    if (limit == 0)
        limit = 1;
    std::size_t start = 0;
    while (stream.size() - start > limit) {
        // The best cut within reach: behind a sentence end, a blank, a space.
        std::size_t sentence = 0, blank = 0, space = 0, cut = 0;
        std::size_t i = start;
        char previous = '\0'; // the last text character before the position
        while (i < stream.size()) {
            std::size_t next;
            int kind = 0; // 3 sentence, 2 blank, 1 space
            const char c = stream[i];
            if (c == '[') {
                next = BlankEnd(stream, i);
                // A blank leaves `previous` alone, so in "End.[x] Next" both the blank and the
                // space after it count as sentence cuts, and the later one is kept.
                kind = SentenceEnd(previous) ? 3 : 2;
            } else if (c == '\\') {
                next = std::min(i + 2, stream.size());
                previous = stream[i + 1 < stream.size() ? i + 1 : i];
            } else {
                next = i + 1;
                if (c == ' ' || c == '\n')
                    kind = SentenceEnd(previous) ? 3 : 1;
                previous = c;
            }
            // A cut at the very end would divide nothing, so the choice falls to those already
            // noted.
            if (next >= stream.size())
                break;
            if (kind != 0) {
                // Tested only at possible cuts, so a word crossing the limit is scanned to its
                // end, not split.
                if (next - start > limit) {
                    // Nothing in reach: the first cut there is.
                    cut = sentence ? sentence : blank ? blank : space ? space : next;
                    break;
                }
                (kind == 3 ? sentence : kind == 2 ? blank : space) = next;
            }
            i = next;
        }
        if (cut == 0)
            cut = sentence ? sentence : blank ? blank : space;
        if (cut == 0)
            break; // no cut left: the rest is one piece
        pieces.push_back(stream.substr(start, cut - start));
        start = cut;
    }
    if (start < stream.size())
        pieces.push_back(stream.substr(start));
    return pieces;
}

bool MapText(std::string_view stream,
             const std::function<bool(const std::string& text, std::string& out)>& convert,
             std::string& result) {
    result.clear();
    result.reserve(stream.size());
    std::string text, converted;
    const auto flush = [&] {
        if (text.empty())
            return true;
        converted.clear();
        if (!convert(text, converted))
            return false;
        // The run was unescaped on the way in, so escapes are put back after converting: "a\\*b"
        // reaches `convert` as "a*b".
        for (const char c : converted) {
            if (kReserved.find(c) != std::string_view::npos)
                result += '\\';
            result += c;
        }
        text.clear();
        return true;
    };
    std::size_t i = 0;
    while (i < stream.size()) {
        const char c = stream[i];
        if (c == '[') {
            if (!flush())
                return false;
            const std::size_t end = BlankEnd(stream, i);
            result.append(stream.substr(i, end - i));
            i = end;
        } else if (c == '\\') {
            if (i + 1 < stream.size())
                text += stream[i + 1];
            i += 2;
        } else {
            text += c;
            ++i;
        }
    }
    // Text behind the last blank has nothing after it to trigger its conversion.
    return flush();
}

} // namespace tolkoran::service
