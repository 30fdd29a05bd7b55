// Small text helpers of the document code.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace tolkoran::service::documents {

// ASCII letters in lower case; other bytes unchanged.
inline std::string AsciiLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace tolkoran::service::documents
