// A system-wide shortcut's item in the Options menu: the key kept in the
// settings and changed through the item, the item's text following the
// shortcut's state, what the user is told when the key does not work, and
// the key's activation. The selection's Ctrl+Alt+E and the screen area's
// Ctrl+Alt+O are two of these, told apart by their ShortcutItem::Kind.
#pragma once

#include "platform/desktop/globalshortcut.h"

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QAction;

namespace tolkoran::ui {

class ShortcutItem : public QObject {
    Q_OBJECT
public:
    struct Kind {
        // The item's text, %1 the key and its state.
        QString caption;
        // Keeps a chosen key in the settings; false with the reason in `error`.
        std::function<bool(const QKeySequence& keys, QString* error)> save;
        // The dialog that asks for a key: the current one and the state's
        // sentence in, the chosen key out (nothing when cancelled).
        std::function<std::optional<QKeySequence>(const QKeySequence& keys, const QString& detail)>
            ask;
        // True: a key that does not work outside a choice gets a notice once
        // per cause, the cause kept in the settings (`noticeCause` is the
        // one kept so far), none at a start in the background. False: it is
        // only said on the error output.
        bool notices = false;
        QString noticeCause;
    };

    // Takes the shortcut; its state shows in `item`, whose triggered()
    // chooses a key.
    ShortcutItem(std::unique_ptr<GlobalShortcut> shortcut, QAction* item, Kind kind,
                 const QKeySequence& keys, QObject* parent = nullptr);
    ~ShortcutItem() override;

    GlobalShortcut* Shortcut() const { return m_shortcut.get(); }
    QKeySequence Keys() const { return m_keys; }
    // Asks the shortcut for the keys given at construction (once connected).
    void Start();
    // The item chosen: asks for a key, keeps it and asks the shortcut for it;
    // a key that cannot be kept is told and nothing changes.
    void Choose();

signals:
    void Activated();
    // The shortcut settled (not Pending) in this state.
    void Settled(tolkoran::GlobalShortcut::State state);
    // A notice beside the tray icon, and a sentence to be read in a box.
    void Notice(const QString& text);
    void Tell(const QString& text);

private:
    void StateChanged();
    void NoticeOfProblem();

    std::unique_ptr<GlobalShortcut> m_shortcut;
    QAction* m_item;
    Kind m_kind;
    QKeySequence m_keys;
    bool m_chosenNow = false;
    QString m_told; // what the user was last told about the key
};

} // namespace tolkoran::ui
