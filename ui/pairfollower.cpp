#include "ui/pairfollower.h"

#include "protocol/pairs.h"
#include "protocol/servicehost.h"
#include "translate/language.h"
#include "ui/failuretext.h"
#include "ui/languageoffer.h"
#include "ui/pairmarks.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>
#include <utility>

namespace tolkoran::ui {

namespace {
// Typing pauses this long before the input's language is looked at again.
constexpr int kOfferDelayMs = 300;
} // namespace

PairFollower::PairFollower(QComboBox* list, QLabel* label, QTextEdit* input, QString labelText,
                           std::function<bool()> idle, QObject* parent)
    : QObject(parent), m_list(list), m_label(label), m_input(input),
      m_labelText(std::move(labelText)), m_idle(std::move(idle)), m_marks(new PairMarks(this)),
      m_offerTimer(new QTimer(this)) {
    connect(m_marks, &PairMarks::Changed, this, [this] { MarkPairList(m_list, *m_marks); });
    m_marks->Refresh();
    // The input's language is looked at once typing pauses, not at every key.
    m_offerTimer->setSingleShot(true);
    m_offerTimer->setInterval(kOfferDelayMs);
    connect(m_offerTimer, &QTimer::timeout, this, &PairFollower::UpdateOffer);
    connect(m_input, &QTextEdit::textChanged, m_offerTimer, qOverload<>(&QTimer::start));
    connect(m_list, &QComboBox::currentIndexChanged, m_offerTimer, qOverload<>(&QTimer::start));
}

void PairFollower::Follow(const QString& text) {
    m_note.clear();
    if (!m_idle())
        return; // Translate will not start now
    const LanguageOffer offer = OfferFor(text, m_list->currentIndex());
    if (offer.pair < 0)
        return;
    m_list->setCurrentIndex(offer.pair);
    m_note = TranslatedAsSentence(offer);
}

void PairFollower::UpdateOffer() {
    // Only the label's own text or an earlier offer gives way to an offer:
    // progress, a partial run and a note about the last translation stay.
    const QString shown = m_label->text();
    if (shown != m_labelText && (m_offerText.isEmpty() || shown != m_offerText))
        return;
    const LanguageOffer offer = OfferFor(m_input->toPlainText(), m_list->currentIndex());
    m_offeredPair = offer.pair;
    m_offerText = offer.pair >= 0 ? OfferSentence(offer) : QString();
    m_label->setText(m_offerText.isEmpty() ? m_labelText : m_offerText);
}

void PairFollower::Shown() {
    if (m_note.isEmpty())
        return UpdateOffer();
    m_label->setText(std::exchange(m_note, QString()));
}

void PairFollower::TakeOffer() {
    if (m_offeredPair < 0 || !m_idle())
        return;
    m_list->setCurrentIndex(std::exchange(m_offeredPair, -1));
    UpdateOffer();
}

int PairFollower::Reverse() {
    const int chosen = m_list->currentIndex();
    const int reverse = ReversePair(chosen);
    if (reverse >= 0)
        return reverse;
    // The texts are the window's: their translations are kept under its name.
    const int shown = chosen >= 0 ? chosen : int(kDefaultLangPair);
    const QString notice =
        QCoreApplication::translate(
            "TfrMain", "The list has no pair the other way round from %1; nothing was changed.")
            .arg(QCoreApplication::translate(
                "LangPair", std::string(kLangPairs[std::size_t(shown)].caption).c_str()));
    m_label->setText(notice);
    emit Notice(notice);
    return -1;
}

void PairFollower::ServersChanged() {
    // The service reads the changed file within a second and then asks the
    // new servers for their pairs.
    m_marks->Refresh();
    for (const int ms : {1500, 5000})
        QTimer::singleShot(ms, m_marks, &PairMarks::Refresh);
}

QString PairFollower::EnginesText() const {
    if (!m_marks->Known())
        return QCoreApplication::translate(
            "TfrMain", "The translation service is not answering now, so the engines in use are "
                       "not known.");
    const QStringList engines = m_marks->EnginesInUse();
    if (engines.isEmpty())
        return QCoreApplication::translate("TfrMain",
                                           "No engine can translate on this computer yet.");
    return QCoreApplication::translate("TfrMain", "Translating with:") + QStringLiteral("\n") +
           engines.join(QLatin1Char('\n'));
}

QString PairFollower::FailureText(const QString& reason, int status) {
    m_marks->Refresh();
    Forget(); // nothing was translated as that language
    const FailureCause cause = CauseOf(status, QString::fromStdString(ServiceHost()));
    QString said = reason;
    // A pair no engine here has gets the program's reason with the next
    // step; other refusals (a sentence in a pair with words only, a word not
    // in the dictionary, a refused document) keep the service's own reason.
    const int index = m_list->currentIndex();
    // Before the service said which pairs it has, a refusal is taken as one.
    if (cause == FailureCause::ThisComputer && status == 422 &&
        (!m_marks->Known() || !m_marks->State(index).available))
        said = NotHereReason(index, m_marks->State(index));
    QString text = FailureSentence(cause);
    if (!said.isEmpty())
        text += QStringLiteral("\n\n") + said;
    return text;
}

} // namespace tolkoran::ui
