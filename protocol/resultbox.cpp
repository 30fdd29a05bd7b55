#include "protocol/resultbox.h"

namespace tolkoran {

std::optional<std::string_view> CutResultBox(std::string_view page) {
    const auto start = page.find(kResultBoxStart);
    if (start == std::string_view::npos)
        return std::nullopt;
    const auto from = start + kResultBoxStart.size();
    const auto end = page.find(kResultBoxEnd, from);
    if (end == std::string_view::npos)
        return std::nullopt;
    return page.substr(from, end - from);
}

std::string EscapeForResultBox(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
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
            out += c;
        }
    }
    return out;
}

} // namespace tolkoran
