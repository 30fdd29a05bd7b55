// The HTTP client component against scripted servers on loopback sockets.
#include "answercases.h"
#include "net/lhttpclient.h"
#include "scriptedserver.h"

#include <QEventLoop>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// The two-byte body ends by its length and nothing asks for a close, so the connection can stay
// open for a further request. A client that takes it whole logs input(2) done.
const QByteArray okAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

// Logs the events of one client; `hook` runs inside each handler.
class Recorder {
public:
    // Raw entries in order of arrival, one input(n) for each OnInput call.
    // secondRequestAbandonsFirst also puts a "send" mark of its own in here.
    QStringList log;
    // Never cleared between requests, so a test with two answers finds both bodies joined, such as
    // "okabc".
    QByteArray body;
    QString lastError;
    QList<TLSocket*> sockets; // socket of each event, in order
    // Handlers running at the moment. It passes 1 only when an event is raised while an earlier
    // handler has not returned.
    int depth = 0;
    int maxDepth = 0;
    std::function<void(const QString& kind, TLSocket* socket)> hook;

    // The lambdas have no receiver object, so Qt calls them directly: handle() and the hook run
    // inside the client's own emit, before the client carries on.
    explicit Recorder(TLHTTPClientComponent& client) {
        QObject::connect(&client, &TLHTTPClientComponent::OnInput,
                         [this](TLHTTPClientSocket* socket, const char* data, qint32 size) {
                             // The bytes are stored before handle() runs, so a hook that reads
                             // body.size() already sees the current piece counted.
                             body.append(data, size);
                             handle(QStringLiteral("input(%1)").arg(size), QStringLiteral("input"),
                                    socket);
                         });
        QObject::connect(&client, &TLHTTPClientComponent::OnDoneInput,
                         [this](TLHTTPClientSocket* socket) {
                             handle(QStringLiteral("done"), QStringLiteral("done"), socket);
                         });
        QObject::connect(&client, &TLHTTPClientComponent::OnError,
                         [this](const QString& message, TLSocket* socket) {
                             // Set before handle(), so that a hook can read the message of the
                             // error it is called for.
                             lastError = message;
                             handle(QStringLiteral("error"), QStringLiteral("error"), socket);
                         });
        QObject::connect(&client, &TLHTTPClientComponent::OnDisconnect, [this](TLSocket* socket) {
            handle(QStringLiteral("disconnect"), QStringLiteral("disconnect"), socket);
        });
    }

    QString events() const { return coalesce(log); }
    bool has(const QString& entry) const { return log.contains(entry); }
    // Runs the event loop until the log holds `count` entries equal to `entry`, or QtTest's
    // timeout passes. Old entries count too: a wait for the second answer has to ask for two
    // "done", or it returns at once on the first.
    bool waitFor(const QString& entry, int count = 1) const {
        return QTest::qWaitFor([&] { return log.count(entry) >= count; });
    }

private:
    // The entry is logged before the hook runs, so a hook finds its own event in the log. Hooks
    // rely on this: a count of one "done" means that this is the first. The depth is raised before
    // the hook and lowered after it, so an event nested in the hook would record 2 in maxDepth.
    void handle(const QString& entry, const QString& kind, TLSocket* socket) {
        maxDepth = qMax(maxDepth, ++depth);
        log << entry;
        sockets << socket;
        if (hook)
            hook(kind, socket);
        --depth;
    }
};

// A client aimed at a loopback server, its events recorded. The test plays
// the server through the sockets nextRequest gives.
struct Rig {
    ScriptedServer server;
    TLHTTPClientComponent client;
    // Members are built in the order they are declared, so the client has to stand above the
    // recorder that connects to its signals.
    Recorder rec{client};
    QByteArray request; // the last request nextRequest read

    // Aims the client at the port the server took. Tests change Host, Port or URI afterwards and
    // before SendRequest.
    explicit Rig(const QByteArray& uri = "/t?q=1") {
        client.Host = "127.0.0.1";
        client.Port = server.Port();
        client.URI = uri;
        client.Method = hmPost;
    }
    // A constructor cannot fail a test, so tests that need the server check this first.
    bool listening() const { return server.Listening(); }

