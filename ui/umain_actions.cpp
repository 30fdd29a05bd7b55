// The window's side of the actions: the selection or the clipboard put into
// the input editor and translated as Translate does, the window brought to
// the front, and the system-wide shortcut with its Options menu item.
#include "platform/desktop/globalshortcut.h"
#include "platform/desktop/selection.h"
#include "platform/desktop/settings.h"
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/shortcutdialog.h"
#include "ui/texteditor.h"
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

void TfrMain::SetUpActions() {
    mnuShortcut = new QAction(this);
    mnuShortcut->setObjectName(QStringLiteral("mnuShortcut"));
    pmOptions->addSeparator();
    pmOptions->addAction(mnuShortcut);
    connect(mnuShortcut, &QAction::triggered, this, &TfrMain::mnuShortcutClick);

    m_shortcut = tolkoran::CreateGlobalShortcut();
    connect(m_shortcut.get(), &GlobalShortcut::Activated, this, &TfrMain::TranslateSelection);
    connect(m_shortcut.get(), &GlobalShortcut::StateChanged, this, &TfrMain::ShortcutStateChanged);
    const tolkoran::ProgramSettings settings = tolkoran::ProgramSettings::Load();
    if (!settings.problem.isEmpty())
        Notify(settings.problem);
    m_shortcutKeys = settings.shortcut;
    m_shortcutNoticeCause = settings.shortcutNotice;
    // Read once at start for the screen area's key and reading aloud too.
    m_areaShortcutKeys = settings.areaShortcut;
    m_readAloudUsed = settings.readAloudUsed;
    m_shortcut->SetKeys(m_shortcutKeys);
    ShortcutStateChanged();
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

void TfrMain::ShortcutStateChanged() {
    const QString keys = m_shortcutKeys.toString(QKeySequence::NativeText);
    QString state;
    switch (m_shortcut->CurrentState()) {
    case GlobalShortcut::State::Off: state = tr("Off"); break;
    case GlobalShortcut::State::Pending: state = tr("%1, waiting for the desktop").arg(keys); break;
    case GlobalShortcut::State::Active: state = keys; break;
    case GlobalShortcut::State::Taken: state = tr("%1, used by another program").arg(keys); break;
    case GlobalShortcut::State::Unsupported: state = tr("not offered by this desktop"); break;
    }
    mnuShortcut->setText(tr("System-wide Shortcut (%1)...").arg(state));
    mnuShortcut->setToolTip(m_shortcut->Detail());
    pmOptions->setToolTipsVisible(true);
    // Told once per state: a key the user has just chosen in a box, at
    // start in a notice.
    const GlobalShortcut::State current = m_shortcut->CurrentState();
    if (current == GlobalShortcut::State::Pending)
        return;
    const bool chosenNow = std::exchange(m_shortcutChosenNow, false);
    if (current != GlobalShortcut::State::Taken && current != GlobalShortcut::State::Unsupported) {
        m_shortcutTold.clear();
        // Working again: a later failure is told again.
        QString error;
        if (current == GlobalShortcut::State::Active && !m_shortcutNoticeCause.isEmpty() &&
            tolkoran::ProgramSettings::SaveShortcutNotice(QString(), &error))
            m_shortcutNoticeCause.clear();
        return;
    }
    if (m_shortcut->Detail() == m_shortcutTold)
        return;
    m_shortcutTold = m_shortcut->Detail();
    if (chosenNow)
        Tell(m_shortcutTold);
    else
        NotifyShortcutProblem();
}

void TfrMain::NotifyShortcutProblem() {
    // The cause in words that do not change with the language: the desktop
    // offers no shortcut, or this key is taken.
    const QString cause =
        m_shortcut->CurrentState() == GlobalShortcut::State::Unsupported
            ? QStringLiteral("unsupported")
            : QStringLiteral("taken ") + m_shortcutKeys.toString(QKeySequence::PortableText);
    if (cause == m_shortcutNoticeCause)
        return;
    // At a start in the background only the error output hears of it; the
    // next start by the user gives the notice.
    if (Application::BackgroundStart()) {
        LogNotice(m_shortcutTold);
        return;
    }
    QString error;
    if (tolkoran::ProgramSettings::SaveShortcutNotice(cause, &error))
        m_shortcutNoticeCause = cause;
    Notify(m_shortcutTold);
}

void TfrMain::mnuShortcutClick() {
    const std::optional<QKeySequence> chosen =
        tolkoran::ui::ShortcutDialog::Ask(this, m_shortcutKeys, m_shortcut->Detail());
    if (!chosen)
        return;
    QString error;
    if (!tolkoran::ProgramSettings::SaveShortcut(*chosen, &error)) {
        Tell(error);
        return;
    }
    m_shortcutKeys = *chosen;
    // Settled at once (the key grab) or later (the portal); either way the
    // answer comes through ShortcutStateChanged.
    m_shortcutChosenNow = true;
    m_shortcutTold.clear();
    m_shortcut->SetKeys(m_shortcutKeys);
    ShortcutStateChanged();
}

void TfrMain::Notify(const QString& text) {
    LogNotice(text);
    // Given from the event loop: at start the tray icon is there by then.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            // The notice carries the program's own picture: on a
            // StatusNotifierItem panel a notice's icon stands in for the tray
            // icon while it shows, and GNOME drew the stock information icon
            // there as a light bulb.
            if (SysTrayIcon && SysTrayIcon->isVisible() && QSystemTrayIcon::supportsMessages())
                SysTrayIcon->showMessage(Application::Title(), text, SysTrayIcon->icon());
            emit Notified(text);
        },
        Qt::QueuedConnection);
}
