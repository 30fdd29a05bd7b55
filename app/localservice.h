// Keeps the program's own translation service available. When no service
// host is configured, the program uses the service its user's runtime
// folder names (started by another of the user's programs) once that
// service proves it knows the secret written there; otherwise it starts
// tolkoran-service from beside its executable on a free loopback port with
// a new secret, which the service then requires of every request. A
// service found only by its port is never used. The service started is
// stopped when the program ends.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string_view>

class QNetworkAccessManager;
class QProcess;

namespace tolkoran {

class LocalService : public QObject {
    Q_OBJECT
public:
    explicit LocalService(QObject* parent = nullptr);
    ~LocalService() override;

    // Finds the user's service without blocking, or starts one. Does
    // nothing when TOLKORAN_SERVICE_HOST is set.
    void Ensure();
    // Stops the service this program started, if any.
    void Stop();

    // After a request to the own service was refused: starts a new service
    // (a new port and secret) unless the one in use answers with its secret
    // now, and calls `done` with true once the new one takes connections;
    // false when the one in use answers (the request failed for another
    // reason), when a service host is configured, or when no service could
    // be started.
    void Revive(std::function<void(bool restarted)> done);

    // Whether the service at host:port is the one this keeps: no service
    // host is configured and the address is the own service's (its port,
    // or the default one before it has one). Revive starts it again.
    static bool Keeps(std::string_view host, std::uint16_t port);

    static QString ServicePath();
    // Tests start the service from the build's folder.
    static void SetServicePathForTesting(const QString& path);
    bool Started() const { return m_process != nullptr; }
    // A new secret: 256 random bits from the system's generator, in hex.
    static QByteArray NewSecret();

signals:
    void Ready();  // a service answers, or the one started listens
    void Failed(); // none answers and none could be started

private:
    // Starts the service; `started` hears true once it listens (its port
    // and secret then in use), false when it could not start or ended first.
    void StartProcess(std::function<void(bool)> started);
    // Asks the service at the loopback port for its pairs with the secret
    // and a challenge; `answered` hears true only for a 200 that proves the
    // service knows the secret.
    void Verify(quint16 port, const QByteArray& secret, std::function<void(bool)> answered);
    void FinishRevival(bool restarted);

    std::function<void(bool)> m_revived; // set while a revival runs
    bool m_ensuring = false;

    QNetworkAccessManager* m_network;
    QProcess* m_process = nullptr;
    QByteArray m_secret; // of the service in use
};

} // namespace tolkoran
