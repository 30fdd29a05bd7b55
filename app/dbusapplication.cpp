/*
 * Puts the program's actions on the session bus. Register builds an object with this adaptor as
 * its child, exports it and then claims the bus name; calls from the bus reach the slots, which go
 * through RunWith to ApplicationActions::Run. The actions are only pointed to, so they must stay
 * alive while calls can arrive.
 */
#include "app/dbusapplication.h"

#include "app/actions.h"
#include "platform/appid.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace tolkoran {

namespace {
// Runs `name` with the caller's activation token and X11 startup id, which
// the convention passes in platform_data.
bool RunWith(ApplicationActions* actions, const QString& name, const QVariantMap& platformData) {
    // A missing key gives an empty string, so a caller that sends no launcher data still gets its
    // action.
    return actions->Run(name, platformData.value(QStringLiteral("activation-token")).toString(),
                        platformData.value(QStringLiteral("desktop-startup-id")).toString());
}
} // namespace

DBusApplication::DBusApplication(DBusApplicationObject* object, ApplicationActions* actions)
    : QDBusAbstractAdaptor(object), m_object(object), m_actions(actions) {}

bool DBusApplication::Register(ApplicationActions* actions) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    auto* object = new DBusApplicationObject(actions);
    // The object owns the adaptor as its parent: deleting the object on the failure paths below
    // removes both.
    new DBusApplication(object, actions);
    const QString path = QString::fromStdString(ApplicationObjectPath());
    // Exported before the name is claimed, so that whoever sees the name finds the object already
    // there.
    if (!bus.registerObject(path, object, QDBusConnection::ExportAdaptors)) {
        delete object;
        return false;
    }
    // Never queued behind another holder: a program that cannot have the
    // name now goes on without it.
    const auto reply = bus.interface()->registerService(
        QString::fromLatin1(kApplicationId), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        bus.unregisterObject(path);
        delete object;
        return false;
    }
    return true;
}

void DBusApplication::Activate(const QVariantMap& platform_data) {
    RunWith(m_actions, QString::fromLatin1(ApplicationActions::kShow), platform_data);
}

void DBusApplication::ActivateAction(const QString& action_name, const QVariantList&,
                                     const QVariantMap& platform_data) {
    // The error answers the D-Bus call held in the object's context; a direct C++ call has none,
    // hence the calledFromDBus check.
    if (!RunWith(m_actions, action_name, platform_data) && m_object->calledFromDBus())
        m_object->sendErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("Unknown action \"%1\"; the actions are %2.")
                .arg(action_name, m_actions->Names().join(QStringLiteral(", "))));
}

void DBusApplication::Open(const QStringList&, const QVariantMap& platform_data) {
    RunWith(m_actions, QString::fromLatin1(ApplicationActions::kShow), platform_data);
}

} // namespace tolkoran
