// The program's application object: the title its message boxes carry, and
// the general error report for an error that leaves an event handler.
#pragma once

#include <QApplication>
#include <optional>

namespace tolkoran::ui {

class Application : public QApplication {
    Q_OBJECT
public:
    // Hiding the window does not end the program; its real close does.
    Application(int& argc, char** argv);

    // The caption of the program's own message boxes. Kept apart from Qt's
    // display name, which the window system would append to window titles.
    static QString Title();
    static void SetTitle(const QString& title);

    // Whether the program was started in the background (by the session's
    // autostart): notices that are not urgent wait for a start by the user.
    static bool BackgroundStart();
    static void SetBackgroundStart(bool background);

    // The general error report: OK goes on, Cancel ends the process.
    static void ShowException(const QString& message);
    static QString ErrorReportText(const QString& message);

    // Whether the desktop has a notification area now (on Wayland: a panel's
    // watcher with a host on the session bus); tests may decide it.
    static bool NotificationAreaAvailable();
    static void SetNotificationAreaForTesting(std::optional<bool> available);

    // Errors thrown by an event handler reach the general error report
    // instead of ending the program.
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tolkoran::ui
