#include "app/localservice.h"

#include "app/childprocess.h"
#include "protocol/pairs.h"
#include "protocol/servicehost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>

namespace tolkoran {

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
    m_process->setStandardOutputFile(QProcess::nullDevice());
    EndWithParent(*m_process);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit Failed();
    });
    m_process->start();
    emit Ready();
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
