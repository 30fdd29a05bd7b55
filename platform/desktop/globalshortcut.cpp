/*
 * Chooses the shortcut implementation from Qt's platform name and keeps the state that
 * implementations share. An implementation reports through SetState, which stores the state with
 * its sentence and emits StateChanged; a listener then reads both back. Where neither X11 nor
 * Wayland with a session bus is found, a fallback answers any key with a hint about the desktop's
 * own settings.
 */
#include "platform/desktop/globalshortcut.h"

#include "platform/desktop/portalshortcut.h"
#include "platform/desktop/x11keygrab.h"

#include <QDBusConnection>
#include <QGuiApplication>

namespace tolkoran {

void GlobalShortcut::SetState(State state, const QString& detail) {
    if (state == m_state && detail == m_detail)
        return;
    // Both fields are stored before the signal, so a slot that reads them sees the new pair.
    m_state = state;
    m_detail = detail;
    emit StateChanged();
}

QString NoShortcutOnThisDesktop(const QString& command) {
    return GlobalShortcut::tr("This desktop offers programs no system-wide shortcut; bind "
                              "\"%1\" to a key in its keyboard settings.")
        .arg(command);
}

namespace {
// Where the desktop offers no way: the shortcut stays off, and says how the
// user binds the command in the desktop's own settings instead.
class NoGlobalShortcut final : public GlobalShortcut {
public:
    explicit NoGlobalShortcut(QString command) : m_command(std::move(command)) {}
    void SetKeys(const QKeySequence& keys) override {
        if (keys.isEmpty())
            SetState(State::Off);
        else
            SetState(State::Unsupported, NoShortcutOnThisDesktop(m_command));
    }

private:
    QString m_command;
};
} // namespace

std::unique_ptr<GlobalShortcut> CreateGlobalShortcut(const QString& id, const QString& description,
                                                     const QString& command) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return std::make_unique<X11KeyGrab>();
    // The portal is reached over D-Bus, so Wayland without a session bus falls through to the
    // hint.
    if (platform == QLatin1String("wayland") && QDBusConnection::sessionBus().isConnected())
        return std::make_unique<PortalShortcut>(QDBusConnection::sessionBus(), id, description);
    return std::make_unique<NoGlobalShortcut>(command);
}

} // namespace tolkoran
