// The window's side of "Translate a Screen Area": the screen frozen and an
// area dragged (screenarea.*), its picture read by the helper tolkoran-ocr
// in the chosen pair's source language, and the text put into the input
// editor and translated as the selection's is.
#include "ocr/ocrwire.h"
#include "platform/desktop/globalshortcut.h"
#include "platform/desktop/settings.h"
#include "ui/shortcutdialog.h"
#include "platform/desktop/ocrclient.h"
#include "platform/desktop/screenshotportal.h"
#include "protocol/pairs.h"
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/screenarea.h"
#include "ui/texteditor.h"
#include "ui/umain.h"
#include "ui_umain.h"

#include <QAction>
#include <QBuffer>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <utility>

using tolkoran::GlobalShortcut;
using tolkoran::OcrClient;
using tolkoran::ui::Application;
using tolkoran::ui::ScreenAreaPicker;

namespace {
void Tell(const QString& text, QMessageBox::Icon icon = QMessageBox::Information) {
    tolkoran::ui::ShowMessage(text, Application::Title(), QMessageBox::Ok, icon);
}
} // namespace

void TfrMain::SetUpScreenArea() {
    mnuTranslateScreenArea = new QAction(tr("Translate a Screen Area"), this);
    mnuTranslateScreenArea->setObjectName(QStringLiteral("mnuTranslateScreenArea"));
    pmMenu->insertAction(ui->mnuSeparator, mnuTranslateScreenArea);
    connect(mnuTranslateScreenArea, &QAction::triggered, this, &TfrMain::TranslateScreenArea);

    // Its system-wide shortcut, in the Options menu after the selection's.
    mnuAreaShortcut = new QAction(this);
    mnuAreaShortcut->setObjectName(QStringLiteral("mnuAreaShortcut"));
    const QList<QAction*> options = pmOptions->actions();
    const qsizetype after = options.indexOf(mnuShortcut);
    pmOptions->insertAction(after >= 0 ? options.value(after + 1) : nullptr, mnuAreaShortcut);
    connect(mnuAreaShortcut, &QAction::triggered, this, &TfrMain::mnuAreaShortcutClick);
    m_areaShortcut = tolkoran::CreateGlobalShortcut(
        QStringLiteral("translate-screen-area"),
        tr("Translate a screen area"), QStringLiteral("tolkoran --translate-screen-area"));
    connect(m_areaShortcut.get(), &GlobalShortcut::Activated, this, &TfrMain::TranslateScreenArea);
    connect(m_areaShortcut.get(), &GlobalShortcut::StateChanged, this,
            &TfrMain::AreaShortcutStateChanged);
    m_areaShortcut->SetKeys(m_areaShortcutKeys);
    AreaShortcutStateChanged();

    m_areaPicker = new ScreenAreaPicker(this);
    connect(m_areaPicker, &ScreenAreaPicker::Picked, this, &TfrMain::ScreenAreaPicked);
    // On Wayland the desktop's Screenshot portal takes the picture.
    m_screenshotPortal = new tolkoran::ScreenshotPortal(QDBusConnection::sessionBus(), this);
    connect(m_screenshotPortal, &tolkoran::ScreenshotPortal::Taken, this, [this](const QImage& desktop) {
        const QVector<QPair<QScreen*, QPixmap>> shots = ScreenAreaPicker::SplitDesktop(desktop);
        if (shots.isEmpty()) {
            ShowFromAction();
            Tell(tr("The screen cannot be captured: %1")
                     .arg(tr("the screenshot portal's picture cannot be read.")),
                 QMessageBox::Warning);
            return;
        }
        m_areaPicker->Show(shots);
    });
    connect(m_screenshotPortal, &tolkoran::ScreenshotPortal::Failed, this, [this](const QString& reason) {
        ShowFromAction();
        Tell(tr("The screen cannot be captured: %1").arg(reason), QMessageBox::Warning);
    });
}

OcrClient* TfrMain::TextReader() {
    if (!m_textReader) {
        m_textReader = new OcrClient(QString(), this);
        connect(m_textReader, &OcrClient::Answered, this,
                [this](OcrClient::Outcome outcome, const QString& text) {
                    SetTrayIcon(IconIdle);
                    switch (outcome) {
                    case OcrClient::Outcome::Text:
                        ShowFromAction();
                        if (text.trimmed().isEmpty()) {
                            Tell(tr("Nothing to translate: %1")
                                     .arg(tr("no text was found in the screen area.")));
                            return;
                        }
                        // As the selection's text: one undoable step, and the
                        // pair follows the text's language.
                        LeaveDocumentMode();
                        ui->SynInput->ReplaceText(text);
                        FollowTextLanguage(text);
                        btTranslateClick();
                        return;
                    case OcrClient::Outcome::MissingLanguage:
                        Tell(tr("Text in this pair's source language cannot be read from the "
                                "screen: its recognition data is not installed.\n\nInstall the "
                                "package %1 and try again.")
                                 .arg(text),
                             QMessageBox::Warning);
                        return;
                    case OcrClient::Outcome::Failed:
                        Tell(tr("The text in the screen area could not be read: %1").arg(text),
                             QMessageBox::Warning);
                        return;
                    }
                });
    }
    return m_textReader;
}