    // The server side of the next connection, once it has sent a whole
    // request (kept in `request`); nullptr when either does not come.
    QTcpSocket* nextRequest() { return server.NextRequest(&request); }
    // The next request on a connection that is already open.
    bool nextRequestOn(QTcpSocket* peer) { return server.NextRequestOn(peer, &request); }
};

} // namespace

// QtTest runs the private slots, and a slot with a matching _data slot once for each of its rows.
// Each test builds its own Rig, so no connection or log passes from one to the next.
class TestHttpClient : public QObject {
    Q_OBJECT

private slots:
    void requestBytes_data();
    void requestBytes();
    void answers_data();
    void answers();
    void serverClosesBeforeAnswering();
    void connectFailures_data();
    void connectFailures();
    void invalidRequestReportedLater();
    void newConnectionAfterServerClose();
    void keepAliveReuse_data();
    void keepAliveReuse();
    void disconnectFromHandler();
    void secondRequestAbandonsFirst_data();
    void secondRequestAbandonsFirst();
    void noEventWhileHandlerRuns();
    void resendAfterIdleClose_data();
    void resendAfterIdleClose();
};

// A POST sends the query as its body and keeps only the path in the request line. The length
// counts the bytes as they stand, escapes included: "langpair=en|pt" is 14, "&text=" 6,
// "Hello%20world" 13 and "%0D%0A" 6, which makes 39.
void TestHttpClient::requestBytes_data() {
    QTest::addColumn<QByteArray>("uri");
    QTest::addColumn<QByteArray>("expected"); // %1 stands for the port

    QTest::newRow("one line")
        << QByteArray("/translate_t?langpair=en|pt&text=Hello%20world%0D%0A")
        << QByteArray("POST /translate_t HTTP/1.1\r\nHost: 127.0.0.1:%1\r\nContent-Length: 39\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\n\r\n"
                      "langpair=en|pt&text=Hello%20world%0D%0A");
    QTest::newRow("two lines")
        << QByteArray("/translate_t?langpair=en|es&text=a%0D%0Ab%0D%0A")
        << QByteArray("POST /translate_t HTTP/1.1\r\nHost: 127.0.0.1:%1\r\nContent-Length: 34\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\n\r\n"
                      "langpair=en|es&text=a%0D%0Ab%0D%0A");
    // The %26 must reach the server undecoded. As a plain & it would end the text field after
    // "fish".
    QTest::newRow("ampersand in text")
        << QByteArray("/translate_t?langpair=fr|es&text=fish%26chips")
        << QByteArray("POST /translate_t HTTP/1.1\r\nHost: 127.0.0.1:%1\r\nContent-Length: 32\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\n\r\n"
                      "langpair=fr|es&text=fish%26chips");
}

void TestHttpClient::requestBytes() {
    QFETCH(QByteArray, uri);
    QFETCH(QByteArray, expected);

    Rig rig(uri);
    QVERIFY(rig.listening());
    // The port is known only once the server exists, so the rows hold a placeholder. Every "%1" is
    // replaced, so a row must not contain an escape such as %1F.
    expected.replace("%1", QByteArray::number(rig.server.Port()));
    rig.client.SendRequest();

    QTcpSocket* peer = rig.nextRequest();
    QVERIFY(peer);
    // The whole request is compared, so the order of the header lines and the absence of further
    // ones are checked too.
    QCOMPARE(rig.request, expected);

    peer->write(okAnswer);
    QVERIFY(rig.rec.waitFor("done"));
    QCOMPARE(rig.rec.events(), QStringLiteral("input(2) done"));
}

// The same table feeds the parser test, so both layers are held to the same events. A new case
// there needs no change here.
void TestHttpClient::answers_data() {
    addAnswerRows();
}

void TestHttpClient::answers() {
    QFETCH(AnswerCase, answer);

    Rig rig;
    QVERIFY(rig.listening());
    rig.client.SendRequest();

    QTcpSocket* peer = rig.nextRequest();
    QVERIFY(peer);
    peer->write(answer.bytes);
    if (answer.serverCloses)
        peer->disconnectFromHost();
    // Either outcome ends the wait. The comparison below then tells whether it was the right one,
    // with a better message than a timeout.
    QVERIFY(QTest::qWaitFor([&] { return rig.rec.has("done") || rig.rec.has("error"); }));
    // A kept-alive connection ends when the server closes it; the client
    // closes a rejected one itself.
    peer->disconnectFromHost();
    QVERIFY(rig.rec.waitFor("disconnect"));
    // The disconnect is expected for rejected answers as well: "bad chunk size" must log input(5)
    // error disconnect.
    QCOMPARE(rig.rec.events(), answer.events + " disconnect");
    QCOMPARE(rig.rec.body, answer.body);
}

