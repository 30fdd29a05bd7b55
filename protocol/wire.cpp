#include "protocol/wire.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

namespace tolkoran {

// ---- The request ---------------------------------------------------------

std::string TranslateForm(std::string_view pairCode, std::string_view encodedText) {
    std::string form;
    form.reserve(kKeyLangPair.size() + pairCode.size() + kKeyText.size() + encodedText.size() + 3);
    form += kKeyLangPair;
    form += '=';
    form += pairCode;
    form += '&';
    form += kKeyText;
    form += '=';
    form += encodedText;
    return form;
}

std::string TranslateTarget(std::string_view pairCode, std::string_view encodedText) {
    return std::string(kTranslatePath) + "?" + TranslateForm(pairCode, encodedText);
}

TargetParts SplitTarget(std::string_view target) {
    const std::size_t question = target.find('?');
    if (question == std::string_view::npos)
        return {target, {}};
    return {target.substr(0, question), target.substr(question + 1)};
}

// ---- Text substitution ---------------------------------------------------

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

// ---- Form data -----------------------------------------------------------

namespace {

// The value of one hexadecimal digit, or -1.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes one name or value; `offset` is its position in the whole data,
// for the error message.
bool DecodeComponent(std::string_view in, std::size_t offset, std::string& out,
                     std::string& error) {
    out.clear();
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            const int hi = i + 1 < in.size() ? HexValue(in[i + 1]) : -1;
            const int lo = i + 2 < in.size() ? HexValue(in[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                error = "malformed percent escape at byte " + std::to_string(offset + i) +
                        " of the form data (\"%\" must be followed by two hex digits)";
                return false;
            }
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> Form::Get(std::string_view name) const {
    for (const auto& field : fields)
        if (field.first == name)
            return field.second;
    return std::nullopt;
}

Form ParseForm(std::string_view data) {
    Form form;
    std::size_t pos = 0;
    while (pos <= data.size()) {
        std::size_t end = data.find('&', pos);
        if (end == std::string_view::npos)
            end = data.size();
        const std::string_view part = data.substr(pos, end - pos);
        if (!part.empty()) {
            const std::size_t eq = part.find('=');
            const std::string_view rawName = part.substr(0, eq);
            const std::string_view rawValue =
                eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
            std::string name, value;
            if (!DecodeComponent(rawName, pos, name, form.error) ||
                !DecodeComponent(rawValue, pos + eq + 1, value, form.error)) {
                form.fields.clear();
                return form;
            }
            form.fields.emplace_back(std::move(name), std::move(value));
        }
        pos = end + 1;
    }
    return form;
}

std::string EncodeFormComponent(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

// ---- The answer page -----------------------------------------------------

namespace {

std::optional<std::string_view> CutBox(std::string_view page, std::string_view startMarker,
                                       std::string_view endMarker) {
    const auto start = page.find(startMarker);
    if (start == std::string_view::npos)
        return std::nullopt;
    const auto from = start + startMarker.size();
    const auto end = page.find(endMarker, from);
    if (end == std::string_view::npos)
        return std::nullopt;
    return page.substr(from, end - from);
}

} // namespace

std::optional<std::string_view> CutResultBox(std::string_view page) {
    return CutBox(page, kResultBoxStart, kResultBoxEnd);
}

std::optional<std::string_view> CutErrorBox(std::string_view page) {
    return CutBox(page, kErrorBoxStart, kErrorBoxEnd);
}

std::string ErrorBox(std::string_view reason) {
    std::string box(kErrorBoxStart);
    box += EscapeForResultBox(reason);
    box += kErrorBoxEnd;
    return box;
}

std::string DictionaryBox(std::string_view name, std::string_view entry) {
    std::string box(kDictionaryBoxStart);
    std::string text(name);
    text += '\n';
    text += entry;
    box += EscapeForResultBox(text);
    box += kDictionaryBoxEnd;
    return box;
}

std::optional<DictionaryEntry> CutDictionaryBox(std::string_view page) {
    const std::size_t start = page.find(kDictionaryBoxStart);
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::size_t from = start + kDictionaryBoxStart.size();
    const std::size_t end = page.find(kDictionaryBoxEnd, from);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string text = DecodeText(page.substr(from, end - from));
    const std::size_t lineEnd = text.find("\r\n");
    if (lineEnd == std::string::npos)
        return DictionaryEntry{text, {}};
    return DictionaryEntry{text.substr(0, lineEnd), text.substr(lineEnd + 2)};
}

std::string_view HtmlReference(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&#39;";
    default:
        return {};
    }
}

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (const std::string_view ref = HtmlReference(c); !ref.empty())
            out += ref;
        else
            out += c;
    }
    return out;
}

std::string EscapeForResultBox(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\r':
        case '\n': {
            // CR LF, lone LF and lone CR each end one line.
            const bool spaceBefore = i > 0 && text[i - 1] == ' ';
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            const bool spaceAfter = i + 1 < text.size() && text[i + 1] == ' ';
            out += (spaceBefore || spaceAfter) ? "\r\n" : "<br>";
            break;
        }
        default:
            if (const std::string_view ref = HtmlReference(c); !ref.empty())
                out += ref;
            else
                out += c;
        }
    }
    return out;
}

