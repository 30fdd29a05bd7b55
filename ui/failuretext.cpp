/*
 * Words the error box for a failed translation. CauseOf sorts the answer's status and the
 * service's address into a cause, and FailureSentence turns that cause into the first sentence.
 * NotHereReason composes the longer advice for a language pair from its caption, its Debian
 * packages, the settings path and the reason in its state. Nothing is kept between calls.
 */
#include "ui/failuretext.h"

#include "protocol/pairs.h"
#include "protocol/serviceconf.h"
#include "ui/pairmarks.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QUrl>

namespace tolkoran::ui {

namespace {
bool IsLoopback(const QString& serviceHost) {
    const QUrl url(QStringLiteral("http://") + serviceHost);
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress reads literal addresses only and looks up no names, so any name other than
    // localhost gives a null address and counts as remote.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

FailureCause CauseOf(int status, const QString& serviceHost) {
    // Must come before the status checks: a 503 is OwnService from localhost but Network from
    // another host.
    if (!IsLoopback(serviceHost))
        return FailureCause::Network;
    // 502 and 504: the service's remote server failed or did not answer.
    if (status == 502 || status == 504)
        return FailureCause::Network;
    // No answer, or the service is stopping.
    if (status == kNoAnswer || status == 503)
        return FailureCause::OwnService;
    // Every other status of a local service ends here, such as 500, or 0 for an answer without
    // one.
    return FailureCause::ThisComputer;
}

QString FailureSentence(FailureCause cause) {
    switch (cause) {
    // Shares the return below the switch, which also covers a value outside the enumeration.
    case FailureCause::Network:
        break;
    case FailureCause::ThisComputer:
        return QCoreApplication::translate("Failure",
                                           "This computer could not translate the text.");
    case FailureCause::OwnService:
        return QCoreApplication::translate(
            "Failure", "Tolkoran's translation service on this computer did not answer.");
    }
    return QCoreApplication::translate(
        "TfrMain", "Some error when getting data from Internet. Please check you connection");
}

QString NotHereReason(int pairIndex, const PairState& state) {
    const LangPair& pair = PairAt(pairIndex);
    const QString caption =
        QCoreApplication::translate("LangPair", std::string(pair.caption).c_str());
    QString reason =
        QCoreApplication::translate("Failure", "%1 cannot be translated on this computer.")
            .arg(caption);
    const std::string_view debian = tolkoran::DebianPackages(pair.code);
    const QString packages = QString::fromLatin1(debian.data(), qsizetype(debian.size()));
    // The first text takes the packages and the path, the second only the path. Passing both to
    // one arg call fills them in a single pass, so a "%2" within the packages would not be
    // replaced.
    if (!packages.isEmpty())
        reason += QLatin1Char(' ') +
                  QCoreApplication::translate(
                      "Failure", "Installing %1 from Debian brings it; or add a translation "
                                 "server that offers the pair with Options → Translation "
                                 "Servers... (kept in %2).")
                      .arg(packages, ServiceConfFile());
    else
        reason += QLatin1Char(' ') +
                  QCoreApplication::translate(
                      "Failure", "Debian has no package for it: add a translation server that "
                                 "offers the pair with Options → Translation Servers... (kept "
                                 "in %1).")
                      .arg(ServiceConfFile());
    // An empty reason adds nothing, so the message does not end in blank lines.
    if (!state.reason.isEmpty())
        reason += QStringLiteral("\n\n") + state.reason;
    return reason;
}

QString ServiceConfFile() {
    return QString::fromLocal8Bit(tolkoran::ServiceConfPath().c_str());
}

} // namespace tolkoran::ui
