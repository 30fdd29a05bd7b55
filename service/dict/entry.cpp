#include "service/dict/entry.h"

#include "protocol/ascii.h"
#include "service/utf8.h"

#include <algorithm>

namespace tolkoran::service::dict {

namespace {

// At most this many senses go into the result box.
constexpr std::size_t kMaxSenses = 8;

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A line's blanks, a CR of a CR LF file among them.
constexpr std::string_view kLineBlanks = " \t\r";

std::size_t Indent(std::string_view line) {
    std::size_t n = 0;
    while (n < line.size() && line[n] == ' ')
        ++n;
    return n;
}

// "12) text" or "12. text": the number's length with its mark, else 0.
std::size_t Numbered(std::string_view line, char mark) {
    std::size_t n = 0;
    while (n < line.size() && line[n] >= '0' && line[n] <= '9')
        ++n;
    return n > 0 && n < line.size() && line[n] == mark ? n + 1 : 0;
}

bool HasLatinLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Without grammar and subject marks: <...> and [...] groups, Mueller's
// "_n." abbreviations; spaces collapsed, stray commas dropped.
std::string Clean(std::string_view text) {
    std::string out;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<' || c == '[') {
            ++depth;
            continue;
        }
        if ((c == '>' || c == ']') && depth > 0) {
            --depth;
            continue;
        }
        if (depth > 0)
            continue;
        if (c == '_' && (i == 0 || text[i - 1] == ' ')) {
            // "_n." "_ам." "_разг.": up to the dot.
            const std::size_t dot = text.find('.', i);
            const std::size_t space = text.find(' ', i);
            if (dot != std::string_view::npos && dot < space) {
                i = dot;
                continue;
            }
        }
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    std::string tidy;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // " ," and ", ," from removed groups.
        if (out[i] == ' ' && i + 1 < out.size() && (out[i + 1] == ',' || out[i + 1] == ';'))
            continue;
        if (out[i] == ',' && (tidy.empty() || tidy.back() == ',' || tidy.back() == ';'))
            continue;
        tidy += out[i];
    }
    std::string_view trimmed = TrimAscii(tidy, kLineBlanks);
    while (!trimmed.empty() && (trimmed.back() == ',' || trimmed.back() == ';'))
        trimmed = TrimAscii(trimmed.substr(0, trimmed.size() - 1), kLineBlanks);
    // FreeDict's Wiktionary entries run the next sense's number on: "Haus 2.".
    if (const std::size_t space = trimmed.rfind(' ');
        space != std::string_view::npos && trimmed.size() > space + 2 && trimmed.back() == '.' &&
        Numbered(trimmed.substr(space + 1), '.') == trimmed.size() - space - 1)
        trimmed = TrimAscii(trimmed.substr(0, space), kLineBlanks);
    return std::string(trimmed);
}

// Without (...) and {...} groups, nested ones included.
std::string WithoutGroups(std::string_view text) {
    std::string out;
    int depth = 0;
    for (const char c : text) {
        if (c == '(' || c == '{')
            ++depth;
        else if ((c == ')' || c == '}') && depth > 0)
            --depth;
        else if (depth == 0)
            out += c;
    }
    return out;
}

// Mueller: "1) дом; семья; to keep house вести хозяйство" gives the part
// before the first clause with an English example.
std::string MuellerSense(std::string_view text) {
    std::string sense;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view clause = text.substr(start, end - start);
        const std::string cleaned = Clean(clause);
        if (HasLatinLetter(cleaned))
            break;
        if (!cleaned.empty())
            sense += (sense.empty() ? "" : "; ") + cleaned;
        start = end + 1;
    }
    return sense;
}

std::vector<std::string> EntrySenses(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    std::vector<std::string> senses;
    // Mueller numbers its senses "1)"; JMdict's FreeDict entries "1.".
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = TrimAscii(lines[i], kLineBlanks);
        if (const std::size_t n = Numbered(line, ')'))
            senses.push_back(MuellerSense(line.substr(n)));
    }
    if (senses.empty()) {
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            const std::size_t n = Indent(line) == 0 ? Numbered(line, '.') : 0;
            if (n == 0)
                continue;
            // JMdict's senses start with their part of speech in brackets,
            // the gloss behind it or on the next line; {...} refers to
            // another entry.
            std::string sense = Clean(WithoutGroups(line.substr(n)));
            if (sense.empty() && i + 1 < lines.size() && Indent(lines[i + 1]) == 0 &&
                Numbered(lines[i + 1], '.') == 0)
                sense = Clean(WithoutGroups(lines[i + 1]));
            senses.push_back(std::move(sense));
        }
    }
    if (senses.empty()) {
        // FreeDict's translation lines start at the margin (or one space in,
        // behind a subject mark); examples, synonyms and notes are indented.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            const std::string_view trimmed = TrimAscii(line, kLineBlanks);
            if (Indent(line) > 1 || trimmed.empty() || trimmed.substr(0, 4) == "see:")
                continue;
            senses.push_back(Clean(trimmed));
        }
    }
    if (senses.empty()) {
        // Mueller's one-sense entries: "   _n. кошка".
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string sense = MuellerSense(TrimAscii(lines[i], kLineBlanks));
            if (!sense.empty())
                senses.push_back(sense);
        }
    }
    return senses;
}

} // namespace

std::vector<Entry> RankEntries(std::vector<Entry> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.text.size() > b.text.size(); });
    return entries;
}

std::string Translations(const std::vector<Entry>& entries) {
    std::vector<std::string> seen;
    std::string out;
    for (const Entry& entry : entries) {
        for (std::string& sense : EntrySenses(SanitizeText(entry.text))) {
            if (sense.empty() || seen.size() >= kMaxSenses ||
                std::find(seen.begin(), seen.end(), sense) != seen.end())
                continue;
            out += (out.empty() ? "" : "\n") + sense;
            seen.push_back(std::move(sense));
        }
    }
    return out;
}

std::string EntryText(const std::vector<Entry>& entries) {
    std::string out;
    for (const Entry& entry : entries) {
        std::string text;
        for (const char c : SanitizeText(entry.text)) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 || c == '\n' || c == '\t')
                text += c;
        }
        std::string_view kept(text);
        while (!kept.empty() && (kept.back() == '\n' || kept.back() == ' '))
            kept.remove_suffix(1);
        if (kept.empty())
            continue;
        if (!out.empty())
            out += "\n\n";
        out += kept;
    }
    return out;
}

} // namespace tolkoran::service::dict
