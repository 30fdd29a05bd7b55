#include "translate/pieces.h"

namespace tolkoran {

namespace {

// The length of the piece at the start of `window` (the text from the
// piece's start, `limit` bytes or more of it), by the rules above.
std::size_t CutLength(std::string_view window, std::size_t limit) {
    const std::string_view reach = window.substr(0, limit);
    // A paragraph end: a line break whose line was empty (CRs aside).
    for (std::size_t k = reach.size(); k-- > 0;) {
        if (reach[k] != '\n')
            continue;
        std::size_t before = k;
        while (before > 0 && reach[before - 1] == '\r')
            --before;
        if (before > 0 && reach[before - 1] == '\n')
            return k + 1;
    }
    const std::size_t lf = reach.rfind('\n');
    if (lf != std::string_view::npos)
        return lf + 1;
    static const std::string_view kFullStops[] = {"\xE3\x80\x82", "\xEF\xBC\x81", "\xEF\xBC\x9F"};
    for (std::size_t k = reach.size(); k-- > 0;) {
        if (reach[k] == ' ' && k > 0 &&
            (reach[k - 1] == '.' || reach[k - 1] == '!' || reach[k - 1] == '?'))
            return k + 1;
        for (const std::string_view stop : kFullStops)
            if (k + stop.size() <= reach.size() && reach.compare(k, stop.size(), stop) == 0)
                return k + stop.size();
    }
    const std::size_t space = reach.find_last_of(" \t");
    if (space != std::string_view::npos)
        return space + 1;
    // A character boundary, out of a CR LF.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(window[cut]) & 0xC0) == 0x80)
        --cut;
    if (cut > 1 && window[cut - 1] == '\r' && window[cut] == '\n')
        --cut;
    return cut > 0 ? cut : limit;
}

} // namespace

std::vector<std::string_view> CutIntoPieces(std::string_view text, std::size_t maxBytes) {
    if (maxBytes < 4)
        maxBytes = 4;
    std::vector<std::string_view> pieces;
    std::size_t pos = 0;
    while (text.size() - pos > maxBytes) {
        const std::size_t length = CutLength(text.substr(pos), maxBytes);
        pieces.push_back(text.substr(pos, length));
        pos += length;
    }
    if (pos < text.size())
        pieces.push_back(text.substr(pos));
    return pieces;
}

} // namespace tolkoran
