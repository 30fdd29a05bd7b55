// The service's libraries have no XML reader for plain C++, and the check
// needs none: it never builds a tree, it only walks the markup once,
// keeping the names of the open elements.
#include "service/documents/xmlcheck.h"

#include "protocol/ascii.h"

#include <vector>

namespace tolkoran::service::documents {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Any byte that may be in a name: ASCII letters, digits and "_:.-", and
// every non-ASCII byte (UTF-8 is checked elsewhere).
bool IsNameChar(char c) {
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // has for non-ASCII bytes where it is signed.
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) || c == '_' || c == ':' || c == '.' || c == '-';
}

constexpr const char* kDeclares = "declares a document type or entities, which documents of "
                                  "this kind never need and which could read files or "
                                  "addresses into the translation";

XmlCheck Refuse(int status, std::string reason) {
    return {status, std::move(reason)};
}

// `what` is a clause for the parentheses: "it has no root element" gives "is not well-formed XML
// (it has no root element)". Like the other reasons, the text lacks its subject, which has to be
// put in front.
XmlCheck Malformed(std::string what) {
    return Refuse(422, "is not well-formed XML (" + std::move(what) + ")");
}

// A reference after "&" at `pos`: one of the five entities XML defines, or
// a character reference. `pos` ends after its ";".
bool ReadReference(std::string_view xml, std::size_t& pos) {
    // Ten characters are enough for the named entities and for the highest character, #x10FFFF,
    // which takes eight. The limit also keeps a stray "&" from pairing with a ";" far behind it.
    const std::size_t end = xml.find(';', pos);
    if (end == std::string_view::npos || end - pos > 10)
        return false;
    const std::string_view name = xml.substr(pos, end - pos);
    pos = end + 1;
    if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos")
        return true;
    if (name.size() < 2 || name[0] != '#')
        return false;
    // Only a lower-case "x" marks hexadecimal, as in XML itself: &#233; and &#xE9; pass, while
    // &#XE9; fails at the "X", which is no decimal digit.
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Refuses "&#x;", which has the marker but no digits.
    if (digits.empty())
        return false;
    for (const char c : digits)
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(c))
                  : std::isdigit(static_cast<unsigned char>(c))))
            return false;
    return true;
}

// Character data from `pos` to the next "<" (or the end of `text`).
bool ReadText(std::string_view text, std::size_t& pos, char stop) {
    // On success `pos` is at `stop` or at the end, and `stop` itself is not consumed. Attribute
    // values pass NUL, which the check has already ruled out for the whole part, so they are read
    // to their end.
    while (pos < text.size() && text[pos] != stop) {
        if (text[pos] == '&') {
            ++pos;
            if (!ReadReference(text, pos))
                return false;
        } else {
            ++pos;
        }
    }
    return true;
}

// The encoding an XML declaration names, or empty.
std::string DeclaredEncoding(std::string_view declaration) {
    // No encoding named gives an empty result, which the caller takes as UTF-8, XML's default.
    const std::size_t key = declaration.find("encoding");
    if (key == std::string_view::npos)
        return {};
    const std::size_t quote = declaration.find_first_of("\"'", key);
    if (quote == std::string_view::npos)
        return {};
    // The closing quote must be the same character as the opening one, since XML allows either
    // kind.
    const std::size_t close = declaration.find(declaration[quote], quote + 1);
    return std::string(declaration.substr(
        quote + 1, close == std::string_view::npos ? std::string_view::npos : close - quote - 1));
}

} // namespace

