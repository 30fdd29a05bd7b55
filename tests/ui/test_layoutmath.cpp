// Anchors and docking, computed without widgets.
#include "ui/toolkit/layoutmath.h"

#include <QtTest>

using namespace tolkoran::ui;

class TestLayoutMath : public QObject {
    Q_OBJECT
private slots:
    void anchors_data() {
        QTest::addColumn<QRect>("design");
        QTest::addColumn<QString>("anchors");
        QTest::addColumn<QRect>("expected");
        // Designed inside 800 x 400, shown inside 750 x 450.
        QTest::newRow("top left stays")
            << QRect(10, 13, 343, 17) << "akTop,akLeft" << QRect(10, 13, 343, 17);
        QTest::newRow("top right moves")
            << QRect(640, 7, 150, 30) << "akTop,akRight" << QRect(590, 7, 150, 30);
        QTest::newRow("right bottom moves both")
            << QRect(485, 366, 150, 30) << "akRight,akBottom" << QRect(435, 416, 150, 30);
        QTest::newRow("left bottom")
            << QRect(10, 366, 150, 30) << "akLeft,akBottom" << QRect(10, 416, 150, 30);
        QTest::newRow("all four stretch")
            << QRect(10, 41, 780, 320) << "akTop,akLeft,akRight,akBottom"
            << QRect(10, 41, 730, 370);
        QTest::newRow("left right stretch")
            << QRect(10, 366, 778, 30) << "akTop,akLeft,akRight" << QRect(10, 366, 728, 30);
    }
    void anchors() {
        QFETCH(QRect, design);
        QFETCH(QString, anchors);
        QFETCH(QRect, expected);
        QCOMPARE(AnchoredRect(design, QSize(800, 400), QSize(750, 450), ParseAnchors(anchors)),
                 expected);
    }

    // The panel of the main window: list at the bottom, input editor and
    // splitter on the left, output editor filling the rest.
    void sideBySide() {
        const QRect inner(1, 1, 728, 318);
        const std::vector<AlignItem> items = {
            {alLeft, QRect(385, 1, 5, 297)},    // splitter
            {alBottom, QRect(1, 298, 778, 21)}, // list
            {alLeft, QRect(1, 1, 384, 297)},    // input
            {alClient, QRect(390, 1, 389, 297)},
        };
        const auto r = AlignRects(inner, items);
        QCOMPARE(r[1], QRect(1, 298, 728, 21));
        QCOMPARE(r[2], QRect(1, 1, 384, 297));
        QCOMPARE(r[0], QRect(385, 1, 5, 297));
        QCOMPARE(r[3], QRect(390, 1, 339, 297));
    }

    // The control whose alignment just changed goes first among equals, so
    // an editor docked beside the splitter lands before it.
    void triggerGoesFirstOnTie() {
        const QRect inner(0, 0, 100, 50);
        const std::vector<AlignItem> items = {
            {alTop, QRect(0, 0, 100, 5)},        // splitter, docked earlier
            {alTop, QRect(0, 0, 100, 20), true}, // editor, docked now
        };
        const auto r = AlignRects(inner, items);
        QCOMPARE(r[1], QRect(0, 0, 100, 20));
        QCOMPARE(r[0], QRect(0, 20, 100, 5));
    }

    void unalignedKeepsPlace() {
        const std::vector<AlignItem> items = {{alNone, QRect(3, 4, 5, 6)}, {alClient, QRect()}};
        const auto r = AlignRects(QRect(0, 0, 10, 10), items);
        QCOMPARE(r[0], QRect(3, 4, 5, 6));
        QCOMPARE(r[1], QRect(0, 0, 10, 10));
    }
};

QTEST_APPLESS_MAIN(TestLayoutMath)
#include "test_layoutmath.moc"
