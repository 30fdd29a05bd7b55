// A loopback HTTP peer for the QtTest programs. It reads whole requests
// (head and Content-Length body) on every connection and records them; it
// answers each with scripted bytes, with what a function makes of the
// request, or the test plays the server itself through the connections
// NextRequest hands out. The service's tests, which have no Qt event loop,
// use the threaded StandInServer (standinserver.h) instead.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <functional>
#include <list>

class ScriptedServer : public QObject {
public:
    ScriptedServer() {
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                ++connections;
                m_newest = s;
                m_peers.emplace_back();
                m_peers.back().socket = s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { OnData(s); });
            }
        });
    }
    bool Listening() const { return m_server.isListening(); }
    QString HostSetting() const {
        return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort());
    }
    quint16 Port() const { return m_server.serverPort(); }

    // Bytes sent back for each complete request; empty: no answer.
    QByteArray answer;
    // When set, makes the answer to each request instead of `answer`.
    std::function<QByteArray(const QByteArray& request)> answerFor;
    // Whether the connection is closed once `answer` (or answerFor's) is sent.
    bool closeAfterAnswer = false;
    // Replies to the next requests, in order, before `answer` applies; one
    // may close its connection once sent.
    struct Reply {
        QByteArray bytes;
        bool close = false;
    };
    QList<Reply> script;
    // Every complete request, in order of arrival, and the connections.
    QList<QByteArray> requests;
    int connections = 0;

    bool WaitForRequests(int n, int ms = 5000) {
        return QTest::qWaitFor([&] { return requests.size() >= n; }, ms);
    }

    // Sends bytes nobody asked for on the newest connection, then closes it.
    void PushAndClose(const QByteArray& bytes) {
        QVERIFY(m_newest);
        m_newest->write(bytes);
        m_newest->disconnectFromHost();
    }

    // The next connection not handed out yet, once a whole request has come
    // on it (kept in *request); nullptr when either does not come in time.
    QTcpSocket* NextRequest(QByteArray* request) {
        Peer* peer = nullptr;
        if (!QTest::qWaitFor([&] { return (peer = Unclaimed()) != nullptr; }))
            return nullptr;
        peer->claimed = true;
        return NextRequestOn(peer->socket, request) ? peer->socket.data() : nullptr;
    }
    // The next whole request on a connection NextRequest handed out.
    bool NextRequestOn(QTcpSocket* socket, QByteArray* request) {
        Peer* peer = Find(socket);
        if (!peer || !QTest::qWaitFor([&] { return !peer->unread.isEmpty(); }))
            return false;
        *request = peer->unread.takeFirst();
        return true;
    }
    // Whether a connection came that NextRequest has not handed out.
    bool HasUnclaimedConnection() const {
        for (const Peer& peer : m_peers)
            if (!peer.claimed)
                return true;
        return false;
    }

private:
    struct Peer {
        QPointer<QTcpSocket> socket;
        QByteArray pending;       // bytes of a request not complete yet
        QList<QByteArray> unread; // whole requests NextRequest(On) did not take yet
        bool claimed = false;
    };

    Peer* Find(QTcpSocket* socket) {
        for (Peer& peer : m_peers)
            if (peer.socket == socket)
                return &peer;
        return nullptr;
    }
    Peer* Unclaimed() {
        for (Peer& peer : m_peers)
            if (!peer.claimed)
                return &peer;
        return nullptr;
    }

    // One whole request off the front of `buffer`, or nothing yet.
    static QByteArray TakeRequest(QByteArray& buffer) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return {};
        qsizetype length = 0;
        for (const QByteArray& line : buffer.left(headEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < headEnd + 4 + length)
            return {};
        QByteArray request = buffer.left(headEnd + 4 + length);
        buffer.remove(0, headEnd + 4 + length);
        return request;
    }

    void OnData(QTcpSocket* s) {
        Peer* peer = Find(s);
        peer->pending += s->readAll();
        for (;;) {
            const QByteArray request = TakeRequest(peer->pending);
            if (request.isEmpty())
                return;
            requests.append(request);
            peer->unread.append(request);
            if (!script.isEmpty()) {
                const Reply reply = script.takeFirst();
                s->write(reply.bytes);
                if (reply.close) {
                    s->disconnectFromHost();
                    return;
                }
            } else {
                const QByteArray bytes = answerFor ? answerFor(request) : answer;
                if (bytes.isEmpty())
                    continue;
                s->write(bytes);
                if (closeAfterAnswer) {
                    s->disconnectFromHost();
                    return;
                }
            }
        }
    }

    QTcpServer m_server;
    QPointer<QTcpSocket> m_newest;
    // In order of arrival, and each where it is while a test waits on it.
    std::list<Peer> m_peers;
};

// A loopback port nobody listens on: a connection to it is refused.
inline quint16 RefusingPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort(); // closed as the probe goes
}
