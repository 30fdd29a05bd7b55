#include "ui/toolkit/form.h"

#include "ui/toolkit/messagebox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <exception>

namespace tolkoran::ui {

TForm::TForm(QWidget* parent) : QWidget(parent) {
    // The window itself takes the focus when shown, so that no control has
    // it until the user moves it there; Tab still skips the window.
    setFocusPolicy(Qt::ClickFocus);
    qApp->installEventFilter(this);
}

TForm::~TForm() {
    if (qApp)
        qApp->removeEventFilter(this);
}

void TForm::Loaded() {
    m_designSize = size();
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        const QVariant text = w->property("Anchors");
        if (!text.isValid())
            continue;
        const auto anchors = ParseAnchors(text.toString());
        if (!anchors)
            qFatal("Window definition: %s has unknown anchors \"%s\"",
                   qPrintable(w->objectName()), qPrintable(text.toString()));
        m_anchored[w] = {w->geometry(), *anchors};
    }
    m_loaded = true;
    emit OnCreate();
}

QPushButton* TForm::DefaultButton() const {
    return m_defaultButtonName.isEmpty() ? nullptr : findChild<QPushButton*>(m_defaultButtonName);
}

void TForm::SetPosition(TPosition position) {
    if (position == m_position)
        return;
    m_position = position;
    if (isVisible())
        ApplyPlacement();
}

void TForm::SetBounds(int left, int top, int width, int height) {
    move(left, top);
    resize(width, height);
}

QPoint TForm::CentredFramePosition() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return pos();
    const QRect desktop = screen->virtualGeometry();
    const int left = std::max(0, (desktop.width() - width()) / 2);
    const int top = std::max(0, (desktop.height() - height()) / 2);
    return QPoint(desktop.x() + left, desktop.y() + top);
}

void TForm::ApplyPlacement() {
    if (m_position != poDesktopCenter)
        return;
    const QPoint target = CentredFramePosition();
    if (isVisible() || m_frameOffset.isNull()) {
        move(target);
    } else {
        // Hidden, the window system reports no frame, and moving would
        // place the client area where the frame belongs: place the client
        // area by the offset measured while it was framed.
        setGeometry(QRect(target + m_frameOffset, size()));
    }
}

void TForm::RememberFrameOffset() {
    if (!isVisible())
        return;
    const QPoint offset = geometry().topLeft() - frameGeometry().topLeft();
    if (!offset.isNull())
        m_frameOffset = offset;
}

void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    RememberFrameOffset();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_position != poDesktopCenter || event->spontaneous())
        return;
    // The frame a window manager adds is known only some time after the
    // window is mapped; a placement made before may have put the client
    // area where the frame belongs. Once the frame is known, that case is
    // corrected; any other position (the user's own) is left alone.
    m_placementChecks = 5;
    auto check = [this] {
        if (m_placementChecks <= 0 || !isVisible())
            return;
        --m_placementChecks;
        if (frameGeometry() == geometry())
            return; // frame not known yet
        RememberFrameOffset();
        m_placementChecks = 0;
        const QPoint target = CentredFramePosition();
        if (geometry().topLeft() == target && frameGeometry().topLeft() != target)
            move(target);
    };
    for (int delay : {0, 60, 250, 600, 1200})
        QTimer::singleShot(delay, this, check);
}

void TForm::setVisible(bool visible) {
    if (visible && !isVisible())
        ApplyPlacement();
    if (visible && !m_shownOnce) {
        // The first focus goes to the active control; a hidden one cannot
        // take it, and then the window keeps it and no control has it.
        m_shownOnce = true;
        auto* active =
            m_activeControlName.isEmpty() ? nullptr : findChild<QWidget*>(m_activeControlName);
        if (active && !active->isHidden() && active->focusPolicy() != Qt::NoFocus)
            active->setFocus(Qt::ActiveWindowFocusReason);
        else
            setFocus(Qt::ActiveWindowFocusReason);
    }
    QWidget::setVisible(visible);
}

void TForm::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    if (auto* app = TApplication::Instance(); app && app->MainForm() == this)
        app->quit();
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RememberFrameOffset();
    ApplyAnchors();
}

void TForm::ApplyAnchors() {
    if (!m_loaded)
        return;
    for (auto& [widget, info] : m_anchored) {
        widget->setGeometry(AnchoredRect(info.design, m_designSize, size(), info.anchors));
        // A hidden panel's layout follows only when shown; its controls
        // take their places now, so that they are right before that too.
        if (QLayout* layout = widget->layout())
            layout->activate();
    }
}

namespace {
// The character a key press types, as the key-press events see it.
char TypedChar(const QKeyEvent* key) {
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

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
bool IsPlainEnter(const QKeyEvent* key) {
    return IsEnter(key) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    auto* target = qobject_cast<QWidget*>(watched);
    // Each key event is seen once: at the control that has the focus, or at
    // the window when no control has it.
    QWidget* focus = focusWidget();
    if (!focus)
        focus = this;
    if (!target || target != focus)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);

    if (event->type() == QEvent::KeyPress) {
        if (IsPlainEnter(key) && !key->isAutoRepeat())
            m_enterTarget = target;
        if (m_keyPreview && OnKeyPress) {
            char ch = TypedChar(key);
            if (ch != 0) {
                OnKeyPress(this, ch);
                if (ch == 0)
                    return true;
            }
        }
        // A button takes Enter whatever the modifiers; Enter with Shift,
        // Ctrl or Alt presses no button here.
        if (IsEnter(key) && !IsPlainEnter(key) && qobject_cast<QPushButton*>(target))
            return true;
        return QWidget::eventFilter(watched, event);
    }

    // Enter released where it was pressed presses the default button,
    // unless a button has the focus: that one handles Enter itself.
    if (IsPlainEnter(key) && !key->isAutoRepeat()) {
        const bool sameTarget = m_enterTarget == target;
        m_enterTarget = nullptr;
        QPushButton* button = DefaultButton();
        if (sameTarget && button && isVisible() && !qobject_cast<QPushButton*>(target) &&
            button->isEnabled())
            button->click();
    }
    return QWidget::eventFilter(watched, event);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Hiding the window must not end the program; the main window's real
    // close does.
    setQuitOnLastWindowClosed(false);
}

TApplication* TApplication::Instance() {
    return qobject_cast<TApplication*>(qApp);
}

namespace {
QString& TitleStore() {
    static QString title;
    return title;
}
} // namespace

QString TApplication::Title() {
    return TitleStore();
}
void TApplication::SetTitle(const QString& title) {
    TitleStore() = title;
}

int TApplication::Run() {
    if (ShowMainForm && m_mainForm)
        m_mainForm->Show();
    return exec();
}

QString TApplication::ErrorReportText(const QString& message) {
    QString text = message;
    if (!text.endsWith('.'))
        text += '.';
    return text +
           "\r\rPress Ok to ignore and risk data corruption.\rPress Cancel to kill the program.";
}

void TApplication::ShowException(const QString& message) {
    if (MessageBox(ErrorReportText(message), Title(), MB_OKCANCEL | MB_ICONERROR) == IDCANCEL)
        std::_Exit(1);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
    return false;
}

} // namespace tolkoran::ui
