/*
 * Decides which language a text is written in and which entry of kLangPairs suits it. TellLanguage
 * decodes at most the first 1024 bytes, counts letters per writing system, and lets a system
 * holding at least six tenths of them decide; Latin letters alone do not name a language, so that
 * prefix goes on to CLD2 through TellLatin. The code it returns is what PairForLanguage takes as
 * its language, next to the index of the chosen pair. Pairs are handled as indices into the list,
 * with -1 for no suitable pair, and nothing is remembered between calls.
 */
#include "translate/language.h"

#include "protocol/pairs.h"

#include <cstdio> // compact_lang_det.h uses FILE without including it
#include <cld2/public/compact_lang_det.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tolkoran {
namespace {

// How much of a text is looked at: enough to tell a language, and small
// enough that telling it stays well under a millisecond.
constexpr std::size_t kLookedAt = 1024;

// The values index the letter counts in TellLanguage and Count sizes that array, so Count has to
// stay last.
enum Script : std::uint8_t { Other, Latin, Arabic, Greek, Cyrillic, Hangul, Kana, Han, Count };

// Classes letters only. Digits, spaces and punctuation give Other and so weigh neither for nor
// against a script; this is why the multiplication and division signs (0xD7, 0xF7) are taken out
// of the Latin range.
Script ScriptOf(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
        (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF))
        return Latin;
    // The two rows of Arabic digits and the Arabic comma, semicolon and question mark lie inside
    // the block but are not letters.
    if ((c >= 0x600 && c <= 0x6FF && !(c >= 0x660 && c <= 0x669) && !(c >= 0x6F0 && c <= 0x6F9) &&
         c != 0x60C && c != 0x61B && c != 0x61F) ||
        (c >= 0x750 && c <= 0x77F) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Arabic;
    if ((c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387) || (c >= 0x1F00 && c <= 0x1FFF))
        return Greek;
    if (c >= 0x400 && c <= 0x52F)
        return Cyrillic;
    if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
        return Hangul;
    // The middle dot U+30FB falls in the gap between the katakana ranges, while the long-vowel
    // mark U+30FC counts.
    if ((c >= 0x3041 && c <= 0x309F) || (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FF) ||
        (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9D))
        return Kana;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x20000 && c <= 0x2FFFF))
        return Han;
    return Other;
}

// Decodes one UTF-8 character at `i`; returns its length, or 0 for a
// malformed or cut sequence.
std::size_t Decode(std::string_view s, std::size_t i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    // 0xC0 and 0xC1 could only begin overlong forms, so the two-byte range starts at 0xC2.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        out = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        out = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        out = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        out = (out << 6) | (b & 0x3F);
    }
    // Indexed by length, the smallest value that needs that many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (out < least[len] || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF))
        return 0;
    return len;
}

// A Latin-script text's language, when the identifier is sure of one of the
// list's Latin-script languages.
std::string_view TellLatin(std::string_view prefix) {
    static const std::array<std::string_view, 7> kLatin = {"en", "de", "fr", "es", "pt", "it", "nl"};
    CLD2::Language top[3] = {CLD2::UNKNOWN_LANGUAGE, CLD2::UNKNOWN_LANGUAGE, CLD2::UNKNOWN_LANGUAGE};
    int percent[3] = {0, 0, 0};
    double scores[3] = {0, 0, 0};
    int textBytes = 0;
    int validBytes = 0;
    bool reliable = false;
    CLD2::ExtDetectLanguageSummaryCheckUTF8(prefix.data(), static_cast<int>(prefix.size()), true, nullptr,
                                            0, top, percent, scores, nullptr, &textBytes, &reliable,
                                            &validBytes);
    // Only the reliability flag and the first of the three languages count; the other outputs are
    // there because the call fills them.
    if (!reliable)
        return {};
    const std::string_view code = CLD2::LanguageCode(top[0]);
    for (const auto& latin : kLatin)
        if (code == latin)
            return latin;
    return {};
}

