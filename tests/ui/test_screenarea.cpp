// The frozen screen an area is dragged on: the rectangle maps to the
// screen's device pixels at any scale, a whole-desktop picture is cut per
// monitor, and Escape or a click without a drag picks nothing.
#include "ui/screenarea.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

using tolkoran::ui::ScreenAreaPicker;

// Checks the picker's two static calculations with plain rectangles, then drives a real picker
// with mouse and key events. The event tests connect their spies before Show, look up the window
// it opened, send the input and expect exactly one of Picked and Cancelled. After either signal
// the picker must no longer be active.
class ScreenAreaTest : public QObject {
    Q_OBJECT
private slots:
    // Both edges are scaled and then rounded outwards. At scale 1.5 the logical span 1 to 4
    // becomes 1.5 to 6, so it starts at device pixel 1 and is 5 wide.
    void devicePixels_data() {
        QTest::addColumn<QRect>("logical");
        QTest::addColumn<QSize>("shotSize");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRect>("device");
        QTest::newRow("scale 1") << QRect(10, 20, 30, 40) << QSize(800, 600) << 1.0 << QRect(10, 20, 30, 40);
        QTest::newRow("scale 2") << QRect(10, 20, 30, 40) << QSize(1600, 1200) << 2.0 << QRect(20, 40, 60, 80);
        // Half pixels are taken in, never cut off.
        QTest::newRow("scale 1.5") << QRect(1, 1, 3, 3) << QSize(1200, 900) << 1.5 << QRect(1, 1, 5, 5);
        // The scaled rectangle starts at (1580, 1180) and would be 100 x 100. The shot ends at
        // 1600 x 1200, which leaves 20 x 20.
        QTest::newRow("past the edge") << QRect(790, 590, 50, 50) << QSize(1600, 1200) << 2.0
                                       << QRect(1580, 1180, 20, 20);
    }
    void devicePixels() {
        QFETCH(QRect, logical);
        QFETCH(QSize, shotSize);
        QFETCH(qreal, ratio);
        QFETCH(QRect, device);
        // Only the size and ratio of the shot matter here, so its pixels are left unfilled.
        QPixmap shot(shotSize);
        shot.setDevicePixelRatio(ratio);
        QCOMPARE(ScreenAreaPicker::DevicePixels(logical, shot), device);
    }

