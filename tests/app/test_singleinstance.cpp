// The single-instance check within one process: each SingleInstance opens
// the lock file anew, so two of them contend as two programs would. The
// first one runs its event loop on a thread of its own, as the running
// program's loop; the later start's Claim blocks the test's thread, as it
// blocks a starting program.
#include "app/singleinstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using tolkoran::SingleInstance;

namespace {
bool Answers(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    return socket.waitForConnected(1000);
}

// A socket file as a killed program leaves it: bound, nobody listening.
void LeaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    QVERIFY(size_t(bytes.size()) < sizeof(address.sun_path));
    qstrcpy(address.sun_path, bytes.constData());
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    QVERIFY(QFile::exists(path));
}
} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_name = m_dir.filePath(QStringLiteral("session-%1").arg(++m_case));
    }

    // A first start takes the lock and opens no socket before Listen; a
    // later start meanwhile waits, and hands over once the first listens,
    // its launcher's activation token and startup id with its arguments.
    void laterStartWaitsForTheFirstToListen() {
        auto* first = new SingleInstance;
        QCOMPARE(first->Claim({}, m_name), SingleInstance::Role::First);
        QVERIFY(!Answers(m_name));

        QThread loop;
        first->moveToThread(&loop);
        connect(&loop, &QThread::finished, first, &QObject::deleteLater);
        QStringList received; // delivered to this thread, as queued events
        QStringList activation;
        connect(first, &SingleInstance::ArgumentsReceived, this,
                [&](const QStringList& arguments, const QString& token, const QString& startupId) {
                    received = arguments;
                    activation = {token, startupId};
                });
        connect(&loop, &QThread::started, first,
                [first] { QTimer::singleShot(300, first, &SingleInstance::Listen); });
        loop.start();

        SingleInstance later;
        const SingleInstance::Activation given{QStringLiteral("token-1"),
                                               QStringLiteral("launcher-7_TIME1234")};
        QCOMPARE(later.Claim({QStringLiteral("--background")}, m_name, given),
                 SingleInstance::Role::HandedOver);
        QTRY_COMPARE(received, QStringList{QStringLiteral("--background")});
        QCOMPARE(activation, (QStringList{given.token, given.startupId}));
        loop.quit();
        QVERIFY(loop.wait(5000));
    }

    // The lock of a program that is gone is free; its socket file is replaced.
    void goneProgramIsTakenOver() {
        {
            SingleInstance gone;
            QCOMPARE(gone.Claim({}, m_name), SingleInstance::Role::First);
        }
        LeaveStaleSocket(m_name);
        SingleInstance next;
        QCOMPARE(next.Claim({}, m_name), SingleInstance::Role::First);
        next.Listen();
        QVERIFY(Answers(m_name));
    }

    // A holder that never listens, and a lock that cannot be had: the start
    // runs on its own instead of hanging.
    void startRunsAloneWithoutAFirstToReach() {
        SingleInstance silent;
        QCOMPARE(silent.Claim({}, m_name), SingleInstance::Role::First);
        SingleInstance later;
        QCOMPARE(later.Claim({}, m_name), SingleInstance::Role::Alone);

        SingleInstance nowhere;
        QCOMPARE(nowhere.Claim({}, m_dir.filePath(QStringLiteral("missing/session"))),
                 SingleInstance::Role::Alone);
    }

    // One display, however it is spelt, gives one name; other displays
    // other names.
    void nameFromTheDisplaysIdentity_data() {
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("x11");
        QTest::addColumn<QString>("sameAsWayland"); // "" for X11 rows
        QTest::addColumn<QString>("sameAsX11");
        QTest::newRow("socket by name and by path") << "wayland-0" << "" << "{runtime}/wayland-0" << "";
        QTest::newRow("path with a dot and a double slash")
            << "{runtime}/./wayland-0" << "" << "{runtime}//wayland-0" << "";
        QTest::newRow("path through a link") << "{link}/wayland-0" << "" << "wayland-0" << "";
        QTest::newRow("X11 screen and host spellings") << "" << ":1" << "" << "unix:1.0";
    }
    void nameFromTheDisplaysIdentity() {
        QFETCH(QString, wayland);
        QFETCH(QString, x11);
        QFETCH(QString, sameAsWayland);
        QFETCH(QString, sameAsX11);
        const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        const QString link = m_dir.filePath(QStringLiteral("link"));
        QFile::link(runtime, link);
        QFile socket(runtime + QStringLiteral("/wayland-0"));
        QVERIFY(socket.open(QIODevice::WriteOnly)); // stands for the compositor's socket
        const auto spelt = [&](QString text) {
            return text.replace(QStringLiteral("{runtime}"), runtime)
                .replace(QStringLiteral("{link}"), link);
        };
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        const auto nameFor = [&](const QString& waylandDisplay, const QString& x11Display) {
            qputenv("WAYLAND_DISPLAY", spelt(waylandDisplay).toUtf8());
            qputenv("DISPLAY", x11Display.toUtf8());
            return SingleInstance::DefaultName();
        };
        const QString one = nameFor(wayland, x11);
        const QString other = nameFor(sameAsWayland, sameAsX11);
        QCOMPARE(other, one);
        QVERIFY(one.startsWith(runtime + QStringLiteral("/tolkoran-")));
        QVERIFY(nameFor(QStringLiteral("wayland-1"), QString()) != one);
        QVERIFY(nameFor(QString(), QStringLiteral(":2")) != one);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
    }

    // A crowd of idle connections (more than a process has descriptors
    // for) neither closes the running program's server nor keeps a later
    // start out; idle ones are closed after a while.
    void crowdOfIdleConnections() {
        // The descriptors this process may open: the crowd's and a few
        // hundred more, as the running program has about a thousand.
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &limit), 0);
        const rlimit before = limit;
        constexpr int kCrowd = 1100;
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, OpenDescriptors() + kCrowd + 200);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &limit), 0);

        auto* first = new SingleInstance;
        QCOMPARE(first->Claim({}, m_name), SingleInstance::Role::First);
        QThread loop;
        first->moveToThread(&loop);
        connect(&loop, &QThread::finished, first, &QObject::deleteLater);
        QStringList received;
        connect(first, &SingleInstance::ArgumentsReceived, this,
                [&](const QStringList& arguments) { received = arguments; });
        connect(&loop, &QThread::started, first, &SingleInstance::Listen);
        loop.start();
        QTRY_VERIFY(Answers(m_name));

        std::vector<std::unique_ptr<QLocalSocket>> crowd;
        for (int i = 0; i < kCrowd; ++i) {
            crowd.push_back(std::make_unique<QLocalSocket>());
            crowd.back()->connectToServer(m_name);
            QVERIFY2(crowd.back()->waitForConnected(1000), qPrintable(QString::number(i)));
        }
        SingleInstance later;
        QCOMPARE(later.Claim({QStringLiteral("show")}, m_name), SingleInstance::Role::HandedOver);
        QTRY_COMPARE(received, QStringList{QStringLiteral("show")});
        // The idle ones still open are closed within seconds.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(crowd.begin(), crowd.end(),
                        [](const auto& s) {
                            s->waitForReadyRead(0);
                            return s->state() == QLocalSocket::UnconnectedState;
                        }),
            6000);
        crowd.clear();
        loop.quit();
        QVERIFY(loop.wait(5000));
        setrlimit(RLIMIT_NOFILE, &before);
    }

private:
    static rlim_t OpenDescriptors() {
        return rlim_t(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
    }

    QTemporaryDir m_dir;
    QString m_name;
    int m_case = 0;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
