/*
 * Works out which pair suits a text's language and words the sentences that tell the user.
 * OfferFor finds the language and asks PairForLanguage for a pair; the two sentence functions then
 * format that result. They index the pair table with it, so they may be called only when the
 * offer's pair is not -1.
 */
#include "ui/languageoffer.h"

#include "protocol/pairs.h"
#include "translate/language.h"

#include <QCoreApplication>
#include <array>
#include <utility>

namespace tolkoran::ui {

namespace {
QString Caption(int pair) {
    // The copy into std::string supplies the terminating zero that translate needs, and it lives
    // until the call returns.
    return QCoreApplication::translate(
        "LangPair", std::string(kLangPairs[static_cast<std::size_t>(pair)].caption).c_str());
}

// Only the start of a long text is looked at; this many characters are
// more than its UTF-8 start holds.
constexpr qsizetype kLookedAt = 1024;
} // namespace

// The table only marks the names for translation; the lookup happens at each call, so the current
// translators apply. A code outside the table, such as "sv", comes back as it is.
QString LanguageName(std::string_view code) {
    static const std::array<std::pair<std::string_view, const char*>, 13> kNames{{
        {"ar", QT_TRANSLATE_NOOP("Language", "Arabic")},
        {"zh", QT_TRANSLATE_NOOP("Language", "Chinese")},
        {"nl", QT_TRANSLATE_NOOP("Language", "Dutch")},
        {"en", QT_TRANSLATE_NOOP("Language", "English")},
        {"fr", QT_TRANSLATE_NOOP("Language", "French")},
        {"de", QT_TRANSLATE_NOOP("Language", "German")},
        {"el", QT_TRANSLATE_NOOP("Language", "Greek")},
        {"it", QT_TRANSLATE_NOOP("Language", "Italian")},
        {"ja", QT_TRANSLATE_NOOP("Language", "Japanese")},
        {"ko", QT_TRANSLATE_NOOP("Language", "Korean")},
        {"pt", QT_TRANSLATE_NOOP("Language", "Portuguese")},
        {"ru", QT_TRANSLATE_NOOP("Language", "Russian")},
        {"es", QT_TRANSLATE_NOOP("Language", "Spanish")},
    }};
    for (const auto& [known, name] : kNames)
        if (known == code)
            return QCoreApplication::translate("Language", name);
    return QString::fromLatin1(code.data(), qsizetype(code.size()));
}

LanguageOffer OfferFor(const QString& text, int chosen) {
    // The bytes stay in a named array because the view handed to TellLanguage points into them.
    const QByteArray start = text.left(kLookedAt).toUtf8();
    const std::string_view language =
        TellLanguage(std::string_view(start.constData(), std::size_t(start.size())));
    LanguageOffer offer;
    offer.pair = PairForLanguage(chosen, language);
    if (offer.pair >= 0)
        offer.language = LanguageName(language);
    return offer;
}

QString OfferSentence(const LanguageOffer& offer) {
    // Giving both values to one arg call fills them in a single pass, so a percent sign in the
    // first is not taken for a place marker.
    return QCoreApplication::translate("Language", "This looks like %1: Ctrl+L for %2")
        .arg(offer.language, Caption(offer.pair));
}

QString TranslatedAsSentence(const LanguageOffer& offer) {
    return QCoreApplication::translate("Language", "Translated as %1: %2")
        .arg(offer.language, Caption(offer.pair));
}

} // namespace tolkoran::ui
