// The window's exchanges with the translation service, one at a time, each
// with its owner: a text, a piece of a long text, or a step of a document.
// It aims the HTTP client (which the window owns) at the service host with
// the request address, time limit and body, collects the page, and tells
// the owner the outcome. A request that finds nothing where the program's
// own service should be has that service started again (by its keeper) and
// goes once more; only then does the failure count.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TLHTTPClientComponent;
class TLHTTPClientSocket;

namespace tolkoran::ui {

class ServiceExchange : public QObject {
    Q_OBJECT
public:
    // Who the exchange in flight is for.
    enum class Owner {
        None,
        Text,              // one text; Translate again replaces it
        Piece,             // a piece of a long text
        OpenDocument,      // the text of a document being opened
        TranslateDocument, // the translated document
        ReadTranslated,    // the translated document's text
    };
    // Whether the keeper of the program's own service keeps the one at
    // host:port, and can start it again.
    using KeeperCheck = std::function<bool(std::string_view host, std::uint16_t port)>;

    ServiceExchange(TLHTTPClientComponent* client, QObject* parent = nullptr);

    void SetKeeper(KeeperCheck keeps) { m_keeps = std::move(keeps); }

    // A text, escaped with EncodeText, for the pair with `pairCode`.
    void SendText(Owner owner, std::string_view pairCode, const std::string& encoded);
    // A document posted as a multipart form to `path`, with the pair when
    // `pairCode` is not empty.
    void SendDocument(Owner owner, std::string_view path, const QString& fileName,
                      const QByteArray& bytes, std::string_view pairCode = {});
    // The exchange in flight no longer counts: its outcome is ignored.
    void Abandon();

    Owner InFlight() const { return m_owner; }
    // A long text or a document is under way: the input, the pair and the
    // file stay as they are until it ends.
    bool Occupied() const { return m_owner != Owner::None && m_owner != Owner::Text; }
    // The page of the exchange in flight, as collected so far.
    const QByteArray& Page() const { return m_page; }

    // Why an answer brings no translation, in the user's language where
    // the sentence is the program's own (the page and phrase read as UTF-8).
    static QString AnswerReason(std::string_view page, int status, const QString& phrase);

    // The client's events, forwarded by the window's handlers.
    qint32 Input(const char* buffer, qint32 size);
    void DoneInput(TLHTTPClientSocket* socket);
    void Error(const QString& message);
    // The keeper's answer to ReviveService.
    void ServiceRevived(bool restarted);

signals:
    // A complete answer with a success status (or, for a text, none
    // known: 0); the page is Page().
    void Answered(Owner owner, int status, const QString& phrase);
    // A failed exchange: the reason in plain words, the status when an
    // answer came (-1: none).
    void Failed(Owner owner, const QString& reason, int status);
    // Something is in flight (true), or nothing is any more once its
    // outcome was handled (false).
    void Busy(bool busy);
    // The program's own service was asked to start again; ServiceRevived
    // gives the outcome.
    void ReviveService();
    // It started again: its pairs may have changed.
    void ServiceRestarted();

private:
    // Points the client at `address` and sends, or fails at once with an
    // unusable address.
    void Send(Owner owner, const std::string& address, int timeLimitMs);
    // The exchange ends with `reason`, unless the own service is being
    // started again to take the request once more.
    void Fail(const QString& reason, int status);
    void Finish();
    bool ReviveOwnService(const QString& reason);

    enum class Revival { None, Reviving, Resent, GaveUp };
    TLHTTPClientComponent* m_client;
    KeeperCheck m_keeps;
    Owner m_owner = Owner::None;
    bool m_busy = false; // as last told by Busy
    QByteArray m_page;
    Revival m_revival = Revival::None;
    QString m_revivalError; // reported if the revival fails
};

} // namespace tolkoran::ui
