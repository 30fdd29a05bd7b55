#include "net/lhttpclient.h"

#include "net/answerparser.h"
#include "net/httprequest.h"

#include <QMetaObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <deque>
#include <utility>

struct TLHTTPClientComponent::Event {
    enum Kind { Input, Done, Error, Disconnect };
    Kind kind;
    Socket* socket;
    QByteArray data;
    QString message;
    int status = 0; // of the answer an Input or Done event belongs to
};

QString TLHTTPClientSocket::ResponseReason() const {
    return QString::fromStdString(tolkoran::StatusPhrase(static_cast<unsigned>(m_responseStatus)));
}

class TLHTTPClientComponent::EventQueue {
public:
    std::deque<Event> events;
};

// One per connection attempt. Lives on after the connection is closed until
// every event that names it has been raised, then goes with deleteLater().
class TLHTTPClientComponent::Socket final : public TLHTTPClientSocket {
public:
    explicit Socket(TLHTTPClientComponent* owner) : TLHTTPClientSocket(owner), m_owner(owner) {}

    void Disconnect() override {
        if (m_owner)
            m_owner->UserDisconnect(this);
    }
    void SetResponseStatus(int status) { m_responseStatus = status; }

    QTcpSocket* tcp = nullptr; // child of this object; null when nothing was opened
    int queued = 0;            // events naming this socket not raised yet
    bool retired = false;      // closed and no longer used by the component

private:
    QPointer<TLHTTPClientComponent> m_owner;
};

class TLHTTPClientComponent::Connection {
public:
    Connection(TLHTTPClientComponent* owner, Socket* socket)
        : socket(socket), tcp(socket->tcp),
          parser([this, owner](const char* data, std::size_t size) { OnBody(owner, data, size); },
                 [this, owner] { OnDone(owner); }) {}

    Socket* socket;
    QTcpSocket* tcp;
    QByteArray host;
    quint16 port = 0;
    tolkoran::HttpAnswerParser parser;
    QByteArray waitingRequest; // written once connected
    bool waitingHead = false;
    bool connected = false;
    bool awaitingAnswer = false; // request written, its answer not complete
    bool unsolicited = false;    // bytes arrived that no request asked for
    // Sending once more on a new connection: a server may close a kept-alive
    // connection it deems idle (at most with a 408 page) just as a request
    // goes out, without reading it. The request, when it went out on a
    // connection that had carried one before, is kept to be sent again.
    int requestsWritten = 0;
    QByteArray sentRequest;
    bool sentHead = false;
    bool reused = false;        // the request in flight is not the first here
    bool answerStarted = false; // a byte arrived for the request in flight
    bool serverTimeout = false; // its answer is a 408

    // The answer so far means the server dropped the request unread.
    bool MayResend() const { return awaitingAnswer && reused && (serverTimeout || !answerStarted); }

    QString Server() const { return QStringLiteral("%1:%2").arg(QString::fromUtf8(host)).arg(port); }

    // The sentence for a socket error, in the user's words.
    QString Failure(QAbstractSocket::SocketError error, const QString& detail) const {
        switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return TLHTTPClientComponent::tr("The connection to %1 was refused.").arg(Server());
        case QAbstractSocket::HostNotFoundError:
            return TLHTTPClientComponent::tr("The name \"%1\" was not found.").arg(QString::fromUtf8(host));
        case QAbstractSocket::RemoteHostClosedError:
            return ClosedEarly();
        default:
            return TLHTTPClientComponent::tr("The connection to %1 failed: %2.").arg(Server(), detail);
        }
    }
    QString ClosedEarly() const {
        return TLHTTPClientComponent::tr("The connection to %1 closed before the answer was complete.")
            .arg(Server());
    }
    QString Unreadable(const std::string& why) const {
        return TLHTTPClientComponent::tr("The answer from %1 cannot be read: %2.")
            .arg(Server(), QString::fromStdString(why));
    }

private:
    // A 408 on a reused connection is held back: the request goes out again.
    bool HoldBack() {
        if (reused && parser.Status() == 408)
            serverTimeout = true;
        return serverTimeout;
    }

    void OnBody(TLHTTPClientComponent* owner, const char* data, std::size_t size) {
        if (!awaitingAnswer) {
            unsolicited = true;
            return;
        }
        if (HoldBack())
            return;
        owner->PushEvent({Event::Input, socket, QByteArray(data, static_cast<qsizetype>(size)), {},
                          static_cast<int>(parser.Status())});
    }

    void OnDone(TLHTTPClientComponent* owner) {
        if (!awaitingAnswer) {
            unsolicited = true;
            return;
        }
        if (HoldBack())
            return;
        awaitingAnswer = false;
        owner->PushEvent({Event::Done, socket, {}, {}, static_cast<int>(parser.Status())});
    }
};

