/*
 * Takes a screen area from the key press to its text. Start obtains the pictures, from the portal
 * on Wayland and directly elsewhere, and the picker shows them; the picked area goes through Read
 * to the recognition helper, whose reply ends in Answered. Results and notices leave only as
 * signals, so the flow needs no window of its own. The steps are asynchronous, and Start ignores a
 * request while one of them is still under way.
 */
#include "ui/screenareaflow.h"

#include "ocr/ocrwire.h"
#include "platform/desktop/ocrclient.h"
#include "platform/desktop/screenshotportal.h"
#include "protocol/pairs.h"
#include "ui/screenarea.h"
#include "ui/shortcutitem.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QTimer>

namespace tolkoran::ui {

namespace {
// The texts are the window's: their translations are kept under its name.
QString CannotCapture(const QString& reason) {
    return QCoreApplication::translate("TfrMain", "The screen cannot be captured: %1").arg(reason);
}
} // namespace

ScreenAreaFlow::ScreenAreaFlow(std::function<int()> pair, QString helper, QObject* parent)
    : QObject(parent), m_pair(std::move(pair)), m_helper(std::move(helper)),
      m_picker(new ScreenAreaPicker(this)),
      m_portal(new ScreenshotPortal(QDBusConnection::sessionBus(), this)) {
    // Cancelled needs no handling: the picker is inactive again by then, so Start works at once.
    connect(m_picker, &ScreenAreaPicker::Picked, this, &ScreenAreaFlow::Read);
    // On Wayland the desktop's Screenshot portal takes the picture.
    connect(m_portal, &ScreenshotPortal::Taken, this, [this](const QImage& desktop) {
        const QVector<QPair<QScreen*, QPixmap>> shots = ScreenAreaPicker::SplitDesktop(desktop);
        // Empty when the picture is null or shows no part of a screen.
        if (shots.isEmpty()) {
            emit BringForward();
            emit Tell(CannotCapture(QCoreApplication::translate(
                          "TfrMain", "the screenshot portal's picture cannot be read.")),
                      true);
            return;
        }
        m_picker->Show(shots);
    });
    connect(m_portal, &ScreenshotPortal::Failed, this, [this](const QString& reason) {
        emit BringForward();
        emit Tell(CannotCapture(reason), true);
    });
}

OcrClient* ScreenAreaFlow::TextReader() {
    // Made and connected once, on first need, and then kept; connecting again for each reading
    // would deliver every answer several times.
    if (!m_reader) {
        m_reader = new OcrClient(m_helper, this);
        connect(m_reader, &OcrClient::Answered, this,
                [this](OcrClient::Outcome outcome, const QString& text) {
                    Answered(int(outcome), text);
                });
    }
    return m_reader;
}

void ScreenAreaFlow::Answered(int outcome, const QString& text) {
    // Ends the Busy(true) sent by Read, whatever the outcome. What `text` holds depends on that
    // outcome: the text read, the package to install or the reason of the failure.
    emit Busy(false);
    switch (OcrClient::Outcome(outcome)) {
    case OcrClient::Outcome::Text:
        emit BringForward();
        // White space alone counts as no text. Tell's flag is false here, unlike in the notices
        // for failures; other text is passed on untrimmed.
        if (text.trimmed().isEmpty())
            emit Tell(QCoreApplication::translate("TfrMain", "Nothing to translate: %1")
                          .arg(QCoreApplication::translate(
                              "TfrMain", "no text was found in the screen area.")),
                      false);
        else
            emit TextRead(text);
        return;
    case OcrClient::Outcome::MissingLanguage:
        emit Tell(QCoreApplication::translate(
                      "TfrMain", "Text in this pair's source language cannot be read from the "
                                 "screen: its recognition data is not installed.\n\nInstall the "
                                 "package %1 and try again.")
                      .arg(text),
                  true);
        return;
    case OcrClient::Outcome::Failed:
        emit Tell(QCoreApplication::translate("TfrMain",
                                              "The text in the screen area could not be read: %1")
                      .arg(text),
                  true);
        return;
    }
}

void ScreenAreaFlow::Start() {
    // The reader may not exist yet, so it is tested before it is asked.
    if (m_picker->Active() || m_portal->Busy() || (m_reader && m_reader->Busy()))
        return;
    // The helper starts while the user drags, if it is not running yet.
    Prepare();
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        // The answer comes later as Taken or Failed, handled in the constructor's connections.
        m_portal->Ask();
        return;
    }
    const QVector<QPair<QScreen*, QPixmap>> shots = ScreenAreaPicker::GrabScreens();
    if (shots.isEmpty()) {
        emit BringForward();
        emit Tell(QCoreApplication::translate(
                      "TfrMain", "The screen cannot be captured here: this window system lets "
                                 "the program take no picture of it."),
                  true);
        return;
    }
    m_picker->Show(shots);
}

void ScreenAreaFlow::FollowKey(ShortcutItem* key) {
    connect(key, &ShortcutItem::Activated, this, &ScreenAreaFlow::Start);
    connect(key, &ShortcutItem::Settled, this, [this, key](GlobalShortcut::State state) {
        if (state == GlobalShortcut::State::Active)
            QTimer::singleShot(3000, this, [this, key] {
                // Looked at again after the three seconds, since the key may have stopped being
                // active meanwhile; the helper is then not started for it.
                if (key->Shortcut()->CurrentState() == GlobalShortcut::State::Active)
                    Prepare();
            });
    });
}

void ScreenAreaFlow::Prepare() {
    TextReader()->Start(Language());
}

std::string ScreenAreaFlow::Language() const {
    // The pair is asked for at each call, so a pair changed after Prepare still counts when the
    // area is read. A source language without a Tesseract name falls back to English.
    const std::string_view language = ocr::TesseractLanguage(SourceOf(PairAt(m_pair()).code));
    return std::string(language.empty() ? std::string_view("eng") : language);
}

void ScreenAreaFlow::Read(const QImage& area) {
    // Sent before the request, so that Busy(false) from Answered cannot come first.
    emit Busy(true);
    TextReader()->Read(Language(), ScreenAreaPicker::Png(area));
}

} // namespace tolkoran::ui
