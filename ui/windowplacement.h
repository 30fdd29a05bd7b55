// Where the main window goes and how large it is: centred on the desktop
// each time it is shown, 750 x 400 at first (more for large texts, never
// more than the screen's free area), with the window manager's frame
// counted: as it is while shown, as it was when shown before, or an
// estimate before the first showing.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

namespace tolkoran::ui {

class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // Learns the frame of `window` from its moves while it is shown.
    explicit WindowPlacement(QWidget* window);

    // Moves the window to the centre of the desktop, keeping its size.
    void CentreOnDesktop();
    QSize StartSize() const;
    // The frame's size beyond the client area's.
    QSize FrameSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QPoint m_frameOffset; // from the frame's corner to the client area's
    QSize m_frameExtra;
};

} // namespace tolkoran::ui
