#include "protocol/pairs.h"

namespace tolkoran {

const std::array<LangPair, kLangPairCount> kLangPairs = {{
    {"Arabic to English", "ar|en"},
    {"Chinese to English", "zh|en"},
    {"Chinese (Simplified to Traditional)", "zh-CN|zh-TW"},
    {"Chinese (Traditional to Simplified)", "zh-TW|zh-CN"},
    {"Dutch to English", "nl|en"},
    {"English to Arabic", "en|ar"},
    {"English to Chinese (Simplified)", "en|zh-CN"},
    {"English to Chinese (Traditional)", "en|zh-TW"},
    {"English to Dutch", "en|nl"},
    {"English to French", "en|fr"},
    {"English to German", "en|de"},
    {"English to Greek", "en|el"},
    {"English to Italian", "en|it"},
    {"English to Japanese", "en|ja"},
    {"English to Korean", "en|ko"},
    {"English to Portuguese", "en|pt"},
    {"English to Russian", "en|ru"},
    {"English to Spanish", "en|es"},
    {"French to English", "fr|en"},
    {"French to German", "fr|de"},
    {"German to English", "de|en"},
    {"German to French", "de|fr"},
    {"Greek to English", "el|en"},
    {"Italian to English", "it|en"},
    {"Japanese to English", "ja|en"},
    {"Korean to English", "ko|en"},
    {"Portuguese to English", "pt|en"},
    {"Russian to English", "ru|en"},
    {"Spanish to English", "es|en"},
}};

int FindLangPair(std::string_view code) {
    for (std::size_t i = 0; i < kLangPairs.size(); ++i)
        if (kLangPairs[i].code == code)
            return static_cast<int>(i);
    return -1;
}

} // namespace tolkoran
