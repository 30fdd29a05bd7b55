// Keeps the local translation service available: when no service host is
// configured and nothing answers at the local address, the service is
// started from beside the program's executable and stopped when the program
// ends. A service that already runs is used as it is.
#pragma once

#include <QObject>
#include <QPointer>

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

    static QString ServicePath();
    bool Started() const { return m_process != nullptr; }

signals:
    void Ready();  // a service answers, or one was started
    void Failed(); // none answers and none could be started

private:
    void StartProcess();

    QPointer<QTcpSocket> m_probe;
    QProcess* m_process = nullptr;
};

} // namespace tolkoran