TLHTTPClientComponent::TLHTTPClientComponent(QObject* parent)
    : QObject(parent), m_events(std::make_unique<EventQueue>()), m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TLHTTPClientComponent::RequestTimedOut);
}

TLHTTPClientComponent::~TLHTTPClientComponent() {
    if (m_conn) {
        QObject::disconnect(m_conn->tcp, nullptr, this, nullptr);
        m_conn->tcp->abort();
        m_conn.reset();
    }
    // The Socket objects are children and go with this object.
}

void TLHTTPClientComponent::SendRequest() {
    if (m_requestOpen) {
        // Abandon the request in flight: close its connection and forget
        // its events so that nothing of its answer reaches the new request.
        Socket* old = m_requestSocket;
        m_requestOpen = false;
        m_requestSocket = nullptr;
        if (old) {
            PurgeEvents(old);
            if (m_conn && m_conn->socket == old)
                DropConnection(false);
        }
    }

    tolkoran::RequestMethod method = tolkoran::RequestMethod::Post;
    if (Method == hmGet)
        method = tolkoran::RequestMethod::Get;
    else if (Method == hmHead)
        method = tolkoran::RequestMethod::Head;
    std::string request;
    std::string error;
    const std::string_view host(Host.constData(), std::size_t(Host.size()));
    const std::string_view uri(URI.constData(), std::size_t(URI.size()));
    const std::string_view authorization(Authorization.constData(), std::size_t(Authorization.size()));
    const bool built =
        method == tolkoran::RequestMethod::Post && !ContentType.isEmpty()
            ? tolkoran::BuildRequest(
                  host, Port, uri, std::string_view(ContentType.constData(), std::size_t(ContentType.size())),
                  std::string_view(Body.constData(), std::size_t(Body.size())), request, &error,
                  authorization)
            : tolkoran::BuildRequest(method, host, Port, uri, request, &error, authorization);
    m_requestOpen = true;
    if (TimeoutMs > 0)
        m_timer->start(TimeoutMs);
    else
        m_timer->stop();
    if (!built) {
        auto* socket = new Socket(this);
        m_requestSocket = socket;
        PushEvent({Event::Error, socket, {},
                   TLHTTPClientComponent::tr("The request cannot be sent: %1.").arg(QString::fromStdString(error))});
        Retire(socket);
        return;
    }
    const QByteArray bytes(request.data(), static_cast<qsizetype>(request.size()));
    const bool head = Method == hmHead;

    if (m_conn && m_conn->connected && !m_conn->awaitingAnswer && m_conn->parser.KeepAlive() &&
        m_conn->host == Host && m_conn->port == Port &&
        m_conn->tcp->state() == QAbstractSocket::ConnectedState) {
        m_requestSocket = m_conn->socket;
        WriteRequest(bytes, head);
        return;
    }
    if (m_conn)
        DropConnection(true); // idle, but not usable for this request
    StartConnection(Host, Port, bytes, head);
}

void TLHTTPClientComponent::StartConnection(const QByteArray& host, quint16 port,
                                            const QByteArray& request, bool head) {
    auto* socket = new Socket(this);
    auto* tcp = new QTcpSocket(socket);
    socket->tcp = tcp;
    m_conn = std::make_unique<Connection>(this, socket);
    m_conn->host = host;
    m_conn->port = port;
    m_conn->waitingRequest = request;
    m_conn->waitingHead = head;
    m_requestSocket = socket;

    const auto live = [this, socket] { return m_conn && m_conn->socket == socket; };
    connect(tcp, &QTcpSocket::connected, this, [this, live] {
        if (!live())
            return;
        m_conn->connected = true;
        const QByteArray waiting = std::exchange(m_conn->waitingRequest, QByteArray());
        WriteRequest(waiting, m_conn->waitingHead);
    });
    connect(tcp, &QTcpSocket::readyRead, this, [this, live] {
        if (live())
            ReadAvailable();
    });
    connect(tcp, &QTcpSocket::errorOccurred, this,
            [this, socket, tcp](QAbstractSocket::SocketError error) {
                if (error == QAbstractSocket::RemoteHostClosedError)
                    ConnectionClosed(socket);
                else if (m_conn && m_conn->socket == socket)
                    ConnectionFailed(socket, m_conn->Failure(error, tcp->errorString()));
            });
    connect(tcp, &QTcpSocket::disconnected, this, [this, socket] { ConnectionClosed(socket); });
    tcp->connectToHost(QString::fromUtf8(host), port, QIODevice::ReadWrite,
                       QAbstractSocket::IPv4Protocol);
}

