#include "app/singleinstance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace tolkoran {

namespace {
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 3000;
constexpr char kAccepted = 'A';

QString Sanitized(QString text) {
    for (QChar& c : text)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return text;
}

QString UserKey() {
#ifdef Q_OS_UNIX
    return QString::number(getuid());
#else
    return Sanitized(qEnvironmentVariable("USERNAME"));
#endif
}

#ifdef Q_OS_UNIX
// Held while one start looks for a running program and begins to listen, so
// that two starts at the same moment take turns. A kernel lock on a file
// rather than QLockFile: QLockFile flushes its file to disk each time it is
// taken, a wait of about a millisecond on every start (far more while the
// disk is busy) where the runtime folder is on a disk. The kernel drops the
// lock of a killed program by itself. The file stays: removing it would let
// a later start lock a new file while an earlier one holds the old.
class StartLock {
public:
    explicit StartLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {}
    ~StartLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

    bool TryLock(int timeoutMs) {
        if (m_fd < 0)
            return false;
        const QDeadlineTimer deadline(timeoutMs);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return false;
            if (deadline.hasExpired())
                return false;
            QThread::msleep(10);
        }
        return true;
    }

private:
    int m_fd;
};
#else
class StartLock {
public:
    explicit StartLock(const QString& path) : m_lock(path) {}
    bool TryLock(int timeoutMs) { return m_lock.tryLock(timeoutMs); }

private:
    QLockFile m_lock;
};
#endif

// The other side's answer: it has taken the arguments.
bool Delivered(QLocalSocket& socket, const QStringList& arguments) {
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << arguments;
    socket.write(message);
    if (!socket.waitForBytesWritten(kAnswerMs))
        return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(kAnswerMs))
            return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kAccepted;
}
} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultName() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    const QString base =
        QStringLiteral("tolkoran-%1-%2").arg(UserKey(), Sanitized(display));
#ifdef Q_OS_UNIX
    // The user's own runtime folder when there is one; the user's id in the
    // name keeps users apart in the shared temporary folder otherwise.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(base);
#endif
    return base;
}

SingleInstance::Role SingleInstance::Claim(const QStringList& arguments, const QString& name) {
    // Two starts at the same moment take turns: the second one finds the
    // first one listening. A lock whose owner died is taken over.
    const QString lockPath =
        (QDir::isAbsolutePath(name) ? name : QDir(QDir::tempPath()).filePath(name)) +
        QStringLiteral(".lock");
    StartLock lock(lockPath);
    if (!lock.TryLock(kAnswerMs))
        return Role::Alone;

    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(kConnectMs))
        return Delivered(socket, arguments) ? Role::HandedOver : Role::Alone;

    // Nobody listens: a socket file left by a killed program goes.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        delete m_server;
        m_server = nullptr;
        return Role::Alone;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::Accept);
    return Role::First;
}

void SingleInstance::Accept() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            QStringList arguments;
            in >> arguments;
            if (!in.commitTransaction())
                return; // not all there yet
            socket->putChar(kAccepted);
            socket->flush();
            emit ArgumentsReceived(arguments);
        });
    }
}

} // namespace tolkoran
