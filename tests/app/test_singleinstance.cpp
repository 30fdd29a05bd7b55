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

private:
    QTemporaryDir m_dir;
    QString m_name;
    int m_case = 0;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
