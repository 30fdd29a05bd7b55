#include "ui/windowkeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QList>
#include <QPushButton>
#include <QWidget>

namespace tolkoran::ui {

namespace {
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
bool IsPlainEnter(const QKeyEvent* key) {
    return IsEnter(key) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

WindowKeys::WindowKeys(QWidget* window, std::initializer_list<QWidget*> controls,
                       std::initializer_list<QWidget*> editors, QAbstractButton* defaultButton,
                       Handlers handlers)
    : QObject(window), m_window(window), m_editors(editors), m_defaultButton(defaultButton),
      m_handlers(std::move(handlers)) {
    window->installEventFilter(this);
    for (QWidget* control : controls)
        control->installEventFilter(this);
}

char WindowKeys::TypedChar(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    default:
        break;
    }
    const QString text = key->text();
    if (text.size() == 1 && text.at(0).unicode() < 256)
        return static_cast<char>(text.at(0).unicode());
    return 0;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // A key a control leaves alone goes on to the window; it is taken once,
    // at the control.
    if (QWidget* focus = m_window->focusWidget(); watched == m_window && focus && focus != m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress)
        return KeyPressed(watched, key);
    // Enter released where it was pressed presses the default button,
    // unless a button has the focus: that one handles Enter itself.
    if (IsPlainEnter(key) && !key->isAutoRepeat()) {
        const bool sameTarget = std::exchange(m_enterTarget, nullptr) == watched;
        if (sameTarget && !qobject_cast<QPushButton*>(watched) && m_window->isVisible() &&
            m_defaultButton->isEnabled())
            m_defaultButton->click();
    }
    return false;
}

bool WindowKeys::KeyPressed(QObject* watched, QKeyEvent* key) {
    const bool inEditor = m_editors.contains(watched);
    if (IsPlainEnter(key) && !key->isAutoRepeat())
        m_enterTarget = watched;
    // The window previews every character before the control sees it.
    if (char ch = TypedChar(key); ch != 0) {
        m_handlers.window(m_window, ch);
        if (inEditor && ch != 0)
            m_handlers.editor(watched, ch);
        if (ch == 0)
            return true;
    }
    // Tab moves the focus out of an editor too.
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    if (inEditor && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        if (key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Tab && (mods & Qt::ShiftModifier)))
            return m_handlers.moveFocus(false);
        if (key->key() == Qt::Key_Tab)
            return m_handlers.moveFocus(true);
    }
    // A button takes Enter whatever the modifiers; Enter with Shift, Ctrl or
    // Alt presses no button here.
    return IsEnter(key) && !IsPlainEnter(key) && qobject_cast<QPushButton*>(watched) != nullptr;
}

} // namespace tolkoran::ui
