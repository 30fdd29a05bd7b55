/*
 * Cuts the marked boxes out of a page and escapes the text that goes into them. Both cuts share
 * CutBox, and both escaping functions take their references from HtmlReference. Escaped text has
 * no '<' except in "<br>", so it cannot contain the end marker, and the first one found behind the
 * start closes the box.
 */
#include "protocol/resultbox.h"

namespace tolkoran {

namespace {

// The result is a view into `page` and must not outlive it. An empty box gives an empty view,
// which differs from nothing.
std::optional<std::string_view> CutBox(std::string_view page, std::string_view startMarker,
                                       std::string_view endMarker) {
    const auto start = page.find(startMarker);
    if (start == std::string_view::npos)
        return std::nullopt;
    const auto from = start + startMarker.size();
    // Searching from behind the start marker passes over any "</div>" that comes earlier in the
    // page.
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
            // Steps over the LF of a CR LF, so the pair gives one break and the look ahead below
            // sees the character after it. The space before had to be read first, while i still
            // stood on the CR.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            const bool spaceAfter = i + 1 < text.size() && text[i + 1] == ' ';
            // "a\nb" becomes "a<br>b", but "a \nb" keeps its space and gets a raw CR LF.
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

} // namespace tolkoran
