#include "service/documents/doctext.h"

#include "protocol/ascii.h"
#include "service/documents/documents.h"
#include "service/documents/filter.h"
#include "service/documents/rtf.h"
#include "service/documents/stream.h"
#include "service/documents/text.h"
#include "service/utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tolkoran::service {

namespace documents {

namespace {

// The character references of XML, HTML's no-break space, and numeric
// ones; anything else stays as written.
std::string DecodeReferences(std::string_view text) {
    static const std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00a0"}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        if (semicolon == std::string_view::npos || semicolon - i > 10) {
            out += text[i];
            continue;
        }
        const std::string name(text.substr(i + 1, semicolon - i - 1));
        bool known = false;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            char* end = nullptr;
            const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
            if (!digits.empty() && end && *end == '\0' && std::isxdigit(static_cast<unsigned char>(digits[0]))) {
                const bool valid = code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
                AppendUtf8(valid ? code : 0xFFFD, out);
                known = true;
            }
        } else {
            for (const auto& [entity, character] : kNamed)
                if (name == entity) {
                    out += character;
                    known = true;
                }
        }
        if (known)
            i = semicolon;
        else
            out += text[i];
    }
    return out;
}

// Whether a tag opens (or closes) an element whose content is no text.
bool HidingTag(std::string_view tag, bool& closing) {
    closing = tag.size() > 1 && tag[1] == '/';
    std::string name;
    for (std::size_t i = closing ? 2 : 1; i < tag.size(); ++i) {
        const char c = tag[i];
        if (!std::isalnum(static_cast<unsigned char>(c)))
            break;
        name += AsciiLower(c);
    }
    return name == "script" || name == "style";
}

// The text between the tags of a blank's content: what has no line break
// is text the handler moved there, the rest is the layout of the markup.
void MarkupBlankText(std::string_view blank, bool& hidden, std::string& out) {
    std::size_t i = 0;
    while (i < blank.size()) {
        if (blank[i] == '<') {
            const std::size_t end = blank.find('>', i);
            const std::string_view tag =
                blank.substr(i, end == std::string_view::npos ? end : end - i + 1);
            bool closing = false;
            if (HidingTag(tag, closing))
                hidden = !closing && tag.size() > 1 && tag[tag.size() - 2] != '/';
            if (end == std::string_view::npos)
                return;
            i = end + 1;
            continue;
        }
        const std::size_t next = std::min(blank.find('<', i), blank.size());
        const std::string_view text = blank.substr(i, next - i);
        if (!hidden && text.find_first_of("\r\n") == std::string_view::npos)
            out += text;
        i = next;
    }
}

// Where an RTF stream's text is: the document's header (fonts, styles,
// information) is no text. It comes before the first paragraph definition;
// a document without one (a writer may leave it out) has its header in
// groups of their own, which are followed.
struct RtfPlace {
    bool hidden = true;
    bool byGroups = false; // the document has no paragraph definition
    int depth = 0;         // of braces
    int headerAt = 0;      // the depth of the header group we are in, or 0
};

bool IsHeaderGroup(std::string_view rest) {
    for (const std::string_view word : {"\\fonttbl", "\\colortbl", "\\stylesheet", "\\info",
                                        "\\listtable", "\\listoverridetable", "\\*"})
        if (rest.compare(0, word.size(), word) == 0)
            return true;
    return false;
}

// The text in an RTF blank: paragraph, line and cell ends as line breaks,
// tabs, literal characters; control words (with the space that ends one),
// groups and line breaks of the source go.
void RtfBlankText(std::string_view blank, RtfPlace& place, std::string& out) {
    bool& hidden = place.hidden;
    if (!place.byGroups && blank.find("\\pard") != std::string_view::npos)
        hidden = false;
    std::size_t i = 0;
    while (i < blank.size()) {
        const char c = blank[i];
        if (place.byGroups && (c == '{' || c == '}')) {
            if (c == '{' && ++place.depth && !place.headerAt && IsHeaderGroup(blank.substr(i + 1)))
                place.headerAt = place.depth;
            if (c == '}' && place.depth-- == place.headerAt)
                place.headerAt = 0;
            hidden = place.headerAt != 0;
            ++i;
            continue;
        }
        if (c == '\\' && i + 1 < blank.size() && std::isalpha(static_cast<unsigned char>(blank[i + 1]))) {
            std::size_t end = i + 1;
            while (end < blank.size() && std::isalpha(static_cast<unsigned char>(blank[end])))
                ++end;
            const std::string_view word = blank.substr(i + 1, end - i - 1);
            if (end < blank.size() && blank[end] == '-')
                ++end;
            while (end < blank.size() && std::isdigit(static_cast<unsigned char>(blank[end])))
                ++end;
            if (end < blank.size() && blank[end] == ' ')
                ++end;
            if (!hidden && (word == "par" || word == "line" || word == "cell" || word == "row"))
                out += '\n';
            else if (!hidden && word == "tab")
                out += '\t';
            i = end;
            continue;
        }
        if (c == '\\' && i + 1 < blank.size()) {
            if (!hidden && blank[i + 1] != '\'' && blank[i + 1] != '*')
                out += blank[i + 1];
            i += blank[i + 1] == '\'' ? 4 : 2;
            continue;
        }
        if (!hidden && c != '{' && c != '}' && c != '\r' && c != '\n')
            out += c;
        ++i;
    }
}

