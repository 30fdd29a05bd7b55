// The window's side of the actions: the selection or the clipboard put into
// the input editor and translated as Translate does, the window brought to
// the front, and the system-wide shortcut with its Options menu item.
#include "platform/desktop/globalshortcut.h"
#include "platform/desktop/selection.h"
#include "platform/desktop/settings.h"
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/shortcutdialog.h"
#include "ui/shortcutitem.h"
#include "ui/texteditor.h"
#include "ui/trayicon.h"
#include "ui/umain.h"
#include "ui/windowsystem.h"
#include "ui_umain.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <cstdio>
#include <optional>
#include <utility>

using tolkoran::GlobalShortcut;
using tolkoran::ui::ShortcutItem;
using tolkoran::ui::Application;
using tolkoran::ui::ShowMessage;

namespace {
// A notice's line on the error output.
void LogNotice(const QString& text) {
    std::fprintf(stderr, "tolkoran: %s\n", text.toLocal8Bit().constData());
}

// A notice that must be read before going on.
void Tell(const QString& text) {
    ShowMessage(text, Application::Title(), QMessageBox::Ok, QMessageBox::Information);
}
} // namespace

void TfrMain::SetUpActions(const tolkoran::ProgramSettings& settings) {
    if (!settings.problem.isEmpty())
        Notify(settings.problem);
    mnuShortcut = new QAction(this);
    mnuShortcut->setObjectName(QStringLiteral("mnuShortcut"));
    pmOptions->addSeparator();
    pmOptions->addAction(mnuShortcut);
    pmOptions->setToolTipsVisible(true); // the items' tooltips say why a key does not work
    m_shortcut = new ShortcutItem(tolkoran::CreateGlobalShortcut(), mnuShortcut,
                                  {tr("System-wide Shortcut (%1)..."),
                                   &tolkoran::ProgramSettings::SaveShortcut,
                                   tolkoran::ui::ShortcutDialog::Asker(this), true,
                                   settings.shortcutNotice},
                                  settings.shortcut, this);
    connect(m_shortcut, &ShortcutItem::Activated, this, &TfrMain::TranslateSelection);
    ConnectShortcutItem(m_shortcut);
}

void TfrMain::ConnectShortcutItem(ShortcutItem* item) {
    connect(item, &ShortcutItem::Notice, this, &TfrMain::Notify);
    connect(item, &ShortcutItem::Tell, this, &Tell);
    item->Start();
}

tolkoran::GlobalShortcut* TfrMain::Shortcut() const {
    return m_shortcut->Shortcut();
}

void TfrMain::TranslateSelection() {
    TranslateText(tolkoran::TextSource::Selection);
}

void TfrMain::TranslateClipboard() {
    TranslateText(tolkoran::TextSource::Clipboard);
}

void TfrMain::TranslateText(tolkoran::TextSource source) {
    // Read now, whatever was read before: an empty selection is never
    // replaced by an older one.
    const tolkoran::PickedText picked = tolkoran::PickText(source);
    ShowFromAction();
    if (picked.text.isEmpty()) {
        Tell(tr("Nothing to translate: %1").arg(picked.reason));
        return;
    }
    // Undoable, and the old text is never selected: it would become the
    // primary selection, to be read back next time.
    LeaveDocumentMode();
    ui->SynInput->ReplaceText(picked.text);
    FollowTextLanguage(picked.text);
    btTranslateClick();
}

void TfrMain::ShowFromAction() {
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    tolkoran::ui::BringForward(this, std::exchange(m_activationToken, QString()),
                               std::exchange(m_startupId, QString()));
}

void TfrMain::SetActivation(const QString& activationToken, const QString& startupId) {
    m_activationToken = activationToken;
    m_startupId = startupId;
}

void TfrMain::mnuShortcutClick() {
    m_shortcut->Choose();
}

void TfrMain::Notify(const QString& text) {
    LogNotice(text);
    // Given from the event loop: at start the tray icon is there by then.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            m_tray->Notice(Application::Title(), text);
            emit Notified(text);
        },
        Qt::QueuedConnection);
}
