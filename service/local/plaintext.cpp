#include "service/local/plaintext.h"

#include <cctype>

namespace tolkoran::service {

namespace {

constexpr std::string_view kReserved = "[]^$/\\@*#<>{}";
constexpr std::string_view kSentenceEnd = ".[]";

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Writes a whitespace run: as it is when it has no line break, else as a
// format blank with its line breaks normalised to LF. Returns the number of
// line breaks in it.
int AppendWhitespace(std::string_view run, std::string& out) {
    if (run.find_first_of("\r\n") == std::string_view::npos) {
        out.append(run);
        return 0;
    }
    int breaks = 0;
    std::string blank = "[";
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (run[i] == '\r' || run[i] == '\n') {
            if (run[i] == '\r' && i + 1 < run.size() && run[i + 1] == '\n')
                ++i;
            blank += '\n';
            ++breaks;
        } else {
            blank += run[i];
        }
    }
    blank += ']';
    if (breaks >= 2)
        out.append(kSentenceEnd);
    out += blank;
    return breaks;
}

// The length of an escaped tag ("\<prn\>") at the start of `text` that
// stands alone (no letter of a lemma follows it); 0 when there is none.
std::size_t LemmaTagLength(std::string_view text) {
    if (text.compare(0, 2, "\\<") != 0)
        return 0;
    const auto end = text.find("\\>", 2);
    if (end == std::string_view::npos || end == 2)
        return 0;
    for (std::size_t k = 2; k < end; ++k)
        if (!std::isalnum(static_cast<unsigned char>(text[k])) && text[k] != '_' && text[k] != '-')
            return 0;
    const std::size_t length = end + 2;
    if (length < text.size()) {
        const unsigned char next = static_cast<unsigned char>(text[length]);
        if (std::isalnum(next) || next >= 0x80)
            return 0; // a lemma that begins with "<...>" of the text itself
    }
    return length;
}

} // namespace

std::string FormatForApertium(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 8);
    std::size_t contentEnd = text.size();
    while (contentEnd > 0 && IsBlankChar(text[contentEnd - 1]))
        --contentEnd;
    std::size_t i = 0;
    while (i < contentEnd) {
        const char c = text[i];
        if (IsBlankChar(c)) {
            std::size_t j = i;
            while (j < contentEnd && IsBlankChar(text[j]))
                ++j;
            AppendWhitespace(text.substr(i, j - i), out);
            i = j;
            continue;
        }
        if (c == '*' || c == '@' || c == '#' || c == '~') {
            // The engine writes these between words unescaped, where they
            // could not be told from its unknown-word marks, and an escaped
            // "~" still reaches the post-generator as its join mark; inside
            // a blank they pass untouched.
            out += "[\\";
            out += c;
            out += ']';
        } else {
            if (kReserved.find(c) != std::string_view::npos)
                out += '\\';
            out += c;
        }
        ++i;
    }
    if (contentEnd > 0)
        out.append(kSentenceEnd);
    if (contentEnd < text.size()) {
        // The trailing run gets no second sentence end of its own.
        std::string tail;
        AppendWhitespace(text.substr(contentEnd), tail);
        if (tail.compare(0, kSentenceEnd.size(), kSentenceEnd) == 0)
            tail.erase(0, kSentenceEnd.size());
        out += tail;
    }
    return out;
}

std::string UnformatFromApertium(std::string_view stream) {
    std::string out;
    out.reserve(stream.size());
    std::size_t i = 0;
    while (i < stream.size()) {
        const char c = stream[i];
        if (c == '\\') {
            if (i + 1 < stream.size())
                out += stream[i + 1];
            i += 2;
        } else if (c == '.' && stream.compare(i, kSentenceEnd.size(), kSentenceEnd) == 0) {
            i += kSentenceEnd.size();
        } else if (c == '[') {
            // A format blank: its content, unescaped, up to the unescaped "]".
            ++i;
            while (i < stream.size() && stream[i] != ']') {
                if (stream[i] == '\\' && i + 1 < stream.size())
                    ++i;
                out += stream[i++];
            }
            ++i;
        } else if (c == '<') {
            // An analysis tag the stream did not escape: the engine's, never the text's.
            const auto end = stream.find('>', i);
            i = end == std::string_view::npos ? stream.size() : end + 1;
        } else if (c == '#') {
            // The generator's mark for a word it could not generate; when the
            // word has no lemma (French "y"), it writes the word's first tag,
            // escaped, in the lemma's place.
            i += 1 + LemmaTagLength(stream.substr(i + 1));
        } else if (c == '*' || c == '@' || c == '\0') {
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::vector<std::string_view> SplitForTranslation(std::string_view text, std::size_t limit) {
    std::vector<std::string_view> pieces;
    if (limit == 0)
        limit = 1;
    std::size_t pos = 0;
    while (text.size() - pos > limit) {
        const std::string_view window = text.substr(pos, limit);
        std::size_t cut = 0; // length of the piece; 0 = none found yet
        const auto lf = window.rfind('\n');
        if (lf != std::string_view::npos)
            cut = lf + 1;
        if (cut == 0) {
            for (std::size_t k = window.size(); k-- > 1;) {
                if (window[k] == ' ' &&
                    (window[k - 1] == '.' || window[k - 1] == '!' || window[k - 1] == '?')) {
                    cut = k + 1;
                    break;
                }
            }
        }
        if (cut == 0) {
            const auto space = window.find_last_of(" \t");
            if (space != std::string_view::npos)
                cut = space + 1;
        }
        if (cut == 0) {
            cut = limit;
            // Back up to the start of a UTF-8 character, and out of a CR LF.
            while (cut > 0 && (static_cast<unsigned char>(text[pos + cut]) & 0xC0) == 0x80)
                --cut;
            if (cut > 0 && text[pos + cut - 1] == '\r' && text[pos + cut] == '\n')
                --cut;
            if (cut == 0) {
                // One character longer than the limit: take it whole.
                cut = 1;
                while (pos + cut < text.size() &&
                       (static_cast<unsigned char>(text[pos + cut]) & 0xC0) == 0x80)
                    ++cut;
            }
        }
        pieces.push_back(text.substr(pos, cut));
        pos += cut;
    }
    if (pos < text.size())
        pieces.push_back(text.substr(pos));
    return pieces;
}

} // namespace tolkoran::service
