// Shared helpers of the plain C++ tests (doctest, no Qt).
#pragma once

#include <doctest/doctest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace tolkoran::testing {

// Polls a condition for up to ten seconds.
template <typename F> bool Eventually(F condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

// The words joined with a separator, for comparing lists as one string.
inline std::string Join(const std::vector<std::string>& words, const char* sep = " ") {
    std::string out;
    for (const auto& w : words)
        out += (out.empty() ? "" : sep) + w;
    return out;
}

// Printable form of a string for failure messages: control and non-ASCII
// bytes as \xNN, in quotes.
inline std::string Printable(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace tolkoran::testing

// Lists of strings appear in failure messages item by item.
namespace doctest {
template <> struct StringMaker<std::vector<std::string>> {
    static String convert(const std::vector<std::string>& list) {
        std::string out = "{";
        for (std::size_t i = 0; i < list.size(); ++i)
            out += (i ? ", " : "") + tolkoran::testing::Printable(list[i]);
        return (out + "}").c_str();
    }
};
} // namespace doctest
