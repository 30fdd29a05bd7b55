/*
 * Reduces a word to its base forms with the Hunspell dictionary installed for a language. The
 * constructor picks the file pair and notes its encoding; without a pair no Hunspell object exists
 * and each request gives an empty list. Otherwise a word is converted to the dictionary's
 * encoding, stemmed under the mutex and its stems converted back to UTF-8.
 */
#include "service/dict/stemmer.h"

#include <hunspell/hunspell.hxx>

#include <iconv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace tolkoran::service::dict {

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Words longer than this are not stemmed (Hunspell itself stops at 100).
constexpr std::size_t kMaxWord = 256;

} // namespace

std::string Stemmer::AffixFile(const std::string& dir, std::string_view language) {
    std::string upper(language);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    // The language's own country first, then the commonest others.
    const std::string lang(language);
    // The first name with both files wins: "de" tries de_DE, then de; "en" tries en_US, en_EN, en;
    // "pt" tries pt_PT, pt, pt_BR.
    std::vector<std::string> names = {lang + "_" + upper, lang};
    if (lang == "en")
        names.insert(names.begin(), "en_US");
    if (lang == "el")
        names.insert(names.begin(), "el_GR");
    if (lang == "pt")
        names.emplace_back("pt_BR");
    for (const std::string& name : names) {
        const std::string aff = dir + "/" + name + ".aff";
        if (Exists(aff) && Exists(dir + "/" + name + ".dic"))
            return aff;
    }
    return {};
}

Stemmer::Stemmer(const std::string& dir, std::string_view language) {
    const std::string aff = AffixFile(dir, language);
    if (aff.empty())
        return;
    const std::string dic = aff.substr(0, aff.size() - 4) + ".dic";
    m_hunspell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    const std::string encoding = m_hunspell->get_dict_encoding();
    // An empty m_encoding tells Convert to pass text through unchanged.
    if (encoding != "UTF-8" && encoding != "utf-8")
        m_encoding = encoding;
}

// Defined here because the unique_ptr's deleter needs the complete Hunspell type, which the header
// only declares.
Stemmer::~Stemmer() = default;

std::string Stemmer::Convert(std::string_view text, bool toDictionary) const {
    if (m_encoding.empty())
        return std::string(text);
    iconv_t cd = toDictionary ? iconv_open(m_encoding.c_str(), "UTF-8")
                              : iconv_open("UTF-8", m_encoding.c_str());
    // An encoding iconv does not know ends here, so Stems finds nothing although Usable() is true.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string in(text);
    // Room for four bytes of output per input byte, cut to the used length below: "Häuser" has 7
    // bytes in UTF-8, so 32 are reserved, and in ISO-8859-1 26 stay unused, leaving 6.
    std::string out(text.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // A word the dictionary's encoding cannot hold has no stems there.
    if (result == static_cast<std::size_t>(-1))
        return {};
    out.resize(out.size() - outLeft);
    return out;
}

std::vector<std::string> Stemmer::Stems(std::string_view word) const {
    if (!m_hunspell || word.empty() || word.size() > kMaxWord)
        return {};
    const std::string converted = Convert(word, true);
    if (converted.empty())
        return {};
    std::vector<std::string> found;
    {
        // Only the Hunspell call needs the lock; each conversion opens its own iconv descriptor.
        std::lock_guard<std::mutex> lock(m_mutex);
        found = m_hunspell->stem(converted);
    }
    std::vector<std::string> stems;
    for (const std::string& stem : found) {
        std::string back = Convert(stem, false);
        // An empty result is a failed conversion. Different stems keep Hunspell's order.
        if (!back.empty() && back != word &&
            std::find(stems.begin(), stems.end(), back) == stems.end())
            stems.push_back(std::move(back));
    }
    return stems;
}

} // namespace tolkoran::service::dict
