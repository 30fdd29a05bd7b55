// A loopback HTTP peer for window tests: records every request it receives
// and answers each with scripted bytes (or not at all).
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

class ScriptedServer : public QObject {
    Q_OBJECT
public:
    ScriptedServer() {
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                ++connections;
                m_newest = s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { OnData(s); });
            }
        });
    }
    QString HostSetting() const {
        return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort());
    }
    quint16 Port() const { return m_server.serverPort(); }

    // Bytes sent back for each complete request; empty: no answer.
    QByteArray answer;
    // Replies to the next requests, in order, before `answer` applies; one
    // may close its connection once sent.
    struct Reply {
        QByteArray bytes;
        bool close = false;
    };
    QList<Reply> script;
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

private:
    void OnData(QTcpSocket* s) {
        QByteArray& buf = m_pending[s];
        buf += s->readAll();
        for (;;) {
            const int headEnd = buf.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            int length = 0;
            for (const QByteArray& line : buf.left(headEnd).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toInt();
            if (buf.size() < headEnd + 4 + length)
                return;
            requests.append(buf.left(headEnd + 4 + length));
            buf.remove(0, headEnd + 4 + length);
            if (!script.isEmpty()) {
                const Reply reply = script.takeFirst();
                s->write(reply.bytes);
                if (reply.close) {
                    s->disconnectFromHost();
                    return;
                }
            } else if (!answer.isEmpty())
                s->write(answer);
        }
    }

    QTcpServer m_server;
    QPointer<QTcpSocket> m_newest;
    QHash<QTcpSocket*, QByteArray> m_pending;
};
