#include "ui/windowplacement.h"

#include "ui/windowsystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace tolkoran::ui {

WindowPlacement::WindowPlacement(QWidget* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    // The frame is known only while the window is shown.
    if (watched == m_window && event->type() == QEvent::Move && m_window->isVisible()) {
        const QRect frame = m_window->frameGeometry();
        const QRect client = m_window->geometry();
        if (const QPoint offset = client.topLeft() - frame.topLeft(); !offset.isNull()) {
            m_frameOffset = offset;
            m_frameExtra = frame.size() - client.size();
        }
    }
    return false;
}

void WindowPlacement::CentreOnDesktop() {
    // A compositor that places windows itself (Wayland) ignores the
    // program's placement: the window is left to it.
    if (!PlacesOwnWindows())
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->virtualGeometry();
    const QSize size = m_window->size();
    QPoint frame(desktop.x() + std::max(0, (desktop.width() - size.width()) / 2),
                 desktop.y() + std::max(0, (desktop.height() - size.height()) / 2));
    // Centring the client area's size leaves the frame's own width and
    // height beyond the right and bottom edges of a window that nearly
    // fills the screen: such a window moves back until its frame ends at
    // the free area's edge, though never past its top or left edge.
    const QRect free = screen->availableVirtualGeometry();
    const QSize whole = size + FrameSize();
    frame.setX(
        std::max(free.left(), std::min(frame.x(), free.left() + free.width() - whole.width())));
    frame.setY(
        std::max(free.top(), std::min(frame.y(), free.top() + free.height() - whole.height())));
    // A window that was shown before and is hidden now reports no frame, and
    // moving it would put the client area where the frame belongs: its
    // client area goes by the frame it had. Before the first show the window
    // manager learns that the position is the frame's.
    if (!m_window->isVisible() && m_window->testAttribute(Qt::WA_WState_Created) &&
        !m_frameOffset.isNull())
        m_window->setGeometry(QRect(frame + m_frameOffset, size));
    else
        m_window->move(frame);
}

QSize WindowPlacement::StartSize() const {
    // The laid-out controls' smallest room decides when large texts need
    // more than 750 x 400.
    const QSize size = QSize(750, 400).expandedTo(m_window->minimumSizeHint());
    const QScreen* screen =
        m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return size;
    // The frame's width counts too: a window as wide as the screen has its
    // borders outside it.
    return size.boundedTo(screen->availableGeometry().size() - FrameSize());
}

QSize WindowPlacement::FrameSize() const {
    if (const QSize frame = m_window->frameGeometry().size() - m_window->geometry().size();
        !frame.isEmpty())
        return frame;
    // A hidden window reports no frame.
    if (!m_frameExtra.isEmpty())
        return m_frameExtra;
    // Before the first showing the title bar's height and a border on every
    // side stand for it.
    const int border = m_window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return {2 * border, m_window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border};
}

} // namespace tolkoran::ui
