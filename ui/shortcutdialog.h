// The dialog of the system-wide shortcut's Options item: the keys, Clear to
// switch it off. Escape cancels it whatever the key field holds; a key that
// cannot be a system-wide shortcut is refused there with the reason, and
// the field keeps the key it had.
#pragma once

#include <QDialog>
#include <QKeySequence>
#include <functional>
#include <optional>

class QKeySequenceEdit;
class QLabel;

namespace tolkoran::ui {

class ShortcutDialog : public QDialog {
    Q_OBJECT
public:
    // `prompt` says what the key does; empty for the selection's shortcut.
    ShortcutDialog(QWidget* parent, const QKeySequence& current, const QString& note,
                   const QString& prompt = QString());

    // The chosen key (empty: switched off), or nothing when cancelled.
    static std::optional<QKeySequence> Ask(QWidget* parent, const QKeySequence& current,
                                           const QString& note, const QString& prompt = QString());

    // Ask with `parent` and `prompt` bound, for a ShortcutItem.
    static std::function<std::optional<QKeySequence>(const QKeySequence&, const QString&)>
    Asker(QWidget* parent, const QString& prompt = QString());

    // The key OK gives: the first usable combination typed, else the one
    // the dialog began with; empty after Clear.
    QKeySequence Chosen() const { return m_accepted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Check(const QKeySequence& keys);
    void Refuse(const QString& reason);

    QKeySequenceEdit* m_edit = nullptr;
    QLabel* m_refusal = nullptr;
    QKeySequence m_accepted; // the field's last usable key
    int m_modifiersDown = 0;      // modifier keys held now
    bool m_keySincePress = false; // a key other than a modifier came while they were held
};

} // namespace tolkoran::ui
