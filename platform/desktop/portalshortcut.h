// The system-wide shortcut through the desktop's portal,
// org.freedesktop.portal.GlobalShortcuts (KDE Plasma 5.27 offers it): a
// session is made, the shortcut bound in it with the key as the preferred
// trigger (the desktop may ask the user, and decides the key), and the
// portal's Activated signal for it runs the action.
#pragma once

#include "platform/desktop/globalshortcut.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QVariantMap>
#include <functional>

namespace tolkoran {

// One entry of the portal's a(sa{sv}) shortcut lists: the id and its properties.
struct PortalShortcutEntry {
    QString id;
    QVariantMap properties;
};
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcutEntry& entry);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcutEntry& entry);
using PortalShortcutList = QList<PortalShortcutEntry>;

class PortalShortcut final : public GlobalShortcut {
    Q_OBJECT
public:
    static constexpr const char* kService = "org.freedesktop.portal.Desktop";
    static constexpr const char* kPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* kInterface = "org.freedesktop.portal.GlobalShortcuts";
    static constexpr const char* kShortcutId = "translate-selection";

    // The shortcut `id` with its `description` for the desktop (the
    // selection's by default); each id has a session of its own.
    explicit PortalShortcut(const QDBusConnection& bus, const QString& id = QString::fromLatin1(kShortcutId),
                            const QString& description = QString());
    ~PortalShortcut() override;

    void SetKeys(const QKeySequence& keys) override;

    // The key as a trigger in the freedesktop.org shortcut notation: "CTRL+ALT+e".
    static QString Trigger(const QKeyCombination& keys);

private slots:
    void OnActivated(const QDBusMessage& signal);
    void OnResponse(uint response, const QVariantMap& results);

private:
    // Calls `method` with a request handle token added to its last (options)
    // argument; `done` gets the Response signal's answer.
    void Request(const QString& method, QList<QVariant> arguments,
                 std::function<void(uint, const QVariantMap&)> done);
    void CreateSession();
    void Bind();
    void CloseSession();
    void Failed(const QString& why);

    QDBusConnection m_bus;
    QKeySequence m_keys;
    QString m_id;
    QString m_description;
    QString m_tokenPrefix; // of this shortcut's session and requests
    QString m_session;
    bool m_creating = false;
    int m_tokens = 0;
    QString m_requestPath;
    std::function<void(uint, const QVariantMap&)> m_pending;
};

} // namespace tolkoran

Q_DECLARE_METATYPE(tolkoran::PortalShortcutEntry)