void TLHTTPClientComponent::WriteRequest(const QByteArray& request, bool head) {
    Connection& conn = *m_conn;
    conn.parser.ExpectHeadAnswer(head);
    conn.awaitingAnswer = true;
    conn.reused = conn.requestsWritten++ > 0;
    conn.answerStarted = false;
    conn.serverTimeout = false;
    if (conn.reused) {
        conn.sentRequest = request;
        conn.sentHead = head;
    }
    if (conn.tcp->write(request) != request.size())
        ConnectionFailed(conn.socket, conn.Failure(conn.tcp->error(), conn.tcp->errorString()));
}

void TLHTTPClientComponent::ReadAvailable() {
    while (m_conn && m_conn->tcp->bytesAvailable() > 0) {
        const QByteArray piece = m_conn->tcp->read(64 * 1024);
        if (piece.isEmpty())
            break;
        FeedAnswer(piece.constData(), piece.size());
    }
}

void TLHTTPClientComponent::FeedAnswer(const char* data, qint64 size) {
    Connection& conn = *m_conn;
    // Bytes that no request asked for (some servers send a 408 page before
    // they close an idle connection) end the connection; they are no answer
    // to report, so the next request simply opens a new one.
    if (!conn.awaitingAnswer) {
        RejectAnswer({});
        return;
    }
    conn.unsolicited = false;
    conn.answerStarted = true;
    const bool parsed = conn.parser.Feed(data, static_cast<std::size_t>(size));
    if (conn.serverTimeout) {
        Resend();
        return;
    }
    if (!parsed) {
        RejectAnswer(conn.Unreadable(conn.parser.Error()));
        return;
    }
    if (conn.unsolicited || (!conn.awaitingAnswer && conn.parser.InAnswer()))
        RejectAnswer({});
}

void TLHTTPClientComponent::RejectAnswer(const QString& message) {
    // Only a request still waiting hears of it; after its answer is complete
    // the connection is closed without an error.
    Socket* socket = m_conn->socket;
    if (m_conn->awaitingAnswer)
        PushEvent({Event::Error, socket, {}, message});
    PushEvent({Event::Disconnect, socket, {}, {}});
    Retire(socket);
}

void TLHTTPClientComponent::RequestTimedOut() {
    if (!m_requestOpen || !m_requestSocket)
        return;
    Socket* socket = m_requestSocket;
    const bool open = m_conn && m_conn->socket == socket;
    const QString server =
        open ? m_conn->Server() : QStringLiteral("%1:%2").arg(QString::fromUtf8(Host)).arg(Port);
    const QString limit = QString::number(TimeoutMs / 1000.0);
    // A no-break space keeps the number and its unit on one line in a
    // message box that wraps the sentence.
    PushEvent({Event::Error, socket, {},
               TLHTTPClientComponent::tr("No complete answer came from %1 within the time limit of %2.")
                   .arg(server, limit + QChar(0x00a0) + QLatin1Char('s'))});
    if (open) {
        if (m_conn->connected)
            PushEvent({Event::Disconnect, socket, {}, {}});
        Retire(socket);
    }
}

void TLHTTPClientComponent::ConnectionFailed(Socket* socket, const QString& message) {
    if (!m_conn || m_conn->socket != socket)
        return;
    if (!m_conn->connected) {
        // The connection never came up: only the error.
        PushEvent({Event::Error, socket, {}, message});
        Retire(socket);
        return;
    }
    // Whatever arrived before the fault still counts.
    ReadAvailable();
    if (!m_conn || m_conn->socket != socket)
        return;
    if (m_conn->awaitingAnswer)
        PushEvent({Event::Error, socket, {}, message});
    PushEvent({Event::Disconnect, socket, {}, {}});
    Retire(socket);
}

