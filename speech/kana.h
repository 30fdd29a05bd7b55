// Japanese made ready for a voice: kanji given their kana reading. espeak-ng's
// Japanese voice reads kana but says "Chinese letter" for every kanji, so
// the text goes through KAKASI (Debian: libkakasi2), which turns kanji into
// hiragana (its -JH).
#pragma once

#include <string>
#include <string_view>

namespace tolkoran::speech {

// `utf8` with every kanji run replaced by its hiragana reading; kana, Latin
// letters, digits, punctuation and characters KAKASI's EUC-JP cannot hold
// stay as they are. KAKASI's dictionary is opened on the first call (never
// before a Japanese text is read). Safe to call from any thread, one call at
// a time inside (KAKASI keeps global state).
std::string KanaReading(std::string_view utf8);

} // namespace tolkoran::speech
