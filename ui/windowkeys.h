// The main window's key rules, as an event filter on the window and its
// controls: every typed character passes the window's key handlers first
// (Escape closes), Tab moves the focus out of the editors too, and Enter
// released where it was pressed presses the default button.
#pragma once

#include <QObject>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace tolkoran::ui {

class WindowKeys : public QObject {
    Q_OBJECT
public:
    // A key handler as the window has them: the character typed, which it
    // may set to 0 to swallow the key.
    using KeyPress = std::function<void(QObject* sender, char& key)>;
    struct Handlers {
        KeyPress window; // every character typed into the window
        KeyPress editor; // then, for one typed into an editor
        // Moves the focus to the next (true) or previous control; true when it moved.
        std::function<bool(bool next)> moveFocus;
    };

    // Filters the keys of `window` and `controls`; `editors` are among them.
    WindowKeys(QWidget* window, std::initializer_list<QWidget*> controls,
               std::initializer_list<QWidget*> editors, QAbstractButton* defaultButton,
               Handlers handlers);

    // The character a key press types, as the handlers see it (27 Escape,
    // 13 Enter, 9 Tab, 8 Backspace, Latin-1 text), 0 for none.
    static char TypedChar(const QKeyEvent* key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeyPressed(QObject* watched, QKeyEvent* key);

    QWidget* m_window;
    QList<QWidget*> m_editors;
    QAbstractButton* m_defaultButton;
    Handlers m_handlers;
    // The control that took the last plain Enter press; its release there
    // presses the default button.
    QObject* m_enterTarget = nullptr;
};

} // namespace tolkoran::ui
