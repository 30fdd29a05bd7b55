// The text's language in the window: the pair a text's language suggests
// while another is chosen, and what the label then says.
#pragma once

#include <QString>
#include <string_view>

namespace tolkoran::ui {

struct LanguageOffer {
    int pair = -1;    // the pair that suits the text; -1: none, keep the chosen one
    QString language; // the text's language, named in the user's language
};

// The pair for `text` while the pair at `chosen` is selected: none when the
// text is short or unclear, or the chosen pair already translates from its
// language.
LanguageOffer OfferFor(const QString& text, int chosen);

// The language of a code of the list ("de"), in the user's language.
QString LanguageName(std::string_view code);

// "This looks like Portuguese: Ctrl+L for Portuguese to English".
QString OfferSentence(const LanguageOffer& offer);
// "Translated as German: German to English".
QString TranslatedAsSentence(const LanguageOffer& offer);

} // namespace tolkoran::ui
