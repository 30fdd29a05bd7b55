// The desktop's convention for a running program on the session bus: the
// bus name is the application id, and org.freedesktop.Application at the
// object path made from it runs the program's actions (Activate shows the
// window, ActivateAction runs one by name, Open shows the window too: the
// program opens no files).
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace tolkoran {

class ApplicationActions;

// The object exported at the id's path; QtDBus tells the adaptor about the
// call it runs through this object's context.
class DBusApplicationObject : public QObject, public QDBusContext {
    Q_OBJECT
public:
    using QObject::QObject;
};

class DBusApplication : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    DBusApplication(DBusApplicationObject* object, ApplicationActions* actions);

    // Exports `actions` at the id's path and takes the id as bus name on the
    // session bus; false (and nothing exported) when there is no session
    // bus or another program holds the name.
    static bool Register(ApplicationActions* actions);

public slots:
    void Activate(const QVariantMap& platform_data);
    void ActivateAction(const QString& action_name, const QVariantList& parameter,
                        const QVariantMap& platform_data);
    void Open(const QStringList& uris, const QVariantMap& platform_data);

private:
    DBusApplicationObject* m_object;
    ApplicationActions* m_actions;
};

} // namespace tolkoran