// Blank lines at the ends go, and runs of them shrink to one: paragraphs
// follow each other on single line breaks unless the text had an empty
// line between them.
std::string Tidy(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t breaks = 0;
    std::string line;
    const auto flush = [&] {
        // A paragraph's own spaces at its ends are no text; a line of
        // spaces only counts as empty.
        line = std::string(TrimAscii(line, " \t\r"));
        if (line.empty()) {
            ++breaks;
            return;
        }
        if (!out.empty())
            out.append(std::min<std::size_t>(breaks, 1) + 1, '\n');
        out += line;
        line.clear();
        breaks = 0;
    };
    for (const char c : text) {
        if (c == '\n')
            flush();
        else
            line += c;
    }
    flush();
    return out;
}

} // namespace

std::string StreamText(std::string_view stream, bool markup) {
    std::string raw;
    raw.reserve(stream.size() / 2);
    RtfPlace rtf;
    rtf.byGroups = !markup && stream.find("\\\\pard") == std::string_view::npos;
    rtf.hidden = !markup && !rtf.byGroups;
    bool& hidden = rtf.hidden;
    std::size_t i = 0;
    while (i < stream.size()) {
        const char c = stream[i];
        if (c == '\\' && i + 1 < stream.size()) {
            if (!hidden)
                raw += stream[i + 1];
            i += 2;
            continue;
        }
        if (c == '.' && stream.compare(i, 3, ".[]") == 0) {
            raw += '\n'; // a block ends
            i += 3;
            continue;
        }
        if (c == '[') {
            // The blank runs to the first unescaped "]".
            std::size_t end = i + 1;
            while (end < stream.size() && stream[end] != ']')
                end += stream[end] == '\\' ? 2 : 1;
            end = std::min(end, stream.size());
            const std::string blank = Unescaped(stream.substr(i + 1, end - i - 1));
            if (markup)
                MarkupBlankText(blank, hidden, raw);
            else
                RtfBlankText(blank, rtf, raw);
            i = end + 1;
            continue;
        }
        if (!hidden)
            raw += c;
        ++i;
    }
    return Tidy(markup ? DecodeReferences(raw) : raw);
}

} // namespace documents

DocumentAnswer documents::DocumentService::DocumentText(Format format, std::string_view bytes,
                                                        ZipArchive* zip,
                                                        const CancelPtr& cancel) const {
    DocumentAnswer answer;
    answer.contentType = "text/plain; charset=utf-8";
    if (format == Format::Text) {
        answer.body = std::string(bytes.substr(bytes.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0));
        return answer;
    }
    const std::vector<std::string> deformat = Handlers(format).first;
    const bool markup = format != Format::Rtf;
    const auto textOf = [&](std::string_view input, std::string& text) {
        if (cancel && cancel->Cancelled())
            return Refused(500, CancelledOutcome().text);
        const FilterResult stream =
            RunDeformatter(deformat, input, m_options.timeLimit, kMaxHandlerOutput);
        if (!stream.ok)
            return Refused(422, "The document cannot be read: " + stream.error + ".");
        text = StreamText(stream.output, markup);
        DropReserved(text); // as the translation drops them
        return DocumentAnswer();
    };
    if (!zip) {
        const std::string input = format == Format::Rtf ? RtfToUtf8(bytes) : std::string(bytes);
        DocumentAnswer read = textOf(input, answer.body);
        return read.status != 200 ? read : answer;
    }
    ZipError zipError;
    for (const std::string& name : zip->Names()) {
        if (!IsTextPart(format, name))
            continue;
        std::string part;
        std::string text;
        if (!zip->Read(name, part, zipError))
            return Refused(zipError.status, zipError.message);
        DocumentAnswer read = textOf(part, text);
        if (read.status != 200)
            return read;
        if (!text.empty())
            answer.body += (answer.body.empty() ? "" : "\n\n") + text;
    }
    return answer;
}

} // namespace tolkoran::service
