// One program per user session and display. The first start listens on a
// local socket; a later start hands its arguments to it and ends.
#pragma once

#include <QObject>
#include <QStringList>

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
    // Hands `arguments` to a running program, or becomes the one that runs.
    // A socket left behind by a program that was killed is taken over.
    Role Claim(const QStringList& arguments, const QString& name = DefaultName());

signals:
    // A later start handed over its arguments (without the program's path).
    void ArgumentsReceived(const QStringList& arguments);

private:
    void Accept();

    QLocalServer* m_server = nullptr;
};

} // namespace tolkoran