// Works in two stages: searches over the raw bytes first refuse foreign encodings and
// declarations, then one pass from tag to tag checks the structure. Each branch of that pass
// leaves `pos` behind what it read, or returns a refusal; reaching the end with a root seen and
// nothing open is the only way to pass.
XmlCheck CheckXmlPart(std::string_view xml) {
    // Another encoding could hide a declaration from this check and not
    // from the handler's reader: UTF-16 and UTF-32 have NUL bytes or a
    // byte-order mark, EBCDIC no "<" first.
    if (xml.find('\0') != std::string_view::npos || xml.compare(0, 2, "\xfe\xff") == 0 ||
        xml.compare(0, 2, "\xff\xfe") == 0)
        return Refuse(422, "is not in UTF-8");
    // DOCTYPE, ENTITY, ELEMENT...: never in these parts, and refused
    // wherever they stand, so that no misreading of what surrounds them
    // (a broken declaration, an unclosed comment) lets one through.
    for (std::size_t at = xml.find("<!"); at != std::string_view::npos; at = xml.find("<!", at + 2))
        if (xml.compare(at, 4, "<!--") != 0 && xml.compare(at, 9, "<![CDATA[") != 0)
            return Refuse(422, kDeclares);
    // A UTF-8 byte-order mark is allowed and stepped over; otherwise the test for a leading "<"
    // would refuse the part.
    std::size_t pos = xml.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;
    while (pos < xml.size() && IsSpace(xml[pos]))
        ++pos;
    if (pos == xml.size() || xml[pos] != '<')
        return Refuse(422, "does not begin as XML");
    if (xml.compare(pos, 5, "<?xml") == 0) {
        const std::size_t end = xml.find("?>", pos);
        if (end == std::string_view::npos)
            return Malformed("its XML declaration does not end");
        const std::string encoding = DeclaredEncoding(xml.substr(pos, end - pos));
        const std::string lower = AsciiLower(encoding);
        // The lowered copy is only for comparing; the message quotes the name as the document
        // wrote it.
        if (!lower.empty() && lower != "utf-8" && lower != "utf8")
            return Refuse(422, "is declared in the encoding \"" + encoding +
                                   "\", not UTF-8");
        pos = end + 2;
    }
    // Names of the elements open at `pos`, innermost last. They are views into `xml`, so nothing
    // is copied however deep the nesting goes.
    std::vector<std::string_view> open;
    // Stays true once the first element has started, so that with `open` empty again a further
    // element is known to be a second root.
    bool rooted = false;
    while (pos < xml.size()) {
        if (xml[pos] != '<') {
            const std::size_t start = pos;
            if (!ReadText(xml, pos, '<'))
                return Malformed("an \"&\" that is not an entity of XML's own");
            // Outside the root only white space may stand. A reference there is refused too, even
            // a valid one such as &amp;, because its characters are not spaces.
            if (open.empty())
                for (std::size_t i = start; i < pos; ++i)
                    if (!IsSpace(xml[i]))
                        return Malformed("text outside the root element");
            continue;
        }
        if (xml.compare(pos, 4, "<!--") == 0) {
            // The search starts behind the opening, so that the dashes of "<!-->" do not also
            // serve as its end.
            const std::size_t end = xml.find("-->", pos + 4);
            if (end == std::string_view::npos)
                return Malformed("a comment does not end");
            pos = end + 3;
        } else if (xml.compare(pos, 9, "<![CDATA[") == 0) {
            // The content is passed over without a look at its "<" or "&", which are plain
            // characters inside CDATA.
            const std::size_t end = xml.find("]]>", pos + 9);
            if (end == std::string_view::npos || open.empty())
                return Malformed("a CDATA section does not end or stands outside the root");
            pos = end + 3;
        } else if (xml.compare(pos, 2, "<?") == 0) {
            const std::size_t end = xml.find("?>", pos + 2);
            if (end == std::string_view::npos)
                return Malformed("a processing instruction does not end");
            pos = end + 2;
        } else if (xml.compare(pos, 2, "</") == 0) {
            std::size_t end = pos + 2;
            while (end < xml.size() && IsNameChar(xml[end]))
                ++end;
            const std::string_view name = xml.substr(pos + 2, end - pos - 2);
            while (end < xml.size() && IsSpace(xml[end]))
                ++end;
            // The tests on `end` and on an empty stack come before the reads they protect. In
            // <a><b></a> the stack holds a and b, so the end tag meets b and is refused.
            if (end == xml.size() || xml[end] != '>' || open.empty() || open.back() != name)
                return Malformed("the end tag </" + std::string(name.substr(0, 80)) +
                                 "> does not close the element open there");
            open.pop_back();
            pos = end + 1;
        } else {
            std::size_t end = pos + 1;
            while (end < xml.size() && IsNameChar(xml[end]))
                ++end;
            const std::string_view name = xml.substr(pos + 1, end - pos - 1);
            if (name.empty())
                return Malformed("a \"<\" that starts no tag");
            // Refuses the second element of <a/><b/>; elements inside an open root are not
            // affected.
            if (open.empty() && rooted)
                return Malformed("a second root element");
            // Attributes: name = "value" or 'value', until ">" or "/>".
            for (;;) {
                // Remembers where the previous name or value ended. If the next name starts at
                // that very place, no white space came between, and a="1"b="2" is refused.
                const std::size_t before = end;
                while (end < xml.size() && IsSpace(xml[end]))
                    ++end;
                if (end >= xml.size())
                    return Malformed("the tag <" + std::string(name.substr(0, 80)) +
                                     "> does not end");
                // `end` stays on the ">" or the "/", which is how the code behind the loop tells
                // the two kinds of tag apart. A "/" without ">" falls through and fails as an
                // attribute without a name.
                if (xml[end] == '>' || xml.compare(end, 2, "/>") == 0)
                    break;
                const std::size_t nameStart = end;
                while (end < xml.size() && IsNameChar(xml[end]))
                    ++end;
                if (end == nameStart || before == nameStart)
                    return Malformed("a broken attribute in <" + std::string(name.substr(0, 80)) +
                                     ">");
                while (end < xml.size() && IsSpace(xml[end]))
                    ++end;
                if (end >= xml.size() || xml[end] != '=')
                    return Malformed("an attribute without a value");
                ++end;
                while (end < xml.size() && IsSpace(xml[end]))
                    ++end;
                if (end >= xml.size() || (xml[end] != '"' && xml[end] != '\''))
                    return Malformed("an attribute value without quotes");
                const char quote = xml[end++];
                // Only the same quote ends the value, so the other kind may stand inside it.
                // Because the value is jumped over whole, a ">" in it is not taken for the end of
                // the tag.
                const std::size_t close = xml.find(quote, end);
                if (close == std::string_view::npos)
                    return Malformed("an attribute value does not end");
                const std::string_view value = xml.substr(end, close - end);
                std::size_t at = 0;
                if (value.find('<') != std::string_view::npos || !ReadText(value, at, '\0'))
                    return Malformed("a \"<\" or \"&\" out of place in an attribute value");
                end = close + 1;
            }
            // Set for an empty-element tag as well, so <a/> alone counts as a complete document.
            rooted = true;
            if (xml[end] == '>') {
                open.push_back(name);
                pos = end + 1;
            } else {
                // Steps over "/>" without touching the stack, since no end tag will follow to take
                // the name off again.
                pos = end + 2;
            }
        }
    }
    // Of several elements left open the innermost is named, cut to 80 bytes to keep the message
    // short.
    if (!open.empty())
        return Malformed("the element <" + std::string(open.back().substr(0, 80)) +
                         "> is not closed");
    // Reached by a part that holds nothing but a declaration, comments or processing instructions.
    if (!rooted)
        return Malformed("it has no root element");
    return {};
}

} // namespace tolkoran::service::documents
