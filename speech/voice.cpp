#include "speech/voice.h"

#include <array>

namespace tolkoran::speech {

namespace {
struct Entry {
    std::string_view language;
    std::string_view locale;
    std::array<std::string_view, 2> names; // speech-dispatcher's names of espeak-ng's voices
};

// The languages of the program's pairs. English and Portuguese name their
// usual voice first: the service's first voice for en_US is espeak-ng's
// Caribbean English, and for Portuguese it offers Brazil's and Portugal's.
constexpr std::array<Entry, 13> kEntries{{
    {"ar", "ar_EG", {"Arabic", ""}},
    {"de", "de_DE", {"German", ""}},
    {"el", "el_GR", {"Greek", ""}},
    {"en", "en_GB", {"English (Great Britain)", "English (America)"}},
    {"es", "es_ES", {"Spanish (Spain)", ""}},
    {"fr", "fr_FR", {"French (France)", "French"}},
    {"it", "it_IT", {"Italian", ""}},
    {"ja", "ja_JP", {"Japanese", ""}},
    {"ko", "ko_KR", {"Korean", ""}},
    {"nl", "nl_NL", {"Dutch", ""}},
    {"pt", "pt_PT", {"Portuguese (Portugal)", "Portuguese (Brazil)"}},
    {"ru", "ru_RU", {"Russian", ""}},
    {"zh", "zh_CN", {"Chinese (Mandarin, latin as English)", "Chinese (Mandarin, latin as Pinyin)"}},
}};

std::string_view Base(std::string_view code) {
    return code.substr(0, code.find_first_of("_-"));
}

const Entry* Find(std::string_view language) {
    const std::string_view base = Base(language);
    for (const Entry& entry : kEntries)
        if (entry.language == base)
            return &entry;
    return nullptr;
}
} // namespace

VoiceWish WishFor(std::string_view language) {
    VoiceWish wish;
    const Entry* entry = Find(language);
    if (!entry)
        return wish;
    wish.locale = std::string(entry->locale);
    for (std::string_view name : entry->names)
        if (!name.empty())
            wish.names.emplace_back(name);
    return wish;
}

int ChooseVoice(std::string_view language, const std::vector<OfferedVoice>& offered) {
    const Entry* entry = Find(language);
    if (!entry)
        return -1;
    for (std::string_view name : entry->names)
        for (std::size_t i = 0; !name.empty() && i < offered.size(); ++i)
            if (offered[i].name == name)
                return int(i);
    // Chinese has no locale in the service's list: its voices count by name
    // alone, and another language's voice is never taken for it.
    if (entry->language == "zh")
        return -1;
    int anyOfLanguage = -1;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        if (Base(offered[i].locale) != entry->language)
            continue;
        if (offered[i].name.find('+') == std::string::npos)
            return int(i);
        if (anyOfLanguage < 0)
            anyOfLanguage = int(i);
    }
    return anyOfLanguage;
}

} // namespace tolkoran::speech
