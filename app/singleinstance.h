// One program per user session and display. The first start holds a lock
// for as long as it runs and listens on a local socket; a later start hands
// its arguments to it and ends.
#pragma once

#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>

class QLocalServer;

namespace tolkoran {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's name for this user and display, the same whichever way
    // the display is spelt.
    static QString DefaultName();
    // The display as one spelling: a Wayland socket by its canonical path,
    // an X11 display by host and number.
    static QString DisplayIdentity();

    enum class Role {
        First,      // this start runs the program and now listens
        HandedOver, // a running program took the arguments: end with status 0
        Alone,      // neither was possible: run without the check
    };
    // What the launcher gave this start to bring a window forward with: a
    // Wayland activation token (XDG_ACTIVATION_TOKEN) and an X11 startup
    // notification id (DESKTOP_STARTUP_ID); empty when not given.
    struct Activation {
        QString token;
        QString startupId;
        // Read before Qt starts: its X11 plugin takes the startup
        // id out of the environment.
        static Activation FromEnvironment();
    };

    // Hands `arguments` and `activation` to a running program, or becomes
    // the one that runs. A program that was killed is taken over.
    Role Claim(const QStringList& arguments, const QString& name = DefaultName(),
               const Activation& activation = {});
    // After a First claim: takes later starts' arguments from now on. Called
    // once the window is up, so that a first start does not wait for it; a
    // later start waits for it (up to a few seconds). A socket left behind
    // by a killed program is replaced.
    void Listen();

signals:
    // A later start handed over its arguments (without the program's path)
    // and what its launcher gave it to bring a window forward with.
    void ArgumentsReceived(const QStringList& arguments, const QString& activationToken,
                           const QString& startupId);

private:
    class Lock;
    bool StartServer();
    void Accept();

    QString m_name;
    std::unique_ptr<Lock> m_lock;
    QLocalServer* m_server = nullptr;
    std::deque<QPointer<QLocalSocket>> m_connections; // open ones, oldest first
};

} // namespace tolkoran
