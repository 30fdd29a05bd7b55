// The program's own service: started on a free port with a secret that it
// then requires, found again by a second program of the same user through
// the runtime folder, never found only by its port, started again when
// killed; and (as root) another user's program starts its own.
#include "app/localservice.h"
#include "protocol/servicehost.h"
#include "protocol/wire.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using tolkoran::LocalService;

namespace {

// The status and body of one request to the loopback port, with the
// program's Authorization field when `authorised`.
struct Answer {
    // Stays 0 when nothing accepts the connection, which aKilledServiceIsReplaced waits for as the
    // sign that the service is gone.
    int status = 0;
    QByteArray body;
};
Answer Ask(quint16 port, const QByteArray& method, const QByteArray& path, const QByteArray& body,
           bool authorised) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(3000))
        return {};
    // Connection: close has the server hang up after its answer, and that is what ends the read
    // loop below; on a connection kept open the loop would sit out its 30 seconds.
    QByteArray request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                         QByteArray::number(port) + "\r\nConnection: close\r\n";
    // AuthorizationFor may have no value for this address; the request then goes out without the
    // field even when authorised is true.
    if (authorised)
        if (const auto value = tolkoran::AuthorizationFor("127.0.0.1", port))
            request += "Authorization: " + QByteArray::fromStdString(*value) + "\r\n";
    if (!body.isEmpty())
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\n";
    socket.write(request + "\r\n" + body);
    QByteArray answer;
    while (socket.waitForReadyRead(30000))
        answer += socket.readAll();
    answer += socket.readAll();
    // In "HTTP/1.1 403 Forbidden" the first nine characters are the version and a blank, so the
    // three from offset 9 give 403. The body begins four characters on from the start of the blank
    // line's "\r\n\r\n".
    return {answer.mid(9, 3).toInt(), answer.mid(answer.indexOf("\r\n\r\n") + 4)};
}

// Gives the translated text, or the status in digits when the page has no result box, so that one
// comparison can expect either "Hola Mundo" or "403".
QByteArray Translated(quint16 port, bool authorised) {
    const Answer answer =
        Ask(port, "POST", "/translate_t",
            QByteArray::fromStdString(tolkoran::TranslateForm("en|es", tolkoran::EncodeText("Hello world"))),
            authorised);
    const std::string page = answer.body.toStdString();
    const auto box = tolkoran::CutResultBox(page);
    return box ? QByteArray::fromStdString(tolkoran::DecodeText(*box)) : QByteArray::number(answer.status);
}

// The spy's wait counts only signals that arrive while it runs its event loop, so this relies on
// Ready coming after Ensure has returned.
bool Ensured(LocalService& service) {
    QSignalSpy ready(&service, &LocalService::Ready);
    service.Ensure();
    return ready.wait(20000);
}

} // namespace

