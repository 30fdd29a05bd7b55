/*
 * Lets the user cut a rectangle out of frozen pictures of the monitors. GrabScreens or
 * SplitDesktop yields one picture per screen, Show puts each in a window of its own, and the
 * window where the drag ends hands its pixels, or null to cancel, to Finish, which closes them all
 * and emits Picked or Cancelled. Mouse positions are logical while pictures hold device pixels;
 * the picture's device pixel ratio links the two, so it must be set before Show.
 */
#include "ui/screenarea.h"

#include <QBuffer>
#include <QCursor>
#include <algorithm>
#include <cstdlib>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace tolkoran::ui {

// One monitor's frozen picture, full-screen, with the rectangle being dragged.
class AreaWindow : public QWidget {
public:
    AreaWindow(ScreenAreaPicker* picker, QScreen* screen, QPixmap shot)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
          m_picker(picker), m_shot(std::move(shot)) {
        setObjectName(QStringLiteral("ScreenAreaWindow"));
        // The window has no parent, so closing it in Finish is also what deletes it.
        setAttribute(Qt::WA_DeleteOnClose);
        setCursor(Qt::CrossCursor);
        setMouseTracking(false);
        setScreen(screen);
        setGeometry(screen->geometry());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The shot carries its device pixel ratio: drawn at the window's
        // logical size, pixel for pixel.
        painter.drawPixmap(0, 0, m_shot);
        // Empty before a drag, when both corners are still (0, 0): the whole picture is then
        // dimmed and no frame drawn.
        const QRect area = Area();
        // The picture outside the area dimmed, the area framed.
        QRegion outside(rect());
        if (!area.isEmpty())
            outside -= QRegion(area);
        painter.setClipRegion(outside);
        painter.fillRect(rect(), QColor(0, 0, 0, 90));
        painter.setClipping(false);
        if (!area.isEmpty()) {
            painter.setPen(QPen(QColor(0x33, 0x99, 0xFF), 2));
            // drawRect's outline spans one pixel more than the rectangle's width and height, hence
            // one less here.
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Another button cancels even in the middle of a left-button drag.
        if (event->button() != Qt::LeftButton) {
            m_picker->Finish(nullptr);
            return;
        }
        m_dragging = true;
        m_start = m_end = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!m_dragging)
            return;
        m_end = event->position().toPoint();
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!m_dragging || event->button() != Qt::LeftButton)
            return;
        m_dragging = false;
        m_end = event->position().toPoint();
        const QRect area = Area();
        // A click, or a drag of a few pixels, picks nothing.
        constexpr int kLeast = 4;
        // Both sides must reach the limit: 200 x 3 cancels, 4 x 4 is taken.
        if (area.width() < kLeast || area.height() < kLeast) {
            m_picker->Finish(nullptr);
            return;
        }
        // The image lives only until Finish returns, so a receiver of Picked that keeps it needs
        // its own copy.
        const QImage pixels = m_shot.copy(ScreenAreaPicker::DevicePixels(area, m_shot)).toImage();
        m_picker->Finish(&pixels);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            m_picker->Finish(nullptr);
    }

private:
    // The pixels between where the drag began and where the pointer is:
    // from (100, 50) to (130, 80) is 30 x 30.
    QRect Area() const {
        const QPoint topLeft(std::min(m_start.x(), m_end.x()), std::min(m_start.y(), m_end.y()));
        // Plain differences, since a QRect made from the two corner points would count both ends:
        // 31 x 31 in the example above.
        const QSize size(std::abs(m_end.x() - m_start.x()), std::abs(m_end.y() - m_start.y()));
        // While the button is held, positions also come from outside the window, even negative
        // ones; the area is cut to the window.
        return QRect(topLeft, size).intersected(rect());
    }

    ScreenAreaPicker* m_picker;
    QPixmap m_shot;
    bool m_dragging = false;
    QPoint m_start;
    QPoint m_end;
};

ScreenAreaPicker::~ScreenAreaPicker() {
    // Windows still open have no other owner; a QPointer to one already gone is null, which delete
    // ignores.
    for (const QPointer<QWidget>& window : std::as_const(m_windows))
        delete window.data();
}

