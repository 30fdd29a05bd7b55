// One program per user session and display. The first start holds a lock
// for as long as it runs and listens on a local socket; a later start hands
// its arguments to it and ends.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;

namespace tolkoran {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's name for this user and display.
    static QString DefaultName();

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
    void Accept();

    QString m_name;
    std::unique_ptr<Lock> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace tolkoran