// Qt Test runs initTestCase once and init before each case. The cases share m_runtime and this
// process's environment, so a variable that a case sets must be put back by that case or by init.
class TestLocalService : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString path = qEnvironmentVariable("TOLKORAN_TEST_SERVICE");
        // A skip here, in initTestCase, skips all the cases.
        if (path.isEmpty())
            QSKIP("TOLKORAN_TEST_SERVICE names no tolkoran-service");
        LocalService::SetServicePathForTesting(path);
        // With a host in this variable AuthorizationFor gives no value, as the first case checks,
        // so one inherited from the shell would fail the cases.
        qunsetenv("TOLKORAN_SERVICE_HOST");
        qputenv("XDG_CONFIG_HOME", "/nonexistent");
    }
    void init() {
        QVERIFY(m_runtime.isValid());
        // Drops the address file an earlier case may have left, so that each case begins with no
        // service to find.
        QFile::remove(m_runtime.filePath(QStringLiteral("tolkoran/service")));
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }

    void startsItsOwnServiceWithASecret() {
        LocalService service;
        QVERIFY(Ensured(service));
        QVERIFY(service.Started());
        const quint16 port = tolkoran::OwnServicePort();
        QVERIFY(port != 0 && port != 47080);
        QCOMPARE(Translated(port, true), QByteArray("Hola Mundo"));
        // Without the secret: refused, nothing translated.
        QCOMPARE(Translated(port, false), QByteArray("403"));
        QCOMPARE(Ask(port, "GET", "/pairs", {}, false).status, 403);
        // The secret is in no command line, and went to no other host.
        QVERIFY(!tolkoran::AuthorizationFor("127.0.0.1", quint16(port + 1)));
        // Host and port must both match: the right host with the next port gets no secret, nor
        // does another host with the right port.
        QVERIFY(!tolkoran::AuthorizationFor("localhost.example", port));
        qputenv("TOLKORAN_SERVICE_HOST", "127.0.0.1:" + QByteArray::number(port));
        QVERIFY(!tolkoran::AuthorizationFor("127.0.0.1", port));
        // Must come before the next line, which dereferences the value unchecked.
        qunsetenv("TOLKORAN_SERVICE_HOST");
        // The secret is searched for without the seven characters before it in the field's value;
        // with them, one passed bare on a command line would be missed.
        const auto secret = tolkoran::AuthorizationFor("127.0.0.1", port)->substr(7);
        QProcess ps;
        ps.start(QStringLiteral("ps"), {QStringLiteral("-eo"), QStringLiteral("args")});
        QVERIFY(ps.waitForFinished());
        QVERIFY(!ps.readAllStandardOutput().contains(QByteArray::fromStdString(secret)));
    }

    void aSecondProgramUsesTheFirstOnesService() {
        LocalService first;
        QVERIFY(Ensured(first));
        const quint16 port = tolkoran::OwnServicePort();
        LocalService second;
        QVERIFY(Ensured(second));
        // Started is true only for an object that began the service itself, so false here means
        // the second one found the first's.
        QVERIFY(!second.Started());
        QCOMPARE(tolkoran::OwnServicePort(), port);
        QCOMPARE(Translated(port, true), QByteArray("Hola Mundo"));
    }

    // An address file that names a service without the secret (open to
    // everybody, as one run by hand, or another user's) is not believed.
    void aServiceThatCannotProveTheSecretIsNotUsed() {
        QProcess open;
        open.setProgram(qEnvironmentVariable("TOLKORAN_TEST_SERVICE"));
        // Port 0 lets the system pick a free port, so the number is known only from the line the
        // service prints.
        open.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        open.start();
        QVERIFY(open.waitForReadyRead(10000));
        const QByteArray line = open.readLine().trimmed();
        // A line ending in ":40123" gives 40123; one without a number at its end gives 0, which
        // the next check catches.
        const quint16 openPort = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
        QVERIFY(openPort != 0);
        QVERIFY(QDir(m_runtime.path()).mkpath(QStringLiteral("tolkoran")));
        ::chmod(QFile::encodeName(m_runtime.filePath(QStringLiteral("tolkoran"))).constData(), 0700);
        // The file has the form of a real one, but its key is made up: the service above was
        // started without being told of any.
        const std::string text = "address=127.0.0.1:" + std::to_string(openPort) +
                                 "\nurl=http://127.0.0.1:" + std::to_string(openPort) +
                                 "/?key=" + std::string(64, 'a') + "\n";
        QFile file(m_runtime.filePath(QStringLiteral("tolkoran/service")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Folder and file are open to their owner alone, so loose permissions cannot be the reason
        // the address is refused.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(text.data(), qint64(text.size()));
        file.close();
        LocalService service;
        QVERIFY(Ensured(service));
        QVERIFY(service.Started());
        QVERIFY(tolkoran::OwnServicePort() != openPort);
        open.terminate();
        open.waitForFinished();
    }

    void aKilledServiceIsReplaced() {
        LocalService service;
        QVERIFY(Ensured(service));
        const quint16 port = tolkoran::OwnServicePort();
        const auto secret = tolkoran::AuthorizationFor("127.0.0.1", port);
        QProcess pgrep;
        // Linux keeps only 15 characters of a process name, so the 16 of "tolkoran-service" lose
        // their last "e", and -x needs the exact name. -P limits the search to this test's own
        // children, sparing other services on the machine.
        pgrep.start(QStringLiteral("pgrep"), {QStringLiteral("-P"), QString::number(::getpid()),
                                               QStringLiteral("-x"), QStringLiteral("tolkoran-servic")});
        QVERIFY(pgrep.waitForFinished());
        // Without a match the output is empty, yet split still gives one empty element, which
        // toInt reads as 0. The check for more than 0 matters: kill with 0 would signal the test's
        // whole process group.
        const QList<QByteArray> pids = pgrep.readAllStandardOutput().split('\n');
        QVERIFY(!pids.isEmpty() && pids.first().toInt() > 0);
        ::kill(pids.first().toInt(), SIGKILL);
        // The kill takes effect a little later; a Revive called while the service still answers
        // would start nothing.
        QTRY_COMPARE_WITH_TIMEOUT(Ask(port, "GET", "/pairs", {}, true).status, 0, 5000);
        // restarted alone cannot tell an answer of false from no answer yet, hence heard. The
        // callback holds both by reference, so they must outlive it.
        bool restarted = false, heard = false;
        service.Revive([&](bool ok) { restarted = ok; heard = true; });
        QTRY_VERIFY_WITH_TIMEOUT(heard, 20000);
        QVERIFY(restarted);
        QVERIFY(tolkoran::OwnServicePort() != 0);
        QVERIFY(tolkoran::AuthorizationFor("127.0.0.1", tolkoran::OwnServicePort()) != secret);
        QCOMPARE(Translated(tolkoran::OwnServicePort(), true), QByteArray("Hola Mundo"));
        // A revival while the service answers starts nothing.
        heard = false;
        // restarted is still true from the first revival, so only this callback can have made it
        // false.
        service.Revive([&](bool ok) { restarted = ok; heard = true; });
        QTRY_VERIFY_WITH_TIMEOUT(heard, 10000);
        QVERIFY(!restarted);
    }

    // Another user of the machine (nobody, through setpriv) starting the
    // program finds this user's service neither through the runtime
    // folder nor by its port: it starts its own, and the first user's
    // service refuses it.
    void anotherUsersProgramStartsItsOwn() {
        if (::geteuid() != 0)
            QSKIP("a second user (nobody) needs the tests to run as root, as in CI");
        if (qEnvironmentVariableIsSet("TOLKORAN_TEST_OTHER_USER")) {
            // The second user's side, run by the case below.
            const quint16 first = quint16(qEnvironmentVariableIntValue("TOLKORAN_TEST_OTHER_USER"));
            LocalService service;
            QVERIFY(Ensured(service));
            QVERIFY(service.Started());
            QVERIFY(tolkoran::OwnServicePort() != first);
            QCOMPARE(Translated(tolkoran::OwnServicePort(), true), QByteArray("Hola Mundo"));
            QCOMPARE(Translated(first, false), QByteArray("403"));
            return;
        }
        LocalService service;
        QVERIFY(Ensured(service));
        const quint16 port = tolkoran::OwnServicePort();
        QTemporaryDir theirs;
        // The folder was made by root for its owner alone; user 65534 could not enter it without
        // this.
        QVERIFY(::chown(QFile::encodeName(theirs.path()).constData(), 65534, 65534) == 0);
        QProcess other;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TOLKORAN_TEST_OTHER_USER"), QString::number(port));
        // Their runtime folder is their own; this user's folder, named as
        // well, is closed to them.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), theirs.path());
        // setpriv changes the user but not the environment, so HOME would otherwise still name the
        // first user's folder.
        environment.insert(QStringLiteral("HOME"), theirs.path());
        other.setProcessEnvironment(environment);
        other.setProcessChannelMode(QProcess::ForwardedChannels);
        // Without --clear-groups the process would keep root's supplementary groups. The last
        // argument names the single case to run.
        other.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                     QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                     QStringLiteral("anotherUsersProgramStartsItsOwn")});
        QVERIFY(other.waitForFinished(60000));
        // By convention these codes mean that the program could not be run or was not found, which
        // says nothing about the service.
        if (other.exitCode() == 126 || other.exitCode() == 127)
            QSKIP("nobody cannot run the test's program here (its folder is closed to other users)");
        QCOMPARE(other.exitCode(), 0);
        QCOMPARE(tolkoran::OwnServicePort(), port);
    }

private:
    // Stands in for the user's runtime folder in all cases, which keeps them away from a service
    // the user already runs there.
    QTemporaryDir m_runtime;
};

// Gives the cases a QCoreApplication, whose event loop the signals need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestLocalService)
#include "test_localservice.moc"
