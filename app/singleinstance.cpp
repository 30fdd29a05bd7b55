#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace tolkoran {

namespace {
enum class Outcome { Taken, Held, Failed };

constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 3000;
constexpr int kRetryMs = 10;
// The running program's side: how long a connection may stay without its
// whole message, how many may be open at once, how often the server is
// checked.
constexpr int kIdleMs = 3000;
constexpr std::size_t kMaxConnections = 64;
constexpr int kWatchMs = 1000;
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

// The other side's answer: it has taken the arguments.
bool Delivered(QLocalSocket& socket, const QStringList& arguments,
               const SingleInstance::Activation& activation) {
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << arguments << activation.token << activation.startupId;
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

#ifdef Q_OS_UNIX
// Held by the running program for as long as it runs: whoever holds it is
// the one program of the session, and a start that cannot take it hands
// over. A kernel lock on a file rather than QLockFile: QLockFile flushes its
// file to disk each time it is taken, a wait of about a millisecond on every
// start (far more while the disk is busy) where the runtime folder is on a
// disk. The kernel drops the lock of a killed program by itself. The file
// stays: removing it would let a later start lock a new file while an
// earlier one holds the old. The descriptor is closed on exec, so that the
// service this program starts never holds the lock.
class SingleInstance::Lock {
public:
    explicit Lock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {}
    ~Lock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    Outcome TryLock() {
        if (m_fd < 0)
            return Outcome::Failed;
        int result = 0;
        do
            result = ::flock(m_fd, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
        if (result == 0)
            return Outcome::Taken;
        return errno == EWOULDBLOCK ? Outcome::Held : Outcome::Failed;
    }

private:
    int m_fd;
};
#else
class SingleInstance::Lock {
public:
    explicit Lock(const QString& path) : m_lock(path) {}
    Outcome TryLock() {
        if (m_lock.tryLock(0))
            return Outcome::Taken;
        return m_lock.error() == QLockFile::LockFailedError ? Outcome::Held : Outcome::Failed;
    }

private:
    QLockFile m_lock;
};
#endif

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DisplayIdentity() {
    // Wayland: the compositor's socket. A bare name lies in $XDG_RUNTIME_DIR
    // (GNOME Shell's launcher gives "wayland-0", a shell may give the whole
    // path); the same socket spelt either way is one display.
    if (const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY"); !wayland.isEmpty()) {
        const QString path = QDir::isAbsolutePath(wayland)
                                 ? wayland
                                 : QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(wayland);
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return QStringLiteral("wayland:") + (canonical.isEmpty() ? QDir::cleanPath(path) : canonical);
    }
    // X11: "[host]:display[.screen]"; the screen does not make another
    // display, and the local host is spelt "", "unix" or nothing at all.
    QString x11 = qEnvironmentVariable("DISPLAY");
    const qsizetype colon = x11.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return x11;
    QString host = x11.left(colon);
    QString number = x11.mid(colon + 1);
    number = number.left(number.indexOf(QLatin1Char('.')) < 0 ? number.size()
                                                               : number.indexOf(QLatin1Char('.')));
    if (host == QLatin1String("unix"))
        host.clear();
    return QStringLiteral("x11:%1:%2").arg(host, number);
}

QString SingleInstance::DefaultName() {
    // The identity in the name; a long one (a socket's path) by its hash,
    // so that the socket's own path stays within the system's limit.
    QString display = Sanitized(DisplayIdentity());
    if (display.size() > 32)
        display = QString::fromLatin1(
            QCryptographicHash::hash(DisplayIdentity().toUtf8(), QCryptographicHash::Sha256)
                .toHex()
                .left(24));
    const QString base = QStringLiteral("tolkoran-%1-%2").arg(UserKey(), display);
#ifdef Q_OS_UNIX
    // The user's own runtime folder when there is one; the user's id in the
    // name keeps users apart in the shared temporary folder otherwise.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(base);
#endif
    return base;
}

SingleInstance::Activation SingleInstance::Activation::FromEnvironment() {
    return {qEnvironmentVariable("XDG_ACTIVATION_TOKEN"), qEnvironmentVariable("DESKTOP_STARTUP_ID")};
}

SingleInstance::Role SingleInstance::Claim(const QStringList& arguments, const QString& name,
                                           const Activation& activation) {
    // The program that holds the lock is the one that runs; the others hand
    // over to it. Starts at the same moment get one holder. A lock whose
    // owner died is free again.
    m_name = name;
    const QString lockPath =
        (QDir::isAbsolutePath(name) ? name : QDir(QDir::tempPath()).filePath(name)) +
        QStringLiteral(".lock");
    auto lock = std::make_unique<Lock>(lockPath);
    const QDeadlineTimer deadline(kAnswerMs);
    for (;;) {
        const Outcome outcome = lock->TryLock();
        if (outcome == Outcome::Taken)
            break;
        if (outcome == Outcome::Failed)
            return Role::Alone; // no lock to be had here: run without the check
        // The holder listens once its window is up; until then the
        // connection is refused, and tried again.
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(kConnectMs))
            return Delivered(socket, arguments, activation) ? Role::HandedOver : Role::Alone;
        if (deadline.hasExpired())
            return Role::Alone;
        QThread::msleep(kRetryMs);
    }
    m_lock = std::move(lock);
    return Role::First;
}

void SingleInstance::Listen() {
    if (!m_lock || m_server)
        return;
    if (!StartServer()) {
        // Later starts take the lock and run without handing over, as when
        // this program could not be found.
        m_lock.reset();
        return;
    }
    // Qt's server closes itself (and removes its socket) when accepting a
    // connection fails, as when the process runs out of descriptors: it is
    // opened again, so that later starts always find this program.
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [this] {
        if (m_server && !m_server->isListening())
            StartServer();
    });
    watch->start(kWatchMs);
}

bool SingleInstance::StartServer() {
    delete m_server;
    // The lock is ours, so a socket file there is a killed program's (or
    // the one this program's closed server left).
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::Accept);
    return true;
}

void SingleInstance::Accept() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // A later start says what it wants at once: a connection that stays
        // silent is closed, and the oldest goes when too many are open, so
        // that a crowd of idle ones can neither use up the descriptors nor
        // keep a real start out.
        m_connections.erase(std::remove(m_connections.begin(), m_connections.end(), nullptr),
                            m_connections.end());
        if (m_connections.size() >= kMaxConnections) {
            m_connections.front()->abort();
            m_connections.pop_front();
        }
        m_connections.push_back(socket);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kIdleMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            QStringList arguments;
            QString token;
            QString startupId;
            in >> arguments >> token >> startupId;
            if (!in.commitTransaction())
                return; // not all there yet
            socket->putChar(kAccepted);
            socket->flush();
            emit ArgumentsReceived(arguments, token, startupId);
        });
    }
}

} // namespace tolkoran
