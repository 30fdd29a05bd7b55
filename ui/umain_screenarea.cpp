// The window's side of "Translate a Screen Area": its menu item and its
// system-wide shortcut (Ctrl+Alt+O at first) over the flow of
// screenareaflow.*, whose text goes into the input editor as one undoable
// step and is translated as the selection's is.
#include "platform/desktop/settings.h"
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/screenareaflow.h"
#include "ui/shortcutdialog.h"
#include "ui/shortcutitem.h"
#include "ui/texteditor.h"
#include "ui/umain.h"
#include "ui_umain.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

using tolkoran::GlobalShortcut;
using tolkoran::ui::ScreenAreaFlow;

void TfrMain::SetUpScreenArea(const QKeySequence& areaKeys) {
    mnuTranslateScreenArea = new QAction(tr("Translate a Screen Area"), this);
    mnuTranslateScreenArea->setObjectName(QStringLiteral("mnuTranslateScreenArea"));
    pmMenu->insertAction(ui->mnuSeparator, mnuTranslateScreenArea);
    connect(mnuTranslateScreenArea, &QAction::triggered, this, &TfrMain::TranslateScreenArea);

    m_area = new ScreenAreaFlow([this] { return ui->cbLangPair->currentIndex(); }, {}, this);
    connect(m_area, &ScreenAreaFlow::BringForward, this, &TfrMain::ShowFromAction);
    connect(m_area, &ScreenAreaFlow::Busy, this,
            [this](bool busy) { SetTrayIcon(busy ? IconBusy : IconIdle); });
    connect(m_area, &ScreenAreaFlow::Tell, this, [](const QString& text, bool warning) {
        tolkoran::ui::ShowMessage(text, tolkoran::ui::Application::Title(), QMessageBox::Ok,
                                  warning ? QMessageBox::Warning : QMessageBox::Information);
    });
    // As the selection's text: one undoable step, and the pair follows the
    // text's language.
    connect(m_area, &ScreenAreaFlow::TextRead, this, [this](const QString& text) {
        LeaveDocumentMode();
        ui->SynInput->ReplaceText(text);
        FollowTextLanguage(text);
        btTranslateClick();
    });

    // Its system-wide shortcut, in the Options menu after the selection's.
    mnuAreaShortcut = new QAction(this);
    mnuAreaShortcut->setObjectName(QStringLiteral("mnuAreaShortcut"));
    const QList<QAction*> options = pmOptions->actions();
    const qsizetype after = options.indexOf(mnuShortcut);
    pmOptions->insertAction(after >= 0 ? options.value(after + 1) : nullptr, mnuAreaShortcut);
    // A key that does not work is said on the error output at start (the
    // selection's shortcut gives the notices), in a box when just chosen.
    m_areaShortcut = new tolkoran::ui::ShortcutItem(
        tolkoran::CreateGlobalShortcut(QStringLiteral("translate-screen-area"),
                                       tr("Translate a screen area"),
                                       QStringLiteral("tolkoran --translate-screen-area")),
        mnuAreaShortcut,
        {tr("Screen Area Shortcut (%1)..."), &tolkoran::ProgramSettings::SaveAreaShortcut,
         tolkoran::ui::ShortcutDialog::Asker(
             this, tr("Press the keys that freeze the screen to translate an area of it from any "
                      "program (Clear switches the shortcut off):")),
         false, {}},
        areaKeys, this);
    connect(m_areaShortcut, &tolkoran::ui::ShortcutItem::Activated, this,
            &TfrMain::TranslateScreenArea);
    // With the key working, the helper is started a little after the start
    // (never on its path) and loads the pair's language, so that the first
    // area is read at once.
    connect(m_areaShortcut, &tolkoran::ui::ShortcutItem::Settled, this,
            [this](GlobalShortcut::State state) {
                if (state == GlobalShortcut::State::Active)
                    QTimer::singleShot(3000, this, [this] {
                        if (m_areaShortcut->Shortcut()->CurrentState() ==
                            GlobalShortcut::State::Active)
                            m_area->Prepare();
                    });
            });
    ConnectShortcutItem(m_areaShortcut);
}

void TfrMain::TranslateScreenArea() {
    m_area->Start();
}

tolkoran::OcrClient* TfrMain::TextReader() {
    return m_area->TextReader();
}

std::string TfrMain::AreaLanguage() const {
    return m_area->Language();
}

void TfrMain::mnuAreaShortcutClick() {
    m_areaShortcut->Choose();
}
