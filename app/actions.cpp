/*
 * Keeps the actions as direct QObject children and finds them by object name, so there is no
 * separate table to keep in step. A command line goes through OfArguments to a name; Run then
 * checks that name, emits Activating and queues the trigger. Add has to come first, since a name
 * not added is refused.
 */
#include "app/actions.h"

#include "app/startup.h"

#include <QAction>
#include <QMetaObject>

namespace tolkoran {

QAction* ApplicationActions::Add(const QString& name) {
    auto* action = new QAction(name, this);
    action->setObjectName(name);
    return action;
}

QStringList ApplicationActions::Names() const {
    QStringList names;
    for (const QAction* action : findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        names << action->objectName();
    names.sort();
    return names;
}

bool ApplicationActions::Trigger(const QString& name) {
    // An empty name would match any action without a name.
    auto* action = name.isEmpty() ? nullptr : findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
    if (!action)
        return false;
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    return true;
}

QString ApplicationActions::OfArguments(const QStringList& arguments) {
    // Kept in a named variable because argv below only points into its bytes; value(0) gives an
    // empty string for an empty list.
    const QByteArray first = arguments.value(0).toLocal8Bit();
    const char* const argv[] = {"", first.constData()};
    const int argc = arguments.isEmpty() ? 1 : 2;
    if (const std::string action = StartAction(argc, argv); !action.empty())
        return QString::fromStdString(action);
    if (IsBackgroundStart(argc, argv))
        return QString(); // a background start changes nothing
    return QString::fromLatin1(kShow);
}

bool ApplicationActions::Run(const QString& name, const QString& activationToken,
                             const QString& startupId) {
    // Checked before the signal, so that an unknown name never hands an activation token to the
    // listeners.
    if (!Names().contains(name))
        return false;
    emit Activating(activationToken, startupId);
    return Trigger(name);
}

void ApplicationActions::RunArguments(const QStringList& arguments, const QString& activationToken,
                                      const QString& startupId) {
    if (const QString action = OfArguments(arguments); !action.isEmpty())
        Run(action, activationToken, startupId);
}

} // namespace tolkoran
