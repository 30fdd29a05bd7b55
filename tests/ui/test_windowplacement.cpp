// Where the window goes and how large it starts, on a window of its own on
// the offscreen screen: centred, never past the free area's top-left
// corner, 750 x 400 unless its controls need more, never more than the
// screen.
#include "ui/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

using tolkoran::ui::WindowPlacement;

class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    // The controls' smallest room is what the layout needs for a child of
    // `minimum`.
    void startSize_data() {
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<bool>("screenBound");
        QTest::newRow("small controls") << QSize(100, 100) << false;
        QTest::newRow("taller controls") << QSize(300, 500) << false;
        QTest::newRow("larger than the screen") << QSize(5000, 4000) << true;
    }
    void startSize() {
        QFETCH(QSize, minimum);
        QFETCH(bool, screenBound);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* controls = new QWidget(&window);
        controls->setMinimumSize(minimum);
        layout->addWidget(controls);
        WindowPlacement placement(&window);
        const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
        const QSize size = placement.StartSize();
        QVERIFY(size.width() <= free.width() && size.height() <= free.height());
        if (screenBound)
            QCOMPARE(size, free - placement.FrameSize());
        else
            QCOMPARE(size, QSize(750, 400).expandedTo(window.minimumSizeHint()));
    }

    // A small window's centre is the desktop's; one as large as the free
    // area starts at its top-left corner, its frame inside it.
    void centred() {
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        const QRect free = QGuiApplication::primaryScreen()->availableVirtualGeometry();
        QWidget small;
        WindowPlacement placeSmall(&small);
        small.resize(300, 200);
        placeSmall.CentreOnDesktop();
        QVERIFY((QRect(small.pos(), small.size()).center() - desktop.center()).manhattanLength() <=
                2);

        QWidget large;
        WindowPlacement placeLarge(&large);
        large.resize(free.size());
        placeLarge.CentreOnDesktop();
        QCOMPARE(large.pos(), free.topLeft());
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "test_windowplacement.moc"