// This connection is new, so the close is reported at once. On a reused connection the client
// tries once more instead, as resendAfterIdleClose shows.
void TestHttpClient::serverClosesBeforeAnswering() {
    Rig rig;
    QVERIFY(rig.listening());
    rig.client.SendRequest();

    QTcpSocket* peer = rig.nextRequest();
    QVERIFY(peer);
    peer->disconnectFromHost();
    QVERIFY(rig.rec.waitFor("disconnect"));
    QCOMPARE(rig.rec.events(), QStringLiteral("error disconnect"));
    QVERIFY(!rig.rec.lastError.isEmpty());
}

void TestHttpClient::connectFailures_data() {
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("refused"); // aim at a port nobody listens on
    QTest::newRow("connection refused") << QByteArray("127.0.0.1") << true;
    // The top-level domain .invalid is reserved and never resolves, so the row needs no real host
    // and its port does not matter.
    QTest::newRow("host not found") << QByteArray("no-such-host.invalid") << false;
}

void TestHttpClient::connectFailures() {
    QFETCH(QByteArray, host);
    QFETCH(bool, refused);

    quint16 port = 80;
    if (refused) {
        // Zero means that no such port was found, and the test cannot go on.
        port = RefusingPort();
        QVERIFY(port);
    }
    Rig rig;
    QVERIFY(rig.listening());
    // Kept because the client's port is overwritten below, and the later request has to reach the
    // real server again.
    const quint16 working = rig.client.Port;
    rig.client.Host = host;
    rig.client.Port = port;
    rig.client.SendRequest();
    QVERIFY(rig.rec.waitFor("error"));
    QVERIFY2(rig.rec.lastError.contains(QString::fromLatin1(host)), qPrintable(rig.rec.lastError));

    // A later request that succeeds shows that the failed attempt raised
    // nothing after its error (no disconnect in between).
    rig.client.Host = "127.0.0.1";
    rig.client.Port = working;
    rig.client.SendRequest();
    QTcpSocket* peer = rig.nextRequest();
    QVERIFY(peer);
    peer->write(okAnswer);
    QVERIFY(rig.rec.waitFor("done"));
    // Had the failed attempt raised a disconnect, it would stand between error and input(2).
    QCOMPARE(rig.rec.events(), QStringLiteral("error input(2) done"));
}

void TestHttpClient::invalidRequestReportedLater() {
    Rig rig;
    // A QVERIFY that fails in here leaves only the lambda, but the test is still marked as failed.
    rig.rec.hook = [](const QString&, TLSocket* socket) {
        QVERIFY(socket);
        socket->Disconnect(); // harmless on a socket that never connected
    };
    // No request can be built without a host, so this test needs no server and does not check
    // listening().
    rig.client.Host = QByteArray();
    rig.client.SendRequest();
    QVERIFY(rig.rec.log.isEmpty()); // nothing is raised inside SendRequest
    // The error comes once the event loop runs. A caller can therefore finish its own work after
    // SendRequest before a handler is called.
    QVERIFY(rig.rec.waitFor("error"));
    QCOMPARE(rig.rec.events(), QStringLiteral("error"));
    QVERIFY(!rig.rec.lastError.isEmpty());
}

