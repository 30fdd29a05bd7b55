// The window's side of the actions: the selection or the clipboard put into
// the input editor and translated as Translate does, the window brought to
// the front, and the system-wide shortcut with its Options menu item.
#include "platform/desktop/globalshortcut.h"
#include "platform/desktop/selection.h"
#include "platform/desktop/settings.h"
#include "ui/toolkit/messagebox.h"
#include "ui/toolkit/popupmenu.h"
#include "ui/toolkit/synedit.h"
#include "ui/toolkit/trayicon.h"
#include "ui/umain.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <cstdio>
#include <optional>

using namespace tolkoran::ui;
using tolkoran::GlobalShortcut;

namespace {
// The small dialog of the Options item: the key, Clear to switch it off.
std::optional<QKeySequence> AskShortcut(QWidget* parent, const QKeySequence& current,
                                        const QString& note) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgShortcut"));
    dialog.setWindowTitle(QStringLiteral("System-wide Shortcut"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(
        QStringLiteral("Press the keys that translate the selected text from any program "
                       "(Clear switches the shortcut off):"),
        &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* edit = new QKeySequenceEdit(current, &dialog);
    edit->setObjectName(QStringLiteral("edShortcut"));
    layout->addWidget(edit);
    if (!note.isEmpty()) {
        auto* state = new QLabel(note, &dialog);
        state->setWordWrap(true);
        layout->addWidget(state);
    }
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* clear = buttons->addButton(QStringLiteral("Clear"), QDialogButtonBox::ResetRole);
    QObject::connect(clear, &QPushButton::clicked, edit, &QKeySequenceEdit::clear);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Only the first combination of a sequence is a shortcut.
    const QKeySequence keys = edit->keySequence();
    return keys.isEmpty() ? QKeySequence() : QKeySequence(keys[0]);
}

// A line ending in a line break adds no empty last line, as in SetText.
QString AsEditorText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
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
        MessageBox(QStringLiteral("Nothing to translate: ") + picked.reason,
                   TApplication::Title(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Replaced through the target, not the selection: selecting the old
    // text would make it the primary selection, to be read back next time.
    const QByteArray text = AsEditorText(picked.text).toUtf8();
    SynInput->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    SynInput->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, 0UL,
                            SynInput->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    SynInput->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, text.size(), text.constData());
    SynInput->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    SynInput->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    btTranslateClick();
}

void TfrMain::ShowFromAction() {
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    Show();
    raise();
    activateWindow();
}

void TfrMain::ShortcutStateChanged() {
    const QString keys = m_shortcutKeys.toString(QKeySequence::NativeText);
    QString state;
    switch (m_shortcut->CurrentState()) {
    case GlobalShortcut::State::Off: state = QStringLiteral("Off"); break;
    case GlobalShortcut::State::Pending: state = keys + QStringLiteral(", waiting for the desktop"); break;
    case GlobalShortcut::State::Active: state = keys; break;
    case GlobalShortcut::State::Taken: state = keys + QStringLiteral(", used by another program"); break;
    case GlobalShortcut::State::Unsupported: state = QStringLiteral("not offered by this desktop"); break;
    }
    mnuShortcut->setText(QStringLiteral("System-wide Shortcut (%1)...").arg(state));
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
        return;
    }
    if (m_shortcut->Detail() == m_shortcutTold)
        return;
    m_shortcutTold = m_shortcut->Detail();
    if (chosenNow)
        MessageBox(m_shortcutTold, TApplication::Title(), MB_OK | MB_ICONINFORMATION);
    else
        Notify(m_shortcutTold);
}

void TfrMain::mnuShortcutClick() {
    const std::optional<QKeySequence> chosen =
        AskShortcut(this, m_shortcutKeys, m_shortcut->Detail());
    if (!chosen)
        return;
    QString error;
    if (!tolkoran::ProgramSettings::SaveShortcut(*chosen, &error)) {
        MessageBox(error, TApplication::Title(), MB_OK | MB_ICONINFORMATION);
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
    std::fprintf(stderr, "tolkoran: %s\n", text.toLocal8Bit().constData());
    auto* tray = SysTrayIcon->findChild<QSystemTrayIcon*>();
    if (tray && QSystemTrayIcon::supportsMessages())
        tray->showMessage(TApplication::Title(), text, QSystemTrayIcon::Information);
}
