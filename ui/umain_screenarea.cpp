// The window's side of "Translate a Screen Area": the screen frozen and an
// area dragged (screenarea.*), its picture read by the helper tolkoran-ocr
// in the chosen pair's source language, and the text put into the input
// editor and translated as the selection's is.
#include "ocr/ocrwire.h"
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
    TextReader()->Start();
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

void TfrMain::ScreenAreaPicked(const QImage& area) {
    const int index = ui->cbLangPair->currentIndex();
    const std::string_view code =
        tolkoran::kLangPairs[static_cast<std::size_t>(index < 0 ? tolkoran::kDefaultLangPair : index)].code;
    const std::string_view language = tolkoran::ocr::TesseractLanguage(code.substr(0, code.find('|')));
    // PNG without compression: the picture goes through a pipe, where
    // squeezing it would cost more time than it saves.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    area.save(&buffer, "PNG", 100);
    SetTrayIcon(IconBusy);
    TextReader()->Read(std::string(language.empty() ? std::string_view("eng") : language), png);
}