QVector<QPair<QScreen*, QPixmap>> ScreenAreaPicker::GrabScreens() {
    QVector<QPair<QScreen*, QPixmap>> shots;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return shots;
    for (QScreen* screen : QGuiApplication::screens()) {
        QPixmap shot = screen->grabWindow(0);
        // A screen that gives no picture is left out, so the list can be shorter than the list of
        // screens.
        if (!shot.isNull())
            shots.append({screen, shot});
    }
    return shots;
}

QRect ScreenAreaPicker::DevicePixels(const QRect& logical, const QPixmap& shot) {
    const qreal ratio = shot.devicePixelRatio();
    const QRectF scaled(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                        logical.height() * ratio);
    // Rounded outwards, so that partly covered pixels are kept: at ratio 1.5, (10, 10) sized 21 x
    // 21 becomes (15, 15) sized 31.5 x 31.5, then 32 x 32. The cut keeps the rounding inside the
    // shot.
    return scaled.toAlignedRect().intersected(QRect(QPoint(0, 0), shot.size()));
}

QByteArray ScreenAreaPicker::Png(const QImage& area) {
    // Without compression: the picture goes through a pipe, where squeezing
    // it would cost more time than it saves.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    area.save(&buffer, "PNG", 100);
    return png;
}

QRect ScreenAreaPicker::DesktopPart(const QRect& screen, const QRect& desktop,
                                    const QSize& pictureSize, qreal* scale) {
    // The portal's picture holds every monitor at one scale, the largest.
    *scale = desktop.width() > 0 ? static_cast<qreal>(pictureSize.width()) / desktop.width() : 1.0;
    // Measured from the desktop's corner, which need not be (0, 0). Two 1920 x 1080 monitors side
    // by side in a picture 7680 wide give scale 2, and the right one starts at x = 3840.
    const QRectF part((screen.x() - desktop.x()) * *scale, (screen.y() - desktop.y()) * *scale,
                      screen.width() * *scale, screen.height() * *scale);
    return part.toAlignedRect().intersected(QRect(QPoint(0, 0), pictureSize));
}

QVector<QPair<QScreen*, QPixmap>> ScreenAreaPicker::SplitDesktop(const QImage& desktop) {
    QVector<QPair<QScreen*, QPixmap>> shots;
    QRect all;
    for (QScreen* screen : QGuiApplication::screens())
        all |= screen->geometry();
    for (QScreen* screen : QGuiApplication::screens()) {
        qreal scale = 1.0;
        const QRect part = DesktopPart(screen->geometry(), all, desktop.size(), &scale);
        // A null picture is 0 x 0, so every part is empty and so is the list, which ScreenAreaFlow
        // reports as unreadable.
        if (part.isEmpty())
            continue;
        QPixmap shot = QPixmap::fromImage(desktop.copy(part));
        shot.setDevicePixelRatio(scale);
        shots.append({screen, shot});
    }
    return shots;
}

void ScreenAreaPicker::Show(const QVector<QPair<QScreen*, QPixmap>>& shots) {
    if (Active())
        return;
    for (const auto& [screen, shot] : shots) {
        auto* window = new AreaWindow(this, screen, shot);
        m_windows.append(window);
        window->showFullScreen();
    }
    // The keyboard comes to the picture under the pointer, for Escape.
    if (!m_windows.isEmpty()) {
        // The first window takes the keyboard when the pointer is over none of them.
        QWidget* first = m_windows.front();
        for (const QPointer<QWidget>& window : std::as_const(m_windows))
            if (window->geometry().contains(QCursor::pos()))
                first = window;
        first->raise();
        first->activateWindow();
        first->grabKeyboard();
    }
}

void ScreenAreaPicker::Finish(const QImage* area) {
    if (!Active())
        return;
    // Emptied before closing and emitting, so that a further Finish does nothing and a receiver of
    // the signals can already call Show again.
    const QVector<QPointer<QWidget>> windows = std::exchange(m_windows, {});
    for (const QPointer<QWidget>& window : windows)
        if (window) {
            window->releaseKeyboard();
            window->close();
        }
    if (area)
        emit Picked(*area);
    else
        emit Cancelled();
}

} // namespace tolkoran::ui
