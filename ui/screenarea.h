// "Translate a Screen Area": the screen frozen and shown full-screen, one
// window per monitor, where the user drags a rectangle. Escape, a click
// without a drag or leaving the windows some other way cancels.
#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QVector>

class QScreen;
class QWidget;

namespace tolkoran::ui {

class ScreenAreaPicker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ScreenAreaPicker() override;

    // Freezes the screens as they are now, pictures taken by the caller
    // (one per monitor, with their device pixel ratio), and shows them.
    void Show(const QVector<QPair<QScreen*, QPixmap>>& shots);
    bool Active() const { return !m_windows.isEmpty(); }
    // Every monitor's picture taken now; on X11 by the program itself.
    // Empty when the window system gives none (Wayland).
    static QVector<QPair<QScreen*, QPixmap>> GrabScreens();
    // The part of `shot` under a rectangle given in the window's own
    // (logical) coordinates, in the shot's device pixels.
    static QRect DevicePixels(const QRect& logical, const QPixmap& shot);
    // The area as the PNG the text-recognition helper is sent.
    static QByteArray Png(const QImage& area);
    // A picture of the whole desktop (from the Screenshot portal) cut into
    // one per monitor, each with the picture's own scale as its device
    // pixel ratio.
    static QVector<QPair<QScreen*, QPixmap>> SplitDesktop(const QImage& desktop);
    // The part of a desktop picture of `pictureSize` that shows the monitor
    // at `screen` (logical coordinates) in a desktop spanning `desktop`;
    // `scale` is set to the picture's pixels per logical pixel.
    static QRect DesktopPart(const QRect& screen, const QRect& desktop, const QSize& pictureSize,
                             qreal* scale);

signals:
    // The area's pixels, at the screen's own resolution.
    void Picked(const QImage& area);
    void Cancelled();

private:
    friend class AreaWindow;
    void Finish(const QImage* area);

    QVector<QPointer<QWidget>> m_windows;
};

} // namespace tolkoran::ui
