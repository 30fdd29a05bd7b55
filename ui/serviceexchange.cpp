#include "ui/serviceexchange.h"

#include "net/lhttpclient.h"
#include "net/spliturl.h"
#include "protocol/servicehost.h"
#include "protocol/wire.h"
#include "translate/answer.h"
#include "translate/request.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

namespace tolkoran::ui {

namespace {
QString Tr(const char* text) {
    return QCoreApplication::translate("TfrMain", text);
}

// The time limit the setting TOLKORAN_TIMEOUT_S asks for, else `seconds`.
int TimeLimit(int seconds) {
    return TimeLimitMs(qgetenv("TOLKORAN_TIMEOUT_S").toStdString(), seconds * 1000);
}
} // namespace

ServiceExchange::ServiceExchange(TLHTTPClientComponent* client, QObject* parent)
    : QObject(parent), m_client(client) {}

void ServiceExchange::SendText(Owner owner, std::string_view pairCode, const std::string& encoded) {
    m_client->ContentType.clear();
    m_client->Body.clear();
    Send(owner, BuildRequestAddress(ServiceHost(), pairCode, encoded),
         TimeLimit(kDefaultTimeLimitSeconds));
}

void ServiceExchange::SendDocument(Owner owner, std::string_view path, const QString& fileName,
                                   const QByteArray& bytes, std::string_view pairCode) {
    std::vector<std::pair<std::string_view, std::string_view>> fields;
    if (!pairCode.empty())
        fields.emplace_back(kKeyLangPair, pairCode);
    const MultipartBody form = DocumentForm(
        fileName.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())),
        fields);
    m_client->ContentType = QByteArray::fromStdString(form.contentType);
    m_client->Body = QByteArray::fromStdString(form.body);
    Send(owner, "http://" + ServiceHost() + std::string(path),
         TimeLimit(kDefaultDocumentTimeLimitSeconds));
}

void ServiceExchange::Send(Owner owner, const std::string& address, int timeLimitMs) {
    m_owner = owner;
    m_page.clear();
    m_revival = Revival::None;
    if (!std::exchange(m_busy, true))
        emit Busy(true);
    UrlParts parts;
    if (!SplitUrl(address, parts)) {
        // A host setting that gives no usable address: reported like any
        // failed exchange instead of sending nowhere.
        m_revival = Revival::GaveUp; // there is nothing to start again
        return Fail(Tr("The service address \"%1\" is not usable.")
                        .arg(QString::fromStdString(ServiceHost())),
                    -1);
    }
    m_client->Host = QByteArray::fromStdString(parts.host);
    m_client->Port = parts.port;
    m_client->URI = QByteArray::fromStdString(parts.uri);
    // The program's own service wants its secret; no other host gets it.
    m_client->Authorization =
        QByteArray::fromStdString(AuthorizationFor(parts.host, parts.port).value_or(""));
    m_client->TimeoutMs = timeLimitMs;
    m_client->SendRequest();
}

void ServiceExchange::Abandon() {
    m_owner = Owner::None;
    m_revival = Revival::None;
    m_client->ContentType.clear();
    m_client->Body.clear();
    Finish();
}

qint32 ServiceExchange::Input(const char* buffer, qint32 size) {
    if (size > 0 && m_owner != Owner::None)
        m_page.append(buffer, size);
    return size;
}

void ServiceExchange::DoneInput(TLHTTPClientSocket* socket) {
    if (m_owner == Owner::None)
        return; // abandoned
    const int status = socket ? socket->ResponseStatus() : 0;
    const QString phrase = socket ? socket->ResponseReason() : QString();
    // A text's page with an unknown status (0) is read for its result box;
    // a document needs a success status.
    const bool text = m_owner == Owner::Text || m_owner == Owner::Piece;
    if ((status < 200 || status > 299) && !(text && status == 0)) {
        m_revival = Revival::GaveUp; // the service answered: nothing to start again
        return Fail(AnswerReason(std::string_view(m_page.constData(), std::size_t(m_page.size())),
                                 status, phrase),
                    status);
    }
    const Owner owner = std::exchange(m_owner, Owner::None);
    emit Answered(owner, status, phrase);
    Finish();
}

void ServiceExchange::Error(const QString& message) {
    if (m_owner != Owner::None)
        Fail(message, -1);
}

void ServiceExchange::Fail(const QString& reason, int status) {
    if (ReviveOwnService(reason))
        return;
    m_revival = Revival::None;
    const Owner owner = std::exchange(m_owner, Owner::None);
    emit Failed(owner, reason, status);
    Finish();
}

void ServiceExchange::Finish() {
    // An owner that sent its next request at once keeps the exchange busy.
    if (m_owner == Owner::None && std::exchange(m_busy, false))
        emit Busy(false);
}

QString ServiceExchange::AnswerReason(std::string_view page, int status, const QString& phrase) {
    const std::string reason = NoTranslationReason(page, status, phrase.toStdString());
    // The reader's own sentences in the user's language; a reason the
    // service gave is shown as it came.
    if (reason == "The service's answer holds no translation.")
        return Tr("The service's answer holds no translation.");
    const std::string_view prefix = "The service answered ";
    if (reason.rfind(prefix, 0) == 0 && reason.size() > prefix.size() + 3 && reason.back() == '.') {
        // "The service answered 502 Bad Gateway."
        const QString said = QString::fromUtf8(reason.data() + prefix.size(),
                                               qsizetype(reason.size() - prefix.size() - 1));
        const QString code = said.section(QLatin1Char(' '), 0, 0);
        bool number = false;
        const int value = code.toInt(&number);
        if (number && code.size() == 3 && value >= 100)
            return Tr("The service answered %1.").arg(said);
    }
    return QString::fromUtf8(reason.data(), qsizetype(reason.size()));
}

bool ServiceExchange::ReviveOwnService(const QString& reason) {
    switch (m_revival) {
    case Revival::Reviving:
        return true;
    case Revival::Resent:
    case Revival::GaveUp:
        return false; // the second try failed too, or there is nothing to start: it shows
    case Revival::None:
        break;
    }
    if (!m_keeps || !m_keeps(m_client->Host.toStdString(), m_client->Port))
        return false;
    m_revival = Revival::Reviving;
    m_revivalError = reason;
    emit ReviveService();
    return true;
}

void ServiceExchange::ServiceRevived(bool restarted) {
    if (m_revival != Revival::Reviving)
        return; // a newer request took over
    if (!restarted) {
        m_revival = Revival::GaveUp;
        return Fail(m_revivalError, -1);
    }
    emit ServiceRestarted();
    m_revival = Revival::Resent;
    // The new service listens on a port of its own, with its own secret.
    m_client->Port = OwnServicePort();
    m_client->Authorization = QByteArray::fromStdString(
        AuthorizationFor(m_client->Host.toStdString(), m_client->Port).value_or(""));
    m_client->SendRequest();
}

} // namespace tolkoran::ui