void TestHttpClient::newConnectionAfterServerClose() {
    Rig rig;
    QVERIFY(rig.listening());
    // The hook closes a socket from inside its own disconnect event. The exact log below shows
    // that this raises no second disconnect.
    rig.rec.hook = [](const QString& kind, TLSocket* socket) {
        if (kind == QLatin1String("disconnect"))
            socket->Disconnect(); // harmless once closed
    };
    rig.client.SendRequest();

    QTcpSocket* first = rig.nextRequest();
    QVERIFY(first);
    first->write(okAnswer);
    // Qt sends the bytes still waiting before it closes the socket, so the client gets the
    // complete answer and then the close.
    first->disconnectFromHost();
    QVERIFY(rig.rec.waitFor("disconnect"));
    QCOMPARE(rig.rec.events(), QStringLiteral("input(2) done disconnect"));

    rig.client.URI = "/second?x=2";
    rig.client.SendRequest();
    QTcpSocket* second = rig.nextRequest();
    QVERIFY(second);
    QVERIFY(rig.request.startsWith("POST /second HTTP/1.1\r\n"));
    second->write("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc");
    // The first "done" is still in the log, hence the count of 2.
    QVERIFY(rig.rec.waitFor("done", 2));
    QCOMPARE(rig.rec.events(), QStringLiteral("input(2) done disconnect input(3) done"));
    QCOMPARE(rig.rec.body, QByteArray("okabc"));
}

void TestHttpClient::keepAliveReuse_data() {
    QTest::addColumn<bool>("fromHandler"); // second request sent inside OnDoneInput
    QTest::newRow("after the answer") << false;
    QTest::newRow("from the done handler") << true;
}

void TestHttpClient::keepAliveReuse() {
    QFETCH(bool, fromHandler);

    Rig rig;
    QVERIFY(rig.listening());
    auto sendSecond = [&rig] {
        rig.client.URI = "/second?x=2";
        rig.client.SendRequest();
    };
    if (fromHandler) {
        rig.rec.hook = [&](const QString& kind, TLSocket*) {
            // Only the first "done" sends. Without the count the second answer would trigger a
            // third request.
            if (kind == QLatin1String("done") && rig.rec.log.count(QStringLiteral("done")) == 1)
                sendSecond();
        };
    }
    rig.client.SendRequest();

    QTcpSocket* peer = rig.nextRequest();
    QVERIFY(peer);
    peer->write(okAnswer);
    QVERIFY(rig.rec.waitFor("done"));
    if (!fromHandler)
        sendSecond();

    // Reading from the old peer is the point: a request sent over a new connection would never
    // show up here.
    QVERIFY(rig.nextRequestOn(peer));
    QVERIFY(rig.request.startsWith("POST /second HTTP/1.1\r\n"));
    QVERIFY(!rig.server.HasUnclaimedConnection());
    peer->write("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc");
    QVERIFY(rig.rec.waitFor("done", 2));
    QCOMPARE(rig.rec.events(), QStringLiteral("input(2) done input(3) done"));
    // Both ends of the log carry the same socket object, so the client kept its connection and did
    // not replace it.
    QCOMPARE(rig.rec.sockets.first(), rig.rec.sockets.last());
}

void TestHttpClient::disconnectFromHandler() {
    // Closing the connection from a handler raises nothing more for it; the
    // next request goes over a new connection.
    Rig rig;
    QVERIFY(rig.listening());
    rig.rec.hook = [](const QString& kind, TLSocket* socket) {
        if (kind == QLatin1String("done"))
            socket->Disconnect();
    };
    rig.client.SendRequest();

    QTcpSocket* first = rig.nextRequest();
    QVERIFY(first);
    first->write(okAnswer);
    QVERIFY(rig.rec.waitFor("done"));
    // The server's side reaches this state only when the client's close has arrived, which shows
    // that Disconnect really closed the connection.
    QVERIFY(QTest::qWaitFor([&] { return first->state() == QAbstractSocket::UnconnectedState; }));

    // With the hook still set, the second connection would be closed by the client too, and the
    // disconnect awaited below would not come.
    rig.rec.hook = nullptr;
    rig.client.SendRequest();
    QTcpSocket* second = rig.nextRequest();
    QVERIFY(second);
    second->write(okAnswer);
    QVERIFY(rig.rec.waitFor("done", 2));
    second->disconnectFromHost();
    QVERIFY(rig.rec.waitFor("disconnect"));
    QCOMPARE(rig.rec.events(), QStringLiteral("input(2) done input(2) done disconnect"));
}

void TestHttpClient::secondRequestAbandonsFirst_data() {
    QTest::addColumn<bool>("fromHandler"); // second request sent inside the first OnInput
    QTest::newRow("while the answer arrives") << false;
    QTest::newRow("from the input handler") << true;
}

