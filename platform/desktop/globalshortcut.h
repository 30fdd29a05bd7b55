// The system-wide shortcut: one key combination that reaches the program
// whichever window has the focus. On X11 it is a key grab on the root
// window; on Wayland the desktop's GlobalShortcuts portal binds it where the
// portal offers it.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <memory>

namespace tolkoran {

class GlobalShortcut : public QObject {
    Q_OBJECT
public:
    enum class State {
        Off,         // no key asked for
        Pending,     // asked for, the answer is still to come
        Active,      // the key reaches the program
        Taken,       // another program holds the key
        Unsupported, // this desktop offers no way to the program
    };

    using QObject::QObject;

    // Asks for `keys` (only its first combination counts) in place of the
    // key held so far; an empty sequence gives the key up.
    virtual void SetKeys(const QKeySequence& keys) = 0;

    State CurrentState() const { return m_state; }
    // What the user should know about the state, as a sentence; empty when
    // there is nothing to say.
    QString Detail() const { return m_detail; }

signals:
    void Activated();
    void StateChanged();

protected:
    void SetState(State state, const QString& detail = QString());

private:
    State m_state = State::Off;
    QString m_detail;
};

// Why a desktop without a way to a system-wide shortcut has none, and what
// the user does instead.
QString NoShortcutOnThisDesktop(const QString& command = QStringLiteral("tolkoran --translate-selection"));

// The shortcut of the desktop the program runs on: the key grab on X11,
// the portal on Wayland, or one that tells why there is none.
// `id`, `description` and `command` name the action the key runs: the
// selection's by default.
std::unique_ptr<GlobalShortcut> CreateGlobalShortcut(
    const QString& id = QStringLiteral("translate-selection"), const QString& description = QString(),
    const QString& command = QStringLiteral("tolkoran --translate-selection"));

} // namespace tolkoran
