/*
 * Puts a safety net under Qt's event delivery. notify passes each event on, and an exception that
 * leaves a handler goes through ShowException to a message box whose answer decides whether the
 * process goes on. The title, the background flag and the notification area override sit in
 * function-local statics behind static accessors, so they can be set before an Application object
 * exists.
 */
#include "ui/application.h"

#include "ui/messagebox.h"
#include "ui/traypresence.h"

#include <QSystemTrayIcon>
#include <cstdlib>
#include <exception>

namespace tolkoran::ui {

namespace {
QString& TitleStore() {
    static QString title;
    return title;
}
bool& BackgroundStartStore() {
    static bool background = false;
    return background;
}
std::optional<bool>& AreaOverride() {
    static std::optional<bool> available;
    return available;
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setQuitOnLastWindowClosed(false);
}

QString Application::Title() {
    return TitleStore();
}
void Application::SetTitle(const QString& title) {
    TitleStore() = title;
}

bool Application::BackgroundStart() {
    return BackgroundStartStore();
}
void Application::SetBackgroundStart(bool background) {
    BackgroundStartStore() = background;
}

QString Application::ErrorReportText(const QString& message) {
    QString text = message;
    if (!text.endsWith('.'))
        text += '.';
    return text + "\r\r" + tr("Press Ok to ignore and risk data corruption.") + '\r' +
           tr("Press Cancel to kill the program.");
}

void Application::ShowException(const QString& message) {
    // _Exit runs no destructors and no atexit handlers, so after Cancel nothing more is saved or
    // flushed.
    if (ShowMessage(ErrorReportText(message), Title(), QMessageBox::Ok | QMessageBox::Cancel,
                    QMessageBox::Critical) == QMessageBox::Cancel)
        std::_Exit(1);
}

bool Application::NotificationAreaAvailable() {
    // Tests whether an override is set, not its value: one holding false still wins, and nullopt
    // brings the real query back.
    if (AreaOverride())
        return *AreaOverride();
    // On Wayland Qt asks the bus once per process and never again, so the
    // panel's watcher is asked here each time instead.
    if (TrayPresence::UsesBus())
        return TrayPresence::HostRegistered();
    return QSystemTrayIcon::isSystemTrayAvailable();
}
void Application::SetNotificationAreaForTesting(std::optional<bool> available) {
    AreaOverride() = available;
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(tr("Unknown error"));
    }
    // An event whose handler threw counts as not handled.
    return false;
}

} // namespace tolkoran::ui
