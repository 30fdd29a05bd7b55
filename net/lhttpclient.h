// HTTP client component: sends one request at a time over a kept-alive
// TCP connection and reports the answer through events raised from the
// event loop, one at a time.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QTcpSocket;
class QTimer;

namespace tolkoran {
class HttpAnswerParser;
}

// The connection an event refers to. After OnDisconnect the socket is
// already closed; Disconnect() then only drops what is still queued.
class TLSocket : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void Disconnect() = 0;
};

class TLHTTPClientSocket : public TLSocket {
    Q_OBJECT
public:
    using TLSocket::TLSocket;

    // The status code of the answer an OnInput or OnDoneInput event reports,
    // and its standard reason phrase ("Bad Gateway"); 0 and empty before any.
    int ResponseStatus() const { return m_responseStatus; }
    QString ResponseReason() const;

protected:
    int m_responseStatus = 0;
};

enum THTTPMethod { hmHead, hmGet, hmPost };

class TLHTTPClientComponent : public QObject {
    Q_OBJECT
public:
    explicit TLHTTPClientComponent(QObject* parent = nullptr);
    ~TLHTTPClientComponent() override;

    // Plain stored values, used by the next SendRequest.
    QByteArray Host;
    quint16 Port = 80;
    QByteArray URI; // path with query
    THTTPMethod Method = hmPost;
    // A POST with ContentType set sends Body as it is, with that type, and
    // URI whole in the request line (a multipart form); with ContentType
    // empty the query of URI is the form-encoded body.
    QByteArray ContentType;
    QByteArray Body;
    // Sent as the Authorization field when not empty (the program's own
    // service's secret; set only for that service).
    QByteArray Authorization;
    // Time allowed from SendRequest to the complete answer, in milliseconds;
    // 0: no limit. When it runs out, OnError reports it and the connection
    // is closed.
    int TimeoutMs = 0;

    // Sends the request. An idle kept-alive connection is reused; a request
    // still in flight is abandoned first (its connection closed, no events).
    // When a reused connection closes before any byte of the answer, or
    // answers 408, the request is sent once more on a new connection (the
    // old one raises OnDisconnect); only that attempt's outcome is reported.
    // Every outcome arrives later as an event; nothing is reported here.
    // OnError's message is one plain sentence for the user, naming the
    // server as "host:port".
    void SendRequest();

signals:
    void OnInput(TLHTTPClientSocket* ASocket, const char* ABuffer, qint32 ASize);
    void OnDoneInput(TLHTTPClientSocket* ASocket);
    void OnError(const QString& msg, TLSocket* aSocket);
    void OnDisconnect(TLSocket* aSocket);

private:
    class Connection; // the open (or opening) connection
    class Socket;     // the object handed to the events
    class EventQueue; // events waiting until no handler runs
    struct Event;

    void PushEvent(Event event);
    void SchedulePump();
    void Pump();
    void PurgeEvents(Socket* socket);
    void Retire(Socket* socket);
    void DropConnection(bool withDisconnect);
    void StartConnection(const QByteArray& host, quint16 port, const QByteArray& request,
                         bool head);
    void WriteRequest(const QByteArray& request, bool head);
    void ReadAvailable();
    void FeedAnswer(const char* data, qint64 size);
    void RejectAnswer(const QString& message);
    void Resend();
    void RequestTimedOut();
    void ConnectionFailed(Socket* socket, const QString& message);
    void ConnectionClosed(Socket* socket);
    void UserDisconnect(Socket* socket);

    std::unique_ptr<Connection> m_conn;
    std::unique_ptr<EventQueue> m_events;
    QTimer* m_timer = nullptr; // the time limit of the request in flight
    Socket* m_requestSocket = nullptr; // connection of the request not yet answered
    bool m_requestOpen = false;        // no OnDoneInput/OnError for the last request yet
    bool m_emitting = false;           // an event handler is running
    bool m_pumpQueued = false;
};