void TfrMain::TranslateScreenArea() {
    if (m_areaPicker->Active() || m_screenshotPortal->Busy() ||
        (m_textReader && m_textReader->Busy()))
        return;
    // The helper starts while the user drags, if it is not running yet.
    TextReader()->Start(AreaLanguage());
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        m_screenshotPortal->Ask();
        return;
    }
    const QVector<QPair<QScreen*, QPixmap>> shots = ScreenAreaPicker::GrabScreens();
    if (shots.isEmpty()) {
        ShowFromAction();
        Tell(tr("The screen cannot be captured here: this window system lets the program "
                "take no picture of it."),
             QMessageBox::Warning);
        return;
    }
    m_areaPicker->Show(shots);
}

std::string TfrMain::AreaLanguage() const {
    const std::string_view language = tolkoran::ocr::TesseractLanguage(
        tolkoran::SourceOf(tolkoran::PairAt(ui->cbLangPair->currentIndex()).code));
    return std::string(language.empty() ? std::string_view("eng") : language);
}

void TfrMain::ScreenAreaPicked(const QImage& area) {
    SetTrayIcon(IconBusy);
    TextReader()->Read(AreaLanguage(), ScreenAreaPicker::Png(area));
}

void TfrMain::AreaShortcutStateChanged() {
    const QString keys = m_areaShortcutKeys.toString(QKeySequence::NativeText);
    QString state;
    const GlobalShortcut::State current = m_areaShortcut->CurrentState();
    switch (current) {
    case GlobalShortcut::State::Off: state = tr("Off"); break;
    case GlobalShortcut::State::Pending: state = tr("%1, waiting for the desktop").arg(keys); break;
    case GlobalShortcut::State::Active: state = keys; break;
    case GlobalShortcut::State::Taken: state = tr("%1, used by another program").arg(keys); break;
    case GlobalShortcut::State::Unsupported: state = tr("not offered by this desktop"); break;
    }
    mnuAreaShortcut->setText(tr("Screen Area Shortcut (%1)...").arg(state));
    mnuAreaShortcut->setToolTip(m_areaShortcut->Detail());
    if (current == GlobalShortcut::State::Pending)
        return;
    // With the key working, the helper is started a little after the start
    // (never on its path) and loads the pair's language, so that the first
    // area is read at once.
    if (current == GlobalShortcut::State::Active)
        QTimer::singleShot(3000, this, [this] {
            if (m_areaShortcut->CurrentState() == GlobalShortcut::State::Active)
                TextReader()->Start(AreaLanguage());
        });
    const bool chosenNow = std::exchange(m_areaShortcutChosenNow, false);
    if (current != GlobalShortcut::State::Taken && current != GlobalShortcut::State::Unsupported) {
        m_areaShortcutTold.clear();
        return;
    }
    if (m_areaShortcut->Detail() == m_areaShortcutTold)
        return;
    m_areaShortcutTold = m_areaShortcut->Detail();
    // A key just chosen is answered in a box; at start the selection's
    // shortcut gives the notices, and this one's state is in its item.
    if (chosenNow)
        Tell(m_areaShortcutTold);
    else
        std::fprintf(stderr, "tolkoran: %s\n", m_areaShortcutTold.toLocal8Bit().constData());
}

void TfrMain::mnuAreaShortcutClick() {
    const std::optional<QKeySequence> chosen = tolkoran::ui::ShortcutDialog::Ask(
        this, m_areaShortcutKeys, m_areaShortcut->Detail(),
        tr("Press the keys that freeze the screen to translate an area of it from any program "
           "(Clear switches the shortcut off):"));
    if (!chosen)
        return;
    QString error;
    if (!tolkoran::ProgramSettings::SaveAreaShortcut(*chosen, &error)) {
        Tell(error);
        return;
    }
    m_areaShortcutKeys = *chosen;
    m_areaShortcutChosenNow = true;
    m_areaShortcutTold.clear();
    m_areaShortcut->SetKeys(m_areaShortcutKeys);
    AreaShortcutStateChanged();
}
