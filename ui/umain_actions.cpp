// The actions from outside the window and their entry points: the selection
// or the clipboard, or a screen area's text (screenareaflow.*), put into
// the input editor and translated as Translate does, the window brought to
// the front; the system-wide shortcuts' Options items (shortcutitem.*);
// reading aloud (readingaloud.*).
#include "platform/desktop/globalshortcut.h"
#include "platform/desktop/selection.h"
#include "platform/desktop/settings.h"
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/readingaloud.h"
#include "ui/screenareaflow.h"
#include "ui/shortcutdialog.h"
#include "ui/shortcutitem.h"
#include "ui/texteditor.h"
#include "ui/trayicon.h"
#include "ui/umain.h"
#include "ui/windowsystem.h"
#include "ui_umain.h"

#include <QAction>
#include <QMenu>
#include <cstdio>
#include <utility>

using tolkoran::ui::Application;
using tolkoran::ui::ScreenAreaFlow;
using tolkoran::ui::ShortcutItem;

namespace {
// A notice's line on the error output.
void LogNotice(const QString& text) {
    std::fprintf(stderr, "tolkoran: %s\n", text.toLocal8Bit().constData());
}

// A notice that must be read before going on.
void Tell(const QString& text, bool warning = false) {
    tolkoran::ui::ShowMessage(text, Application::Title(), QMessageBox::Ok,
                              warning ? QMessageBox::Warning : QMessageBox::Information);
}
} // namespace

void TfrMain::SetUpActions(const tolkoran::ProgramSettings& settings) {
    if (!settings.problem.isEmpty())
        Notify(settings.problem);
    // A system-wide shortcut's item: its notices and boxes, then its key.
    const auto start = [this](ShortcutItem* item) {
        connect(item, &ShortcutItem::Notice, this, &TfrMain::Notify);
        connect(item, &ShortcutItem::Tell, this, [](const QString& text) { Tell(text); });
        item->Start();
    };
    auto* selectionKey = new QAction(this);
    selectionKey->setObjectName(QStringLiteral("mnuShortcut"));
    pmOptions->addSeparator();
    pmOptions->addAction(selectionKey);
    pmOptions->setToolTipsVisible(true); // the items' tooltips say why a key does not work
    m_shortcut = new ShortcutItem(
        tolkoran::CreateGlobalShortcut(), selectionKey,
        {tr("System-wide Shortcut (%1)..."), &tolkoran::ProgramSettings::SaveShortcut,
         tolkoran::ui::ShortcutDialog::Asker(this), true, settings.shortcutNotice},
        settings.shortcut, this);
    connect(m_shortcut, &ShortcutItem::Activated, this, &TfrMain::TranslateSelection);
    start(m_shortcut);

    // Reading aloud, in the pair's languages.
    m_reading = new tolkoran::ui::ReadingAloud(
        this, ui->SynInput, ui->SynOutput, [this] { return ui->cbLangPair->currentIndex(); },
        settings.readAloudUsed);

    // A screen area's text, from the tray menu and its own key.
    auto* area = new QAction(tr("Translate a Screen Area"), this);
    area->setObjectName(QStringLiteral("mnuTranslateScreenArea"));
    pmMenu->insertAction(ui->mnuSeparator, area);
    connect(area, &QAction::triggered, this, &TfrMain::TranslateScreenArea);
    m_area = new ScreenAreaFlow([this] { return ui->cbLangPair->currentIndex(); }, {}, this);
    connect(m_area, &ScreenAreaFlow::BringForward, this, &TfrMain::ShowFromAction);
    connect(m_area, &ScreenAreaFlow::Busy, this,
            [this](bool busy) { SetTrayIcon(busy ? IconBusy : IconIdle); });
    connect(m_area, &ScreenAreaFlow::Tell, this, &Tell);
    connect(m_area, &ScreenAreaFlow::TextRead, this, &TfrMain::TranslateFromElsewhere);
    // Its system-wide shortcut, in the Options menu after the selection's.
    auto* areaKey = new QAction(this);
    areaKey->setObjectName(QStringLiteral("mnuAreaShortcut"));
    const QList<QAction*> options = pmOptions->actions();
    pmOptions->insertAction(options.value(options.indexOf(selectionKey) + 1), areaKey);
    // A key that does not work is said on the error output at start (the
    // selection's shortcut gives the notices), in a box when just chosen.
    m_areaShortcut = new ShortcutItem(
        tolkoran::CreateGlobalShortcut(QStringLiteral("translate-screen-area"),
                                       tr("Translate a screen area"),
                                       QStringLiteral("tolkoran --translate-screen-area")),
        areaKey,
        {tr("Screen Area Shortcut (%1)..."), &tolkoran::ProgramSettings::SaveAreaShortcut,
         tolkoran::ui::ShortcutDialog::Asker(
             this, tr("Press the keys that freeze the screen to translate an area of it from any "
                      "program (Clear switches the shortcut off):")),
         false, {}},
        settings.areaShortcut, this);
    m_area->FollowKey(m_areaShortcut);
    start(m_areaShortcut);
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
    if (picked.text.isEmpty())
        return Tell(tr("Nothing to translate: %1").arg(picked.reason));
    TranslateFromElsewhere(picked.text);
}

void TfrMain::TranslateFromElsewhere(const QString& text) {
    // Undoable, and the old text is never selected: it would become the
    // primary selection, to be read back next time.
    LeaveDocumentMode();
    ui->SynInput->ReplaceText(text);
    FollowTextLanguage(text);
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

void TfrMain::mnuAreaShortcutClick() {
    m_areaShortcut->Choose();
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

QMenu* TfrMain::EditorMenuFor(tolkoran::ui::TTextEditor* editor) {
    return m_reading->MenuFor(editor);
}

void TfrMain::ReadFocusedEditor() {
    m_reading->ReadFocused();
}

void TfrMain::ReadInput() {
    m_reading->Read(ui->SynInput);
}

void TfrMain::ReadTranslation() {
    m_reading->Read(ui->SynOutput);
}

void TfrMain::StopReading() {
    m_reading->Stop();
}
