// Telling which of the program's languages a text is written in, and which
// pair of the list then suits it.
#pragma once

#include <string_view>

namespace tolkoran {

// The language of a UTF-8 text as a source code of the pair list ("en",
// "de", "ru", "zh", "ja", ...), or empty when the text is short, mixed or
// otherwise unclear. The writing system decides first (Arabic, Greek,
// Cyrillic, Hangul, kana, Han); Latin-script texts go to a statistical
// identifier that must be sure of one of the list's Latin-script languages.
// Only the start of a long text is looked at.
std::string_view TellLanguage(std::string_view utf8);

// The pair a text in `language` goes with while the pair at `chosen` is
// selected: -1 when `chosen` already translates from that language or the
// language is unknown; else the pair from the language to the chosen
// target, else from the language to English, else the chosen pair turned
// round (English text while "German to English" is chosen), else -1.
int PairForLanguage(int chosen, std::string_view language);

// The pair of the list that translates the other way round from the pair
// at `index` ("German to English" for "English to German"), else -1.
int ReversePair(int index);

} // namespace tolkoran