void TestHttpClient::secondRequestAbandonsFirst() {
    QFETCH(bool, fromHandler);

    Rig rig;
    QVERIFY(rig.listening());
    Recorder& rec = rig.rec;
    // Body size at the moment of the second request. A negative value also means that it has not
    // been sent yet, which keeps the hook from sending again when the second answer brings its own
    // input.
    qsizetype bodyBefore = -1;
    auto sendSecond = [&] {
        // The mark goes in before SendRequest, so that whatever the call itself raises already
        // counts as coming after it.
        rec.log << QStringLiteral("send");
        bodyBefore = rec.body.size();
        rig.client.URI = "/second?x=2";
        rig.client.SendRequest();
    };
    if (fromHandler) {
        rec.hook = [&](const QString& kind, TLSocket*) {
            if (kind == QLatin1String("input") && bodyBefore < 0)
                sendSecond();
        };
    }
    rig.client.SendRequest();

    QTcpSocket* first = rig.nextRequest();
    QVERIFY(first);
    if (fromHandler) {
        // The whole first answer arrives; what is left of it after the
        // first OnInput must be dropped.
        first->write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabcdefghij");
    } else {
        first->write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
        QVERIFY(rec.waitFor("input(3)"));
        sendSecond();
        // These seven bytes go to a connection the client has given up. If they were still read,
        // they would show up behind the "send" mark.
        first->write("defghij"); // the rest of the first answer
    }

    QTcpSocket* second = rig.nextRequest();
    QVERIFY(second);
    QVERIFY(rig.request.startsWith("POST /second HTTP/1.1\r\n"));
    QVERIFY(QTest::qWaitFor([&] { return first->state() == QAbstractSocket::UnconnectedState; }));
    second->write("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nsecond");
    QVERIFY(rec.waitFor("done"));
    second->disconnectFromHost();
    QVERIFY(rec.waitFor("disconnect"));

    const qsizetype sent = rec.log.indexOf(QStringLiteral("send"));
    // At least one input has to come first. Otherwise the first answer had not begun and nothing
    // was abandoned.
    QVERIFY(sent > 0);
    for (const QString& entry : rec.log.mid(0, sent))
        QVERIFY2(entry.startsWith(QLatin1String("input(")), qPrintable(rec.log.join(' ')));
    // The one disconnect belongs to the second connection. Dropping the first raises neither an
    // error nor a disconnect.
    QCOMPARE(coalesce(rec.log.mid(sent + 1)), QStringLiteral("input(6) done disconnect"));
    // In the row without the handler "abc" came first, so bodyBefore is 3 and the rest of
    // "abcsecond" has to be "second".
    QCOMPARE(rec.body.mid(bodyBefore), QByteArray("second"));
}

void TestHttpClient::noEventWhileHandlerRuns() {
    // A handler that spins a nested event loop (as a modal message box does)
    // gets no further event until it returns, and its socket stays valid.
    Rig rig;
    QVERIFY(rig.listening());
    Recorder& rec = rig.rec;
    // Filled in after nextRequest. The hook captures it by reference and uses it only on input,
    // which cannot come before the peer has written.
    QTcpSocket* peer = nullptr;
    bool socketSurvived = false;
    rec.hook = [&](const QString& kind, TLSocket* socket) {
        // Acts on the first input only. The log already holds that entry, so its size is 1 here.
        if (kind != QLatin1String("input") || rec.log.size() != 1)
            return;
        // Becomes null if the socket object is destroyed while the nested loop runs.
        QPointer<TLSocket> guard(socket);
        // The rest of the answer and the close are sent while the handler is still running, so
        // both lie waiting during the nested loop.
        peer->write("cdef");
        peer->disconnectFromHost();
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        socketSurvived = !guard.isNull();
    };
    rig.client.SendRequest();

    peer = rig.nextRequest();
    QVERIFY(peer);
    peer->write("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nab");
    QVERIFY(rec.waitFor("disconnect"));
    // An event let through by the nested loop would have made this 2.
    QCOMPARE(rec.maxDepth, 1);
    QVERIFY(socketSurvived);
    QCOMPARE(rec.log.first(), QStringLiteral("input(2)"));
    QCOMPARE(rec.events(), QStringLiteral("input(6) done disconnect"));
    QCOMPARE(rec.body, QByteArray("abcdef"));
}

