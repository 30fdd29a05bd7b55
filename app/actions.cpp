#include "app/actions.h"

#include "app/startup.h"

#include <QMetaObject>

namespace tolkoran {

void ApplicationActions::Add(const QString& name, std::function<void()> run) {
    m_actions[name] = std::move(run);
}

QStringList ApplicationActions::Names() const {
    QStringList names;
    for (const auto& action : m_actions)
        names << action.first;
    return names;
}

bool ApplicationActions::Trigger(const QString& name) {
    const auto found = m_actions.find(name);
    if (found == m_actions.end())
        return false;
    QMetaObject::invokeMethod(this, found->second, Qt::QueuedConnection);
    return true;
}

QString ApplicationActions::OfArguments(const QStringList& arguments) {
    const QByteArray first = arguments.value(0).toLocal8Bit();
    const char* const argv[] = {"", first.constData()};
    const int argc = arguments.isEmpty() ? 1 : 2;
    if (const std::string action = StartAction(argc, argv); !action.empty())
        return QString::fromStdString(action);
    if (IsBackgroundStart(argc, argv))
        return QString(); // a background start changes nothing
    return QString::fromLatin1(kShow);
}

void ApplicationActions::RunArguments(const QStringList& arguments) {
    if (const QString action = OfArguments(arguments); !action.isEmpty())
        Trigger(action);
}

} // namespace tolkoran