// The hyphen test lets "zh" match "zh-CN" but not a longer code that merely begins with the same
// letters.
bool SourceIs(std::string_view pairCode, std::string_view language) {
    const std::string_view source = SourceOf(pairCode);
    // "zh-CN" and "zh-TW" are Chinese too.
    return source == language || (source.size() > language.size() && source.substr(0, language.size()) == language &&
                                  source[language.size()] == '-');
}

} // namespace

std::string_view TellLanguage(std::string_view utf8) {
    std::array<std::size_t, Count> letters{};
    std::size_t total = 0;
    std::size_t end = 0;
    while (end < utf8.size() && end < kLookedAt) {
        char32_t c = 0;
        const std::size_t len = Decode(utf8, end, c);
        // A malformed character, or one reaching past the limit, ends the count without voiding
        // it. `end` then still stands on a character boundary, which the substring for TellLatin
        // relies on.
        if (len == 0 || end + len > kLookedAt)
            break;
        end += len;
        const Script script = ScriptOf(c);
        if (script != Other) {
            ++letters[script];
            ++total;
        }
    }
    // Without this return a text of digits alone would pass the first test below, since 0 >= 0,
    // and be called Korean.
    if (total == 0)
        return {};
    // One writing system must carry most of the letters; a mixed text is
    // left alone.
    const auto most = [&](std::size_t n) { return n * 10 >= total * 6; };
    // Kana and Han are weighed together because Japanese mixes them: 4 kana and 4 Han among 10
    // letters reach the six tenths only as a sum.
    const std::size_t cjk = letters[Kana] + letters[Han];
    if (most(letters[Hangul]))
        return "ko";
    // One kana in twenty is enough for Japanese: 1 among 20 gives 20 >= 20, while 1 among 21 is
    // still taken as Chinese.
    if (most(cjk)) {
        // Japanese writes kana between its Han characters; Chinese has none.
        return letters[Kana] * 20 >= cjk ? "ja" : "zh";
    }
    // An alphabet's single letter says too little.
    if (most(letters[Arabic]) && letters[Arabic] >= 2)
        return "ar";
    if (most(letters[Greek]) && letters[Greek] >= 2)
        return "el";
    if (most(letters[Cyrillic]) && letters[Cyrillic] >= 2)
        return "ru";
    if (most(letters[Latin]))
        return TellLatin(utf8.substr(0, end));
    return {};
}

int PairForLanguage(int chosen, std::string_view language) {
    if (language.empty() || chosen < 0 || chosen >= static_cast<int>(kLangPairCount))
        return -1;
    const std::string_view chosenCode = kLangPairs[static_cast<std::size_t>(chosen)].code;
    // Tested before any search, so that a pair which already fits is never swapped for another
    // with the same source.
    if (SourceIs(chosenCode, language))
        return -1;
    const std::string_view target = TargetOf(chosenCode);
    // Compares the source code whole, unlike SourceIs, and takes the first match in list order.
    const auto find = [&](std::string_view to) -> int {
        for (std::size_t i = 0; i < kLangPairCount; ++i) {
            const std::string_view code = kLangPairs[i].code;
            if (SourceOf(code) == language && TargetOf(code) == to)
                return static_cast<int>(i);
        }
        return -1;
    };
    int found = find(target);
    if (found < 0)
        found = find("en");
    // With "de|en" chosen and an English text, both searches ask for English to English; if they
    // find nothing, the key becomes "en|de".
    if (found < 0 && target == language) {
        // The chosen pair's target language: the same pair turned round.
        const std::string reverse = std::string(target) + "|" + std::string(SourceOf(chosenCode));
        found = FindLangPair(reverse);
    }
    return found;
}

int ReversePair(int index) {
    if (index < 0 || index >= static_cast<int>(kLangPairCount))
        return -1;
    const std::string_view code = kLangPairs[static_cast<std::size_t>(index)].code;
    return FindLangPair(std::string(TargetOf(code)) + "|" + std::string(SourceOf(code)));
}

} // namespace tolkoran