void TestHttpClient::resendAfterIdleClose_data() {
    // What the server does with the second request on the kept-alive
    // connection, and with it on a new connection if one comes ("" closes
    // without a byte); then the events of the second request.
    QTest::addColumn<QByteArray>("reused");
    QTest::addColumn<QByteArray>("fresh");
    QTest::addColumn<QString>("events");
    // The body "408" serves as a marker: the last check of the test looks for it to see whether a
    // discarded answer reached the handlers.
    const QByteArray timeout =
        "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 3\r\n\r\n408";
    const QByteArray timeoutKeptOpen = "HTTP/1.1 408 Request Timeout\r\nContent-Length: 3\r\n\r\n408";
    // The first disconnect is the old connection's. The 408 and its three-byte body are not
    // reported, so input(2) comes from the new connection.
    QTest::newRow("408, then an answer") << timeout << okAnswer << "disconnect input(2) done";
    QTest::newRow("408 without close, then an answer")
        << timeoutKeptOpen << okAnswer << "disconnect input(2) done";
    QTest::newRow("closed unanswered, then an answer")
        << QByteArray() << okAnswer << "disconnect input(2) done";
    // Never twice: the new connection's failure is reported.
    QTest::newRow("408, then 408 again")
        << timeout << timeout << "disconnect input(3) done disconnect";
    QTest::newRow("closed unanswered twice")
        << QByteArray() << QByteArray() << "disconnect error disconnect";
    // An answer that is not a 408 is the server's answer: no second try.
    QTest::newRow("answer begun, then closed")
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 9\r\n\r\nab") << QByteArray()
        << "input(2) error disconnect";
    // The connection stays open after this answer, so no disconnect follows.
    QTest::newRow("503 answer")
        << QByteArray("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 1\r\n\r\nx")
        << QByteArray() << "input(1) done";
}

void TestHttpClient::resendAfterIdleClose() {
    QFETCH(QByteArray, reused);
    QFETCH(QByteArray, fresh);
    QFETCH(QString, events);
    // Read off the expected events: a row with a second attempt starts with the old connection's
    // disconnect, the others with input.
    const bool resent = events.startsWith(QLatin1String("disconnect"));

    Rig rig;
    QVERIFY(rig.listening());
    rig.client.SendRequest();
    QTcpSocket* peer = rig.nextRequest();
    QVERIFY(peer);
    peer->write(okAnswer);
    QVERIFY(rig.rec.waitFor("done"));
    // Everything up to here belongs to the first request and is cut off in the comparisons.
    const int before = rig.rec.log.size();

    rig.client.URI = "/second?x=2";
    rig.client.SendRequest();
    QVERIFY(rig.nextRequestOn(peer));
    // nextRequest overwrites rig.request, so the bytes are copied for the comparison with the
    // repeated request.
    const QByteArray second = rig.request;
    QVERIFY(second.startsWith("POST /second HTTP/1.1\r\n"));
    // Closes after an empty reply or one that announces the close, and otherwise leaves the
    // connection open.
    auto play = [](QTcpSocket* socket, const QByteArray& reply) {
        socket->write(reply);
        if (reply.isEmpty() || reply.contains("Connection: close"))
            socket->disconnectFromHost();
    };
    play(peer, reused);
    if (resent) {
        QTcpSocket* again = rig.nextRequest();
        QVERIFY(again);
        QCOMPARE(rig.request, second);
        play(again, fresh);
    }
    QVERIFY(QTest::qWaitFor([&] { return coalesce(rig.rec.log.mid(before)) == events; }));
    QTest::qWait(200); // time for a wrong further attempt or event
    // Compared again after the pause, because the wait above stops at the first match and would
    // miss an event that follows it.
    QCOMPARE(coalesce(rig.rec.log.mid(before)), events);
    QVERIFY(!rig.server.HasUnclaimedConnection());
    // The marker may be in the body only when the new connection was answered with a 408 as well.
    QVERIFY(!rig.rec.body.contains("408") || fresh.contains("408"));
}

// Sockets and timers need an event loop, which this main provides through a QCoreApplication,
// without any GUI.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_httpclient.moc"