void TLHTTPClientComponent::ConnectionClosed(Socket* socket) {
    if (!m_conn || m_conn->socket != socket)
        return;
    if (!m_conn->connected) {
        ConnectionFailed(socket, TLHTTPClientComponent::tr("The connection to %1 could not be established.")
                                     .arg(m_conn->Server()));
        return;
    }
    ReadAvailable();
    if (!m_conn || m_conn->socket != socket)
        return;
    Connection& conn = *m_conn;
    conn.parser.FeedEof(); // ends an answer delimited by the close
    if (conn.MayResend()) {
        Resend();
        return;
    }
    if (conn.awaitingAnswer)
        PushEvent({Event::Error, socket, {}, conn.ClosedEarly()});
    PushEvent({Event::Disconnect, socket, {}, {}});
    Retire(socket);
}

void TLHTTPClientComponent::Resend() {
    // The old connection ends as any closed one does; the request's time
    // limit runs on. A new connection is never reused, so this happens at
    // most once per request.
    const QByteArray host = m_conn->host;
    const quint16 port = m_conn->port;
    const QByteArray request = m_conn->sentRequest;
    const bool head = m_conn->sentHead;
    DropConnection(true);
    StartConnection(host, port, request, head);
}

void TLHTTPClientComponent::UserDisconnect(Socket* socket) {
    PurgeEvents(socket);
    if (socket == m_requestSocket) {
        m_requestOpen = false;
        m_requestSocket = nullptr;
        m_timer->stop();
    }
    if (m_conn && m_conn->socket == socket)
        Retire(socket);
}

void TLHTTPClientComponent::DropConnection(bool withDisconnect) {
    Socket* socket = m_conn->socket;
    if (withDisconnect)
        PushEvent({Event::Disconnect, socket, {}, {}});
    Retire(socket);
}

void TLHTTPClientComponent::Retire(Socket* socket) {
    if (m_conn && m_conn->socket == socket) {
        QObject::disconnect(m_conn->tcp, nullptr, this, nullptr);
        m_conn->tcp->abort(); // closes and drops output still queued
        m_conn.reset();
    }
    socket->retired = true;
    if (socket->queued == 0)
        socket->deleteLater();
}

void TLHTTPClientComponent::PushEvent(Event event) {
    // The request's outcome is known: its time limit no longer runs.
    if ((event.kind == Event::Done || event.kind == Event::Error) &&
        event.socket == m_requestSocket)
        m_timer->stop();
    ++event.socket->queued;
    m_events->events.push_back(std::move(event));
    SchedulePump();
}

void TLHTTPClientComponent::PurgeEvents(Socket* socket) {
    auto& events = m_events->events;
    for (auto it = events.begin(); it != events.end();) {
        if (it->socket == socket) {
            --socket->queued;
            it = events.erase(it);
        } else {
            ++it;
        }
    }
    if (socket->retired && socket->queued == 0)
        socket->deleteLater();
}

void TLHTTPClientComponent::SchedulePump() {
    if (m_pumpQueued)
        return;
    m_pumpQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pumpQueued = false;
            Pump();
        },
        Qt::QueuedConnection);
}

void TLHTTPClientComponent::Pump() {
    // A handler still running (e.g. in a nested event loop) keeps everything
    // queued; the loop below carries on once it returns.
    if (m_emitting)
        return;
    QPointer<TLHTTPClientComponent> self(this);
    auto& events = m_events->events;
    while (!events.empty()) {
        Event event = std::move(events.front());
        events.pop_front();
        Socket* socket = event.socket;
        if ((event.kind == Event::Done || event.kind == Event::Error) &&
            socket == m_requestSocket) {
            m_requestOpen = false;
            m_requestSocket = nullptr;
        }
        m_emitting = true;
        if (event.kind == Event::Input || event.kind == Event::Done)
            socket->SetResponseStatus(event.status);
        switch (event.kind) {
        case Event::Input:
            emit OnInput(socket, event.data.constData(), static_cast<qint32>(event.data.size()));
            break;
        case Event::Done:
            emit OnDoneInput(socket);
            break;
        case Event::Error:
            emit OnError(event.message, socket);
            break;
        case Event::Disconnect:
            emit OnDisconnect(socket);
            break;
        }
        if (!self)
            return;
        m_emitting = false;
        // The event being raised kept the socket alive until now.
        if (--socket->queued == 0 && socket->retired)
            socket->deleteLater();
    }
}
