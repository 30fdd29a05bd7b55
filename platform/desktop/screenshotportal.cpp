/*
 * Asks the desktop's portal for a picture of the screen and hands it on as a QImage. Ask
 * subscribes to the answer, starts a timer and sends the call; the portal's Response then names a
 * file, which is read, deleted and decoded. A non-empty m_requestPath marks a request as under
 * way, and Stop clears it together with the timer. Each ending calls Stop before it emits Taken or
 * Failed, so a slot may call Ask again straight away.
 */
#include "platform/desktop/screenshotportal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QTimer>
#include <QUrl>

namespace tolkoran {

namespace {
const char* const kService = "org.freedesktop.portal.Desktop";
const char* const kPath = "/org/freedesktop/portal/desktop";
const char* const kInterface = "org.freedesktop.portal.Screenshot";
const char* const kRequestInterface = "org.freedesktop.portal.Request";
// A portal that says nothing for this long is taken as absent.
constexpr int kAnswerMs = 30000;
// The portal's picture is a file, read once; a screen's PNG is far smaller.
constexpr qint64 kMaxFileBytes = 256ll * 1024 * 1024;
} // namespace

ScreenshotPortal::ScreenshotPortal(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus) {
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        Stop();
        emit Failed(tr("the desktop's screenshot portal did not answer."));
    });
}

// Moves the subscription from the old path to the new one, so at most one request object is
// listened to. An empty path only unsubscribes, which also makes Busy false.
void ScreenshotPortal::Listen(const QString& path) {
    if (!m_requestPath.isEmpty())
        m_bus.disconnect(QString::fromLatin1(kService), m_requestPath,
                         QString::fromLatin1(kRequestInterface), QStringLiteral("Response"), this,
                         SLOT(OnResponse(uint, QVariantMap)));
    m_requestPath = path;
    if (!path.isEmpty())
        m_bus.connect(QString::fromLatin1(kService), path, QString::fromLatin1(kRequestInterface),
                      QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
}

void ScreenshotPortal::Stop() {
    m_timer->stop();
    Listen(QString());
}

void ScreenshotPortal::Ask() {
    if (Busy())
        return;
    if (!m_bus.isConnected()) {
        emit Failed(tr("no session bus answers, so no screenshot portal either."));
        return;
    }
    // The answer comes as a Response signal on a request object whose path
    // is known before the call: listening first catches even a quick one.
    const QString token = QStringLiteral("tolkoranshot%1").arg(++m_tokens);
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    // From here on Busy is true, so a second Ask is ignored until Stop runs.
    Listen(QStringLiteral("%1/request/%2/%3").arg(QLatin1String(kPath), sender, token));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
        QStringLiteral("Screenshot"));
    // With "interactive" false the portal is asked to take the picture without offering its
    // options first.
    const QVariantMap options{{QStringLiteral("handle_token"), token},
                              {QStringLiteral("interactive"), false},
                              {QStringLiteral("modal"), false}};
    call.setArguments({QString(), options});
    // The timer covers the wait for the Response as well, which can come long after the call's own
    // reply; the timeout given to asyncCall limits that reply alone.
    m_timer->start(kAnswerMs);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kAnswerMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher](QDBusPendingCallWatcher*) {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        // The request may have ended already, through the timer or an early Response. Its outcome
        // was then emitted, and a late reply must not add another.
        if (!Busy())
            return;
        if (reply.isError()) {
            Stop();
            const QDBusError::ErrorType type = reply.error().type();
            // A missing service, interface, method or object and a call without reply are all
            // reported as no portal, with a hint on what to install. Other errors keep the
            // portal's own message.
            if (type == QDBusError::ServiceUnknown || type == QDBusError::UnknownInterface ||
                type == QDBusError::UnknownMethod || type == QDBusError::UnknownObject ||
                type == QDBusError::NoReply || type == QDBusError::Timeout)
                emit Failed(tr("no screenshot portal answers on this desktop (xdg-desktop-portal "
                               "with a back end such as xdg-desktop-portal-wlr or "
                               "xdg-desktop-portal-gnome)."));
            else
                emit Failed(tr("the screenshot portal refused: %1").arg(reply.error().message()));
            return;
        }
        // Portals before version 0.9 chose the path themselves.
        if (const QString handle = reply.value().path(); handle != m_requestPath)
            Listen(handle);
    });
}

void ScreenshotPortal::OnResponse(uint response, const QVariantMap& results) {
    Stop();
    if (response != 0) {
        emit Failed(tr("the desktop did not give a picture of the screen."));
        return;
    }
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    QFile file(uri.toLocalFile());
    // The size is checked before readAll, so a file over 256 MiB is never loaded into memory. A
    // file refused here is left in place.
    if (!uri.isLocalFile() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
        emit Failed(tr("the screenshot portal's picture cannot be read."));
        return;
    }
    QImage picture;
    // Finds the image format from the data itself; on failure the picture stays null, which is
    // tested once the file is gone.
    picture.loadFromData(file.readAll());
    file.close();
    // The file was made for this request alone; it is not left in the
    // user's pictures.
    file.remove();
    if (picture.isNull()) {
        emit Failed(tr("the screenshot portal's picture cannot be read."));
        return;
    }
    emit Taken(picture);
}

} // namespace tolkoran
