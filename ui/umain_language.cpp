// The window's side of pairs and languages over pairfollower.*: Swap turns
// the pair round with the translation, Ctrl+L takes the offered pair, and
// the Translation Servers dialog.
#include "ui/failuretext.h"
#include "ui/pairfollower.h"
#include "ui/pairmarks.h"
#include "ui/serversdialog.h"
#include "ui/serviceexchange.h"
#include "ui/texteditor.h"
#include "ui/umain.h"
#include "ui_umain.h"

#include <QAction>
#include <QMenu>

using tolkoran::ui::PairFollower;

// The callback looks at m_exchange each time it is called, so the exchange must exist before the
// follower first asks.
void TfrMain::SetUpLanguage() {
    m_language = new PairFollower(
        ui->cbLangPair, ui->lbDescription, ui->SynInput, m_labelText,
        [this] { return !m_exchange->Occupied(); }, this);
    connect(m_language, &PairFollower::Notice, this, &TfrMain::Notify);
    const auto add = [this](const QString& text, const char* name, const QKeySequence& keys,
                            void (TfrMain::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // These two are added to the window itself and sit in no menu here; their keys work while the
    // window is active.
    addActions({add(tr("Swap the languages"), "actSwapPair", Qt::CTRL | Qt::SHIFT | Qt::Key_S,
                    &TfrMain::SwapPair),
                add(tr("Take the offered pair"), "actTakeLanguageOffer", Qt::CTRL | Qt::Key_L,
                    &TfrMain::TakeLanguageOffer)});
    pmOptions->addAction(
        add(tr("Translation Servers..."), "mnuServers", {}, &TfrMain::mnuServersClick));
}

// Turns pair and texts round: input "Hello" with output "Olá" becomes input "Olá" with output
// "Hello".
void TfrMain::SwapPair() {
    if (m_exchange->Occupied())
        return; // a translation under way keeps its pair and texts
    const int reverse = m_language->Reverse();
    // A negative index means there is no reverse pair to switch to.
    if (reverse < 0)
        return;
    // Both texts are taken before anything changes, as the first replacement would overwrite the
    // original.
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
    m_language->TakeOffer();
}

// TranslateFromElsewhere calls this before btTranslateClick, which then translates with whatever
// pair the list shows.
void TfrMain::FollowTextLanguage(const QString& text) {
    m_language->Follow(text);
}

// A text run that ended before the whole text was translated does not get here.
void TfrMain::TranslationShown() {
    m_language->Shown();
}

// Also runs when the exchange reports a restarted service, so m_language must be set up by then.
void TfrMain::AskForPairs() {
    m_language->Marks()->Refresh();
}

void TfrMain::mnuServersClick() {
    tolkoran::ui::ServersDialog dialog(tolkoran::ui::ServiceConfFile(), this);
    // A cancelled dialog leaves the follower untouched.
    if (dialog.exec() == QDialog::Accepted)
        m_language->ServersChanged();
}
