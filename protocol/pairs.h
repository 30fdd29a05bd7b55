// The language pairs offered by the program, in list order, with the codes
// the translation service understands. Program and service share this table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tolkoran {

struct LangPair {
    std::string_view caption; // text of the drop-down list item
    std::string_view code;    // "source|target", as sent in the `langpair` key
};

constexpr std::size_t kLangPairCount = 29;
constexpr int kDefaultLangPair = 15; // "English to Portuguese"

extern const std::array<LangPair, kLangPairCount> kLangPairs;

// Position of a code in kLangPairs, or -1.
int FindLangPair(std::string_view code);

// The pair at a list position; the default pair for a position outside the
// list (a combo box with nothing chosen answers -1).
const LangPair& PairAt(int index);

// The source and the target language of a code ("en" and "pt" of "en|pt");
// empty for a code without '|'.
std::string_view SourceOf(std::string_view code);
std::string_view TargetOf(std::string_view code);

// The Debian 12 packages (space-separated) that bring a pair of the list to
// this machine, or empty where Debian has none.
std::string_view DebianPackages(std::string_view code);

// Where the program looks for its own service when no host is configured.
constexpr std::string_view kDefaultServiceAddress = "127.0.0.1";
constexpr unsigned short kDefaultServicePort = 47080;

} // namespace tolkoran
