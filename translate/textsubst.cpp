#include "translate/textsubst.h"

namespace tolkoran {

const SubstRow kEncodeRows[5] = {
    {"%", "%25"},
    {"\r\n", "%0D%0A"},
    {" ", "%20"},
    {"&", "%26"},
    {"+", "%2B"},
};

const SubstRow kDecodeRows[8] = {
    {"<br> ", "\r\n"},
    {" <br>", "\r\n"},
    {"<br>", "\r\n"},
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&quot;", "\""},
    {"&#39;", "'"},
    {"&amp;", "&"},
};

std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement) {
    if (pattern.empty() || pattern == replacement)
        return std::string(text);
    std::string out;
    std::size_t from = 0;
    std::size_t hit = text.find(pattern);
    if (hit == std::string_view::npos)
        return std::string(text);
    out.reserve(text.size() + (replacement.size() > pattern.size() ? text.size() / 2 : 0));
    while (hit != std::string_view::npos) {
        out.append(text.data() + from, hit - from);
        out.append(replacement);
        from = hit + pattern.size();
        hit = text.find(pattern, from);
    }
    out.append(text.data() + from, text.size() - from);
    return out;
}

namespace {
template <std::size_t N> std::string ApplyRows(std::string_view text, const SubstRow (&rows)[N]) {
    std::string current(text);
    for (const auto& row : rows)
        current = ReplaceAll(current, row.from, row.to);
    return current;
}
} // namespace

std::string EncodeText(std::string_view text) { return ApplyRows(text, kEncodeRows); }
std::string DecodeText(std::string_view text) { return ApplyRows(text, kDecodeRows); }

} // namespace tolkoran
