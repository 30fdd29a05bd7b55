// Keeps the local translation service available: when no service host is
// configured and nothing answers at the local address, the service is
// started from beside the program's executable and stopped when the program
// ends. A service that already runs is used as it is.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QProcess;
class QTcpSocket;

namespace tolkoran {

class LocalService : public QObject {
    Q_OBJECT
public:
    explicit LocalService(QObject* parent = nullptr);
    ~LocalService() override;

    // Looks for a running service without blocking; starts one if none
    // answers. Does nothing when TOLKORAN_SERVICE_HOST is set.
    void Ensure();
    // Stops the service this program started, if any.
    void Stop();

    // After a request to the local service was refused: starts the service
    // again unless something answers now, and calls `done` with true once a
    // service this call started takes connections; false when something was
    // already answering (the request failed for another reason), when a
    // service host is configured, or when the service could not be started.
    void Revive(std::function<void(bool restarted)> done);

    static QString ServicePath();
    bool Started() const { return m_process != nullptr; }

signals:
    void Ready();  // a service answers, or the one started listens
    void Failed(); // none answers and none could be started

private:
    void StartProcess();
    void WaitUntilAnswering(int triesLeft);
    void FinishRevival(bool restarted);

    std::function<void(bool)> m_revived; // set while a revival runs

    QPointer<QTcpSocket> m_probe;
    QProcess* m_process = nullptr;
};

} // namespace tolkoran
