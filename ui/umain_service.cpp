// The window's side of a lost local service: a request that found nothing
// at the default local address has the program's own service started again
// and goes once more.
#include "protocol/pairs.h"
#include "protocol/servicehost.h"
#include "ui/umain.h"

#include <QMetaMethod>

bool TfrMain::ResendToRevivedService(const QString& msg) {
    if (m_revival == Revival::Resent || m_revival == Revival::GaveUp) {
        m_revival = Revival::None; // the second try failed too: the error shows
        return false;
    }
    if (m_revival == Revival::Reviving)
        return true;
    const bool ownService =
        isSignalConnected(QMetaMethod::fromSignal(&TfrMain::ReviveService)) &&
        !tolkoran::ConfiguredServiceHost() &&
        LHTTPTranslator->Host == QByteArray(tolkoran::kDefaultServiceAddress.data(),
                                            qsizetype(tolkoran::kDefaultServiceAddress.size())) &&
        LHTTPTranslator->Port == (tolkoran::OwnServicePort() ? tolkoran::OwnServicePort()
                                                             : tolkoran::kDefaultServicePort);
    if (!ownService)
        return false;
    m_revival = Revival::Reviving;
    m_revivalError = msg;
    emit ReviveService();
    return true;
}

void TfrMain::ServiceRevived(bool restarted) {
    if (m_revival != Revival::Reviving)
        return; // a newer Translate took over
    if (restarted) {
        AskForPairs();
        m_revival = Revival::Resent;
        // The new service listens on a port of its own, with its own secret.
        LHTTPTranslator->Port = tolkoran::OwnServicePort();
        LHTTPTranslator->Authorization = QByteArray::fromStdString(
            tolkoran::AuthorizationFor(LHTTPTranslator->Host.toStdString(), LHTTPTranslator->Port)
                .value_or(""));
        LHTTPTranslator->SendRequest();
    } else {
        m_revival = Revival::GaveUp;
        LHTTPTranslatorError(m_revivalError, nullptr);
    }
}
