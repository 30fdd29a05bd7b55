// The window's side of pairs and languages: the list marks the pairs that
// cannot translate a sentence here (from the service's GET /pairs), Swap
// turns the pair round with the translation, and the pair follows the
// language of text from elsewhere or offers to follow typed or opened text.
#include "protocol/pairs.h"
#include "protocol/servicehost.h"
#include "translate/language.h"
#include "ui/failuretext.h"
#include "ui/languageoffer.h"
#include "ui/pairmarks.h"
#include "ui/serversdialog.h"
#include "ui/serviceexchange.h"
#include "ui/texteditor.h"
#include "ui/umain.h"
#include "ui_umain.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

using tolkoran::ui::PairMarks;

namespace {
// Typing pauses this long before the input's language is looked at again.
constexpr int kOfferDelayMs = 300;

QString Caption(int pair) {
    return QCoreApplication::translate(
        "LangPair",
        std::string(tolkoran::kLangPairs[static_cast<std::size_t>(pair)].caption).c_str());
}
} // namespace

void TfrMain::SetUpLanguage() {
    m_pairMarks = new PairMarks(this);
    connect(m_pairMarks, &PairMarks::Changed, this,
            [this] { tolkoran::ui::MarkPairList(ui->cbLangPair, *m_pairMarks); });
    m_pairMarks->Refresh();

    auto* swap = new QAction(tr("Swap the languages"), this);
    swap->setObjectName(QStringLiteral("actSwapPair"));
    swap->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    swap->setShortcutContext(Qt::WindowShortcut);
    connect(swap, &QAction::triggered, this, &TfrMain::SwapPair);
    auto* take = new QAction(tr("Take the offered pair"), this);
    take->setObjectName(QStringLiteral("actTakeLanguageOffer"));
    take->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    take->setShortcutContext(Qt::WindowShortcut);
    connect(take, &QAction::triggered, this, &TfrMain::TakeLanguageOffer);
    addActions({swap, take});

    auto* servers = new QAction(tr("Translation Servers..."), this);
    servers->setObjectName(QStringLiteral("mnuServers"));
    pmOptions->addAction(servers);
    connect(servers, &QAction::triggered, this, &TfrMain::mnuServersClick);

    // The input's language is looked at once typing pauses, not at every key.
    m_offerTimer = new QTimer(this);
    m_offerTimer->setSingleShot(true);
    m_offerTimer->setInterval(kOfferDelayMs);
    connect(m_offerTimer, &QTimer::timeout, this, &TfrMain::UpdateLanguageOffer);
    connect(ui->SynInput, &QTextEdit::textChanged, m_offerTimer, qOverload<>(&QTimer::start));
    connect(ui->cbLangPair, &QComboBox::currentIndexChanged, m_offerTimer,
            qOverload<>(&QTimer::start));
}

QString TfrMain::FailureText(const QString& reason, int status) {
    using namespace tolkoran::ui;
    m_pairMarks->Refresh(); // what failed may have changed the service's pairs
    m_languageNote.clear(); // nothing was translated as that language
    const FailureCause cause = CauseOf(status, QString::fromStdString(tolkoran::ServiceHost()));
    QString said = reason;
    // A pair no engine here has gets the program's reason with the next
    // step; other refusals (a sentence in a pair with words only, a word not
    // in the dictionary, a refused document) keep the service's own reason.
    const int index = ui->cbLangPair->currentIndex();
    // Before the service said which pairs it has, a refusal is taken as one.
    if (cause == FailureCause::ThisComputer && status == 422 &&
        (!m_pairMarks->Known() || !m_pairMarks->State(index).available))
        said = NotHereReason(index, m_pairMarks->State(index));
    QString text = FailureSentence(cause);
    if (!said.isEmpty())
        text += QStringLiteral("\n\n") + said;
    return text;
}

void TfrMain::SwapPair() {
    if (m_exchange->Occupied())
        return; // a translation under way keeps its pair and texts
    const int chosen = ui->cbLangPair->currentIndex();
    const int reverse = tolkoran::ReversePair(chosen);
    if (reverse < 0) {
        const QString notice =
            tr("The list has no pair the other way round from %1; nothing was changed.")
                .arg(Caption(chosen >= 0 ? chosen : int(tolkoran::kDefaultLangPair)));
        ui->lbDescription->setText(notice);
        Notify(notice);
        return;
    }
    const QString original = ui->SynInput->Text();
    const QString translation = ui->SynOutput->Text();
    LeaveDocumentMode();
    ui->cbLangPair->setCurrentIndex(reverse);
    // With nothing translated yet only the pair turns round.
    if (translation.trimmed().isEmpty())
        return;
    ui->SynInput->ReplaceText(translation);
    ui->SynOutput->SetText(original);
}

void TfrMain::TakeLanguageOffer() {
    if (m_offeredPair < 0 || m_exchange->Occupied())
        return;
    ui->cbLangPair->setCurrentIndex(std::exchange(m_offeredPair, -1));
    UpdateLanguageOffer();
}

void TfrMain::FollowTextLanguage(const QString& text) {
    m_languageNote.clear();
    if (m_exchange->Occupied())
        return; // Translate will not start now
    const tolkoran::ui::LanguageOffer offer =
        tolkoran::ui::OfferFor(text, ui->cbLangPair->currentIndex());
    if (offer.pair < 0)
        return;
    ui->cbLangPair->setCurrentIndex(offer.pair);
    m_languageNote = tolkoran::ui::TranslatedAsSentence(offer);
}

void TfrMain::UpdateLanguageOffer() {
    // Only the label's own text or an earlier offer gives way to an offer:
    // progress, a partial run and a note about the last translation stay.
    const QString shown = ui->lbDescription->text();
    if (shown != m_labelText && (m_offerText.isEmpty() || shown != m_offerText))
        return;
    const tolkoran::ui::LanguageOffer offer =
        tolkoran::ui::OfferFor(ui->SynInput->toPlainText(), ui->cbLangPair->currentIndex());
    m_offeredPair = offer.pair;
    m_offerText = offer.pair >= 0 ? tolkoran::ui::OfferSentence(offer) : QString();
    ui->lbDescription->setText(m_offerText.isEmpty() ? m_labelText : m_offerText);
}

void TfrMain::TranslationShown() {
    if (m_languageNote.isEmpty())
        return UpdateLanguageOffer();
    ui->lbDescription->setText(std::exchange(m_languageNote, QString()));
}

void TfrMain::AskForPairs() {
    m_pairMarks->Refresh();
}

void TfrMain::mnuServersClick() {
    tolkoran::ui::ServersDialog dialog(tolkoran::ui::ServiceConfFile(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The service reads the changed file within a second and then asks the
    // new servers for their pairs: the list is asked again until those
    // answers are likely in.
    m_pairMarks->Refresh();
    for (const int ms : {1500, 5000})
        QTimer::singleShot(ms, m_pairMarks, &tolkoran::ui::PairMarks::Refresh);
}

QString TfrMain::EnginesText() const {
    if (!m_pairMarks->Known())
        return tr("The translation service is not answering now, so the engines in use are not "
                  "known.");
    const QStringList engines = m_pairMarks->EnginesInUse();
    if (engines.isEmpty())
        return tr("No engine can translate on this computer yet.");
    return tr("Translating with:") + QStringLiteral("\n") + engines.join(QLatin1Char('\n'));
}
