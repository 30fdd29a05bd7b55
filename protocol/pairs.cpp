/*
 * Holds the fixed table of language pairs and the lookups over it, by position, by code and by the
 * two halves of a code. FindLangPair and PairAt undo each other for codes in the table, and
 * DebianPackages splits its code with SourceOf and TargetOf. Nothing is allocated: the halves are
 * views into the caller's text and live no longer than it does.
 */
#include "protocol/pairs.h"

// Marks the captions for Qt's translation tools (context "LangPair"); the
// program translates them where it shows them. Plain C++ here.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace tolkoran {

// The position here is what PairAt takes and FindLangPair returns. kDefaultLangPair is such a
// position, counted from zero (15 is "en|pt"), so an entry added above it shifts the default
// unless the constant follows. kLangPairCount must follow too: too many entries do not compile,
// while too few leave an empty pair at the end.
const std::array<LangPair, kLangPairCount> kLangPairs = {{
    {QT_TRANSLATE_NOOP("LangPair", "Arabic to English"), "ar|en"},
    {QT_TRANSLATE_NOOP("LangPair", "Chinese to English"), "zh|en"},
    {QT_TRANSLATE_NOOP("LangPair", "Chinese (Simplified to Traditional)"), "zh-CN|zh-TW"},
    {QT_TRANSLATE_NOOP("LangPair", "Chinese (Traditional to Simplified)"), "zh-TW|zh-CN"},
    {QT_TRANSLATE_NOOP("LangPair", "Dutch to English"), "nl|en"},
    {QT_TRANSLATE_NOOP("LangPair", "English to Arabic"), "en|ar"},
    {QT_TRANSLATE_NOOP("LangPair", "English to Chinese (Simplified)"), "en|zh-CN"},
    {QT_TRANSLATE_NOOP("LangPair", "English to Chinese (Traditional)"), "en|zh-TW"},
    {QT_TRANSLATE_NOOP("LangPair", "English to Dutch"), "en|nl"},
    {QT_TRANSLATE_NOOP("LangPair", "English to French"), "en|fr"},
    {QT_TRANSLATE_NOOP("LangPair", "English to German"), "en|de"},
    {QT_TRANSLATE_NOOP("LangPair", "English to Greek"), "en|el"},
    {QT_TRANSLATE_NOOP("LangPair", "English to Italian"), "en|it"},
    {QT_TRANSLATE_NOOP("LangPair", "English to Japanese"), "en|ja"},
    {QT_TRANSLATE_NOOP("LangPair", "English to Korean"), "en|ko"},
    {QT_TRANSLATE_NOOP("LangPair", "English to Portuguese"), "en|pt"},
    {QT_TRANSLATE_NOOP("LangPair", "English to Russian"), "en|ru"},
    {QT_TRANSLATE_NOOP("LangPair", "English to Spanish"), "en|es"},
    {QT_TRANSLATE_NOOP("LangPair", "French to English"), "fr|en"},
    {QT_TRANSLATE_NOOP("LangPair", "French to German"), "fr|de"},
    {QT_TRANSLATE_NOOP("LangPair", "German to English"), "de|en"},
    {QT_TRANSLATE_NOOP("LangPair", "German to French"), "de|fr"},
    {QT_TRANSLATE_NOOP("LangPair", "Greek to English"), "el|en"},
    {QT_TRANSLATE_NOOP("LangPair", "Italian to English"), "it|en"},
    {QT_TRANSLATE_NOOP("LangPair", "Japanese to English"), "ja|en"},
    {QT_TRANSLATE_NOOP("LangPair", "Korean to English"), "ko|en"},
    {QT_TRANSLATE_NOOP("LangPair", "Portuguese to English"), "pt|en"},
    {QT_TRANSLATE_NOOP("LangPair", "Russian to English"), "ru|en"},
    {QT_TRANSLATE_NOOP("LangPair", "Spanish to English"), "es|en"},
}};

// Apertium's pairs in Debian, and OpenCC's data for the Chinese scripts; the
// service chains Apertium's pairs through Spanish (Portuguese to English
// goes Portuguese to Spanish to English). Debian 12 has no package for the
// list's other pairs.
std::string_view DebianPackages(std::string_view code) {
    // Matches a pair in either direction: "pt|en" has source "pt" and target "en", so is("en",
    // "pt") holds through the second half of the test. A code without '|' has two empty halves and
    // matches nothing below.
    const auto is = [code](std::string_view a, std::string_view b) {
        const std::string_view source = SourceOf(code);
        const std::string_view target = TargetOf(code);
        return (source == a && target == b) || (source == b && target == a);
    };
    if (is("en", "es"))
        return "apertium-eng-spa";
    if (is("en", "pt"))
        return "apertium-eng-spa apertium-es-pt";
    if (is("en", "fr"))
        return "apertium-eng-spa apertium-fr-es";
    if (is("en", "it"))
        return "apertium-eng-spa apertium-spa-ita";
    if (is("zh-CN", "zh-TW"))
        return "libopencc-data";
    return {};
}

// The range is tested while the index is still signed, because -1 cast to size_t would be a huge
// position. Positions 0 to 28 are taken as they are; -1 and 29 both give the default pair.
const LangPair& PairAt(int index) {
    return kLangPairs[index >= 0 && index < static_cast<int>(kLangPairCount) ? static_cast<std::size_t>(index)
                                                                            : kDefaultLangPair];
}

std::string_view SourceOf(std::string_view code) {
    const std::size_t bar = code.find('|');
    return bar == std::string_view::npos ? std::string_view{} : code.substr(0, bar);
}

std::string_view TargetOf(std::string_view code) {
    const std::size_t bar = code.find('|');
    // For "en|pt" the bar is at 2, so the source is the first two characters and the target starts
    // at 3.
    return bar == std::string_view::npos ? std::string_view{} : code.substr(bar + 1);
}

// The comparison is exact, case included, so "EN|pt" gives -1. PairAt would turn that -1 into the
// default pair; a caller that must tell an unknown code apart has to test for it first.
int FindLangPair(std::string_view code) {
    for (std::size_t i = 0; i < kLangPairs.size(); ++i)
        if (kLangPairs[i].code == code)
            return static_cast<int>(i);
    return -1;
}

} // namespace tolkoran