    // The part is the screen's offset from the desktop's corner times the picture's scale. With a
    // desktop starting at -1280, the screen at 0 begins at pixel 1280 of the picture.
    void desktopPart_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("desktop");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("part");
        QTest::addColumn<qreal>("scale");
        const QRect two(0, 0, 2560, 800); // two 1280 x 800 monitors side by side
        QTest::newRow("one monitor") << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800)
                                     << QSize(1280, 800) << QRect(0, 0, 1280, 800) << 1.0;
        QTest::newRow("the right of two") << QRect(1280, 0, 1280, 800) << two << QSize(2560, 800)
                                          << QRect(1280, 0, 1280, 800) << 1.0;
        // The scale follows from the sizes alone: 5120 / 2560 = 2, so the monitor's left edge at
        // 1280 lands on pixel 2560.
        QTest::newRow("the right of two at scale 2") << QRect(1280, 0, 1280, 800) << two
                                                     << QSize(5120, 1600)
                                                     << QRect(2560, 0, 2560, 1600) << 2.0;
        // A desktop whose left edge is not at 0.
        QTest::newRow("desktop starting left of 0") << QRect(0, 0, 1280, 800) << QRect(-1280, 0, 2560, 800)
                                                    << QSize(2560, 800) << QRect(1280, 0, 1280, 800) << 1.0;
    }
    void desktopPart() {
        QFETCH(QRect, screen);
        QFETCH(QRect, desktop);
        QFETCH(QSize, picture);
        QFETCH(QRect, part);
        QFETCH(qreal, scale);
        // Starts at 0, which no row expects, so the scale check passes only if DesktopPart writes
        // the value.
        qreal found = 0;
        QCOMPARE(ScreenAreaPicker::DesktopPart(screen, desktop, picture, &found), part);
        QCOMPARE(found, scale);
    }

    // A shot at scale 2 with a red square at device pixels (200, 100) to
    // (259, 159); the drag in logical pixels around it picks exactly it.
    void dragPicksDevicePixels() {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QSize logical = screen->geometry().size();
        // Twice the logical size together with the ratio of 2.0 set below makes the shot cover the
        // screen exactly.
        QImage image(logical * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The temporary painter ends with this statement, so the drawing is finished before the
        // image is turned into a pixmap.
        QPainter(&image).fillRect(QRect(200, 100, 60, 60), Qt::red);
        QPixmap shot = QPixmap::fromImage(image);
        shot.setDevicePixelRatio(2.0);
        ScreenAreaPicker picker;
        QSignalSpy picked(&picker, &ScreenAreaPicker::Picked);
        QSignalSpy cancelled(&picker, &ScreenAreaPicker::Cancelled);
        picker.Show({{screen, shot}});
        QWidget* window = Window();
        QVERIFY(window);
        // Doubled, the press at (100, 50) is device pixel (200, 100) and the release at (130, 80)
        // is (260, 160), the edge just past the square. The difference is the 60 x 60 expected
        // below.
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 50));
        // Built by hand so that the event itself says the left button is held: no button changes
        // during a move, hence NoButton first and LeftButton in the held buttons.
        QMouseEvent move(QEvent::MouseMove, QPointF(115, 65), window->mapToGlobal(QPointF(115, 65)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(130, 80));
        QCOMPARE(picked.size(), 1);
        QCOMPARE(cancelled.size(), 0);
        const QImage area = picked.at(0).at(0).value<QImage>();
        QCOMPARE(area.size(), QSize(60, 60));
        // Two opposite corners are enough: an area of this size shifted by even one pixel would
        // have white in one of them.
        QCOMPARE(area.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(area.pixelColor(59, 59), QColor(Qt::red));
        QVERIFY(!picker.Active());
    }

    // Each name in this column selects a branch in cancelled(). A name not handled there ends in
    // the last branch and is run as a right click.
    void cancelled_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("a click") << "click";
        QTest::newRow("a drag of 2 pixels") << "tiny";
        QTest::newRow("the right button") << "right";
    }
    void cancelled() {
        QFETCH(QString, how);
        QScreen* screen = QGuiApplication::primaryScreen();
        QPixmap shot(screen->geometry().size());
        shot.fill(Qt::white);
        ScreenAreaPicker picker;
        QSignalSpy picked(&picker, &ScreenAreaPicker::Picked);
        QSignalSpy cancelled(&picker, &ScreenAreaPicker::Cancelled);
        picker.Show({{screen, shot}});
        QWidget* window = Window();
        QVERIFY(window);
        if (how == QLatin1String("escape")) {
            QTest::keyClick(window, Qt::Key_Escape);
        } else if (how == QLatin1String("click")) {
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 50));
        } else if (how == QLatin1String("tiny")) {
            QTest::mousePress(window, Qt::LeftButton, {}, QPoint(50, 50));
            // Two pixels each way is still taken as a click, not as a drag.
            QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(52, 52));
        } else {
            QTest::mouseClick(window, Qt::RightButton, {}, QPoint(50, 50));
        }
        // Exactly one signal, although a click delivers both a press and a release.
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(picked.size(), 0);
        QVERIFY(!picker.Active());
    }

private:
    // Finds the window by its object name, since the tests get no pointer to it from the picker.
    // Hidden windows are passed over, and null comes back if none is showing, which callers must
    // check before sending events.
    static QWidget* Window() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("ScreenAreaWindow") && widget->isVisible())
                return widget;
        return nullptr;
    }
};

QTEST_MAIN(ScreenAreaTest)
#include "test_screenarea.moc"
