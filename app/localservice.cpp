#include "app/localservice.h"

#include "app/childprocess.h"
#include "protocol/pairs.h"
#include "protocol/servicehost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <utility>

namespace tolkoran {

namespace {
// The service's first line, "listening on ADDR:PORT", is short.
constexpr qsizetype kListeningLineMax = 256;
} // namespace

LocalService::LocalService(QObject* parent) : QObject(parent) {}

LocalService::~LocalService() {
    Stop();
}

QString LocalService::ServicePath() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("tolkoran-service"));
}

void LocalService::Ensure() {
    if (ConfiguredServiceHost() || m_probe || m_process)
        return;
    m_probe = new QTcpSocket(this);
    connect(m_probe, &QTcpSocket::connected, this, [this] {
        m_probe->abort();
        m_probe->deleteLater();
        emit Ready();
    });
    connect(m_probe, &QTcpSocket::errorOccurred, this, [this] {
        m_probe->deleteLater();
        StartProcess();
    });
    m_probe->connectToHost(
        QString::fromLatin1(kDefaultServiceAddress.data(), int(kDefaultServiceAddress.size())),
        kDefaultServicePort);
}

void LocalService::StartProcess() {
    const QString path = ServicePath();
    if (!QFileInfo(path).isExecutable()) {
        emit Failed();
        return;
    }
    m_process = new QProcess(this);
    m_process->setProgram(path);
    m_process->setArguments(
        {QStringLiteral("--listen"),
         QString::fromLatin1(kDefaultServiceAddress.data(), int(kDefaultServiceAddress.size())),
         QStringLiteral("--port"), QString::number(kDefaultServicePort)});
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndWithParent(*m_process);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit Failed();
    });
    // Ready once the service says it listens (its first line of output),
    // not when it was merely started: before that it answers nobody, and
    // what is asked of it then (the list's pairs) would be lost. The rest
    // of its output is read and dropped, so the pipe never fills.
    auto said = std::make_shared<QByteArray>();
    QProcess* process = m_process;
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process, said] {
        const QByteArray output = process->readAllStandardOutput();
        if (said->isNull())
            return; // Ready was emitted already
        *said += output.left(kListeningLineMax);
        if (said->contains("listening on ")) {
            *said = QByteArray();
            emit Ready();
        } else if (said->size() >= kListeningLineMax || said->contains('\n')) {
            *said = QByteArray(); // some other first line: nothing to wait for
        }
    });
    *said = QByteArray("");
    m_process->start();
}

namespace {
QString DefaultAddress() {
    return QString::fromLatin1(kDefaultServiceAddress.data(), int(kDefaultServiceAddress.size()));
}
constexpr int kAnswerPollMs = 100;
constexpr int kAnswerPolls = 100; // the service answers well within 10 s
} // namespace

void LocalService::Revive(std::function<void(bool restarted)> done) {
    if (m_revived) {
        m_revived = std::move(done); // one revival at a time; the newest caller hears
        return;
    }
    if (ConfiguredServiceHost()) {
        done(false);
        return;
    }
    m_revived = std::move(done);
    auto* probe = new QTcpSocket(this);
    connect(probe, &QTcpSocket::connected, this, [this, probe] {
        probe->abort();
        probe->deleteLater();
        FinishRevival(false);
    });
    connect(probe, &QTcpSocket::errorOccurred, this, [this, probe] {
        probe->deleteLater();
        // Ours may have been killed: it is replaced by a new one.
        if (m_process) {
            Stop();
        }
        const QString path = ServicePath();
        if (!QFileInfo(path).isExecutable()) {
            FinishRevival(false);
            return;
        }
        StartProcess();
        WaitUntilAnswering(kAnswerPolls);
    });
    probe->connectToHost(DefaultAddress(), kDefaultServicePort);
}

void LocalService::WaitUntilAnswering(int triesLeft) {
    if (!m_process || m_process->state() == QProcess::NotRunning || triesLeft <= 0) {
        FinishRevival(false);
        return;
    }
    auto* probe = new QTcpSocket(this);
    connect(probe, &QTcpSocket::connected, this, [this, probe] {
        probe->abort();
        probe->deleteLater();
        FinishRevival(true);
    });
    connect(probe, &QTcpSocket::errorOccurred, this, [this, probe, triesLeft] {
        probe->deleteLater();
        QTimer::singleShot(kAnswerPollMs, this, [this, triesLeft] { WaitUntilAnswering(triesLeft - 1); });
    });
    probe->connectToHost(DefaultAddress(), kDefaultServicePort);
}

void LocalService::FinishRevival(bool restarted) {
    if (auto done = std::exchange(m_revived, nullptr))
        done(restarted);
}

void LocalService::Stop() {
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
    delete m_process;
    m_process = nullptr;
}

} // namespace tolkoran
