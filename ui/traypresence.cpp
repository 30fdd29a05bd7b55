#include "ui/traypresence.h"

#include "ui/windowsystem.h"

#include <QCoreApplication>

#ifdef TOLKORAN_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#endif

namespace tolkoran::ui {

namespace {
#ifdef TOLKORAN_HAVE_DBUS
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
// A watcher that does not answer within this is taken as no area.
constexpr int kCallMs = 1000;

QVariant WatcherProperty(const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << kWatcherInterface << name;
    const QDBusReply<QDBusVariant> reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallMs);
    return reply.isValid() ? reply.value().variant() : QVariant();
}
#endif
} // namespace

bool TrayPresence::UsesBus() {
#ifdef TOLKORAN_HAVE_DBUS
    return OnWayland();
#else
    return false; // without D-Bus there is no such area to watch
#endif
}

bool TrayPresence::HostRegistered() {
#ifdef TOLKORAN_HAVE_DBUS
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcherService))
        return false;
    return WatcherProperty(QStringLiteral("IsStatusNotifierHostRegistered")).toBool();
#else
    return false;
#endif
}

TrayPresence::TrayPresence(QObject* parent) : QObject(parent) {
    if (!UsesBus())
        return;
#ifdef TOLKORAN_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_watcher = new QDBusServiceWatcher(kWatcherService, bus,
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &TrayPresence::Recheck);
    // A watcher may be there before its host: the host's coming and going
    // is announced by the watcher. (A bus signal's receiver is named by its
    // slot's signature: QDBusConnection::connect takes no function.)
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        bus.connect(kWatcherService, kWatcherPath, kWatcherInterface, QLatin1String(signal), this,
                    SLOT(Recheck()));
#endif
    m_area = HostRegistered();
}

void TrayPresence::Recheck() {
    const bool area = HostRegistered();
    if (area == m_area)
        return;
    m_area = area;
    emit AreaChanged(area);
}

bool TrayPresence::IconInArea() const {
#ifdef TOLKORAN_HAVE_DBUS
    // Items are registered as "service/path" (waybar), "service@/path"
    // (GNOME's AppIndicator extension) or a bare service; the service is one
    // of this process's bus connections when the icon is ours.
    const QStringList items =
        WatcherProperty(QStringLiteral("RegisteredStatusNotifierItems")).toStringList();
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const auto self = uint(QCoreApplication::applicationPid());
    for (const QString& item : items) {
        QString service = item.section(QLatin1Char('/'), 0, 0);
        if (service.endsWith(QLatin1Char('@')))
            service.chop(1);
        if (service.isEmpty())
            continue;
        const QDBusReply<uint> pid = bus->servicePid(service);
        if (pid.isValid() && pid.value() == self)
            return true;
    }
#endif
    return false;
}

} // namespace tolkoran::ui