MultipartBody MultipartForm(const std::vector<MultipartPart>& parts) {
    // A boundary that no part holds: tried in turn, the first that is
    // absent wins (almost always the first). Counted first, so that a body
    // is the same each time and the check is what guarantees it; a part that
    // holds the counted ones (made to, since each try reads every part) gets
    // random ones, which it cannot have foreseen.
    const auto occurs = [&](const std::string& boundary) {
        return std::any_of(parts.begin(), parts.end(), [&](const MultipartPart& part) {
            return part.data.find(boundary) != std::string_view::npos;
        });
    };
    std::string boundary;
    std::random_device random;
    for (unsigned n = 0; boundary.empty() || occurs(boundary); ++n) {
        if (n < 4) {
            boundary = "----tolkoran-part-" + std::to_string(n) + "-7d1f3a";
            continue;
        }
        char hex[33];
        std::snprintf(hex, sizeof hex, "%08x%08x%08x%08x", random(), random(), random(), random());
        boundary = std::string("----tolkoran-part-") + hex;
    }
    MultipartBody out;
    out.contentType = "multipart/form-data; boundary=" + boundary;
    std::string& body = out.body;
    std::size_t size = 0;
    for (const MultipartPart& part : parts)
        size += part.data.size() + 256;
    body.reserve(size + boundary.size() + 8);
    for (const MultipartPart& part : parts) {
        body += body.empty() ? "--" : "\r\n--";
        body += boundary;
        body += "\r\nContent-Disposition: form-data; name=\"";
        body += part.name;
        if (part.fileName) {
            std::string name(*part.fileName);
            std::replace_if(
                name.begin(), name.end(), [](char c) { return c == '"' || c == '\r' || c == '\n'; },
                '_');
            body += "\"; filename=\"" + name + "\"\r\nContent-Type: application/octet-stream";
        } else {
            body += '"';
        }
        body += "\r\n\r\n";
        body += part.data;
    }
    body += (body.empty() ? "--" : "\r\n--") + boundary + "--\r\n";
    return out;
}

MultipartBody DocumentForm(std::string_view fileName, std::string_view file,
                           const std::vector<std::pair<std::string_view, std::string_view>>& fields) {
    const std::size_t slash = fileName.find_last_of("/\\");
    std::vector<MultipartPart> parts{{kKeyFile, file, fileName.substr(slash + 1)}};
    for (const auto& [key, value] : fields)
        parts.push_back({key, value, std::nullopt});
    return MultipartForm(parts);
}

} // namespace tolkoran
