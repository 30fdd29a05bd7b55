#include "app/localservice.h"

#include "app/childprocess.h"
#include "protocol/pairs.h"
#include "protocol/servicefile.h"
#include "protocol/servicehost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <array>
#include <memory>
#include <utility>

namespace tolkoran {

namespace {
// The service's first line, "listening on ADDR:PORT", is short.
constexpr qsizetype kListeningLineMax = 256;
// A service found through the runtime folder answers its check within this.
constexpr int kVerifyTimeMs = 3000;
// A service started says it listens within this (its engines load later).
constexpr int kStartTimeMs = 10000;

QString DefaultAddress() {
    return QString::fromLatin1(kDefaultServiceAddress.data(), int(kDefaultServiceAddress.size()));
}

QByteArray Latin1(std::string_view text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}
} // namespace

LocalService::LocalService(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {
    // The secret goes straight to the loopback service, through no proxy.
    m_network->setProxy(QNetworkProxy::NoProxy);
}

LocalService::~LocalService() {
    Stop();
}

namespace {
QString g_servicePath;
} // namespace

void LocalService::SetServicePathForTesting(const QString& path) {
    g_servicePath = path;
}

QString LocalService::ServicePath() {
    if (!g_servicePath.isEmpty())
        return g_servicePath;
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("tolkoran-service"));
}

QByteArray LocalService::NewSecret() {
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof words)).toHex();
}

bool LocalService::Keeps(std::string_view host, std::uint16_t port) {
    return !ConfiguredServiceHost() && host == kDefaultServiceAddress &&
           port == (OwnServicePort() ? OwnServicePort() : kDefaultServicePort);
}

void LocalService::Ensure() {
    if (ConfiguredServiceHost() || m_ensuring || m_process)
        return;
    m_ensuring = true;
    const auto started = [this](bool ok) {
        m_ensuring = false;
        if (ok)
            emit Ready();
        else
            emit Failed();
    };
    // Another program of this user may have started a service already.
    std::string why;
    const auto file = ReadServiceFile(&why);
    if (!file) {
        StartProcess(started);
        return;
    }
    const QByteArray secret = QByteArray::fromStdString(file->secret);
    Verify(file->port, secret, [this, port = file->port, secret, started](bool answered) {
        if (!answered) {
            StartProcess(started);
            return;
        }
        m_secret = secret;
        SetOwnService(port, secret.toStdString());
        started(true);
    });
}

void LocalService::Verify(quint16 port, const QByteArray& secret,
                          std::function<void(bool)> answered) {
    QNetworkRequest request(QUrl(QStringLiteral("http://%1:%2/pairs").arg(DefaultAddress()).arg(port)));
    request.setTransferTimeout(kVerifyTimeMs);
    request.setRawHeader("Authorization", "Bearer " + secret);
    const QByteArray challenge = NewSecret();
    request.setRawHeader(Latin1(kChallengeField), challenge);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [reply, secret, challenge, answered = std::move(answered)] {
        reply->deleteLater();
        // Any service answers 200 when it requires no secret: only the
        // proof tells that this one holds the secret.
        const QByteArray expected =
            QMessageAuthenticationCode::hash(challenge, secret, QCryptographicHash::Sha256).toHex();
        const bool proven =
            reply->error() == QNetworkReply::NoError &&
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 &&
            reply->rawHeader(Latin1(kProofField)) == expected;
        answered(proven);
    });
}

void LocalService::StartProcess(std::function<void(bool)> started) {
    const QString path = ServicePath();
    if (!QFileInfo(path).isExecutable()) {
        started(false);
        return;
    }
    Stop();
    // A secret of its own for each service started: handed over in the
    // environment, which other users cannot read, never on the command line.
    const QByteArray secret = NewSecret();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(Latin1(kServiceSecretVariable)), QString::fromLatin1(secret));
    m_process = new QProcess(this);
    m_process->setProgram(path);
    m_process->setArguments({QStringLiteral("--listen"), DefaultAddress(), QStringLiteral("--port"),
                             QStringLiteral("0")});
    m_process->setProcessEnvironment(environment);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndWithParent(*m_process);
    // Heard once: the listening line, an end before it, or the time limit.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(started));
    const auto settle = [pending](bool ok) {
        if (auto callback = std::exchange(*pending, nullptr))
            callback(ok);
    };
    QProcess* process = m_process;
    connect(process, &QProcess::errorOccurred, this, [settle](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            settle(false);
    });
    connect(process, &QProcess::finished, this, [settle] { settle(false); });
    QTimer::singleShot(kStartTimeMs, process, [settle] { settle(false); });
    // Ready once the service says it listens (its first line of output),
    // not when it was merely started: before that it answers nobody, and
    // what is asked of it then (the list's pairs) would be lost. The line
    // names the free port it took. The rest of its output is read and
    // dropped, so the pipe never fills.
    auto said = std::make_shared<QByteArray>("");
    connect(process, &QProcess::readyReadStandardOutput, this,
            [this, process, said, secret, settle] {
                const QByteArray output = process->readAllStandardOutput();
                if (said->isNull())
                    return; // the first line was read already
                *said += output.left(kListeningLineMax);
                const qsizetype end = said->indexOf('\n');
                if (end < 0 && said->size() < kListeningLineMax)
                    return;
                const QByteArray line = said->left(end).trimmed();
                *said = QByteArray();
                const QByteArray prefix = "listening on " + Latin1(kDefaultServiceAddress) + ":";
                bool number = false;
                const uint port = line.startsWith(prefix) ? line.mid(prefix.size()).toUInt(&number) : 0;
                if (!number || port == 0 || port > 65535) {
                    settle(false); // some other first line: no port to use
                    return;
                }
                m_secret = secret;
                SetOwnService(quint16(port), secret.toStdString());
                settle(true);
            });
    m_process->start();
}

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
    const auto startNew = [this] {
        // Ours may have been killed: it is replaced by a new one.
        StartProcess([this](bool ok) { FinishRevival(ok); });
    };
    const quint16 port = OwnServicePort();
    if (port == 0 || m_secret.isEmpty()) {
        startNew();
        return;
    }
    Verify(port, m_secret, [this, startNew](bool answered) {
        if (answered)
            FinishRevival(false);
        else
            startNew();
    });
}

void LocalService::FinishRevival(bool restarted) {
    if (auto done = std::exchange(m_revived, nullptr))
        done(restarted);
}

void LocalService::Stop() {
    if (!m_process)
        return;
    QProcess* process = std::exchange(m_process, nullptr);
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
    delete process;
    SetOwnService(0, {});
    m_secret.clear();
}

} // namespace tolkoran
