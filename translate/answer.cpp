#include "translate/answer.h"

#include "protocol/ascii.h"
#include "protocol/wire.h"

namespace tolkoran {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// A reason from elsewhere may be a whole page; the message box shows a
// sentence, so a long one is cut where no UTF-8 sequence is split.
std::string Shortened(std::string_view text) {
    if (text.size() <= kMaxReasonBytes)
        return std::string(text);
    std::size_t end = kMaxReasonBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(TrimAscii(text.substr(0, end), kBlanks)) + "...";
}

} // namespace

std::string WithDictionaryEntry(std::string translation, std::string_view page) {
    const auto entry = CutDictionaryBox(page);
    if (!entry || TrimAscii(entry->entry, kBlanks).empty())
        return translation;
    // A translation of several senses ends its last line with a break: one
    // blank line, not two, sets the entry apart.
    while (!translation.empty() && (translation.back() == '\n' || translation.back() == '\r'))
        translation.pop_back();
    translation += "\r\n\r\n\u2500\u2500 " + entry->name + " \u2500\u2500\r\n";
    translation += entry->entry;
    return translation;
}

std::optional<std::string_view> TranslationBox(std::string_view page, int status) {
    if (status != 0 && (status < 200 || status > 299))
        return std::nullopt;
    return CutResultBox(page);
}

std::string NoTranslationReason(std::string_view page, int status, std::string_view statusPhrase) {
    if (const auto box = CutErrorBox(page)) {
        const std::string reason = DecodeText(*box);
        if (const std::string_view said = TrimAscii(reason, kBlanks); !said.empty())
            return Shortened(said);
    }
    if (status != 0 && (status < 200 || status > 299)) {
        std::string sentence = "The service answered " + std::to_string(status);
        if (!statusPhrase.empty())
            sentence += " " + std::string(statusPhrase);
        return sentence + ".";
    }
    return "The service's answer holds no translation.";
}

} // namespace tolkoran
