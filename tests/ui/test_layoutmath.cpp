// Anchors, computed without widgets.
#include "ui/toolkit/layoutmath.h"

#include <QtTest>

using namespace tolkoran::ui;

// Checks the arithmetic that places a control when its parent's size differs from the designed
// one. Each row of the first test gives a designed rectangle, a list of anchor words and the
// rectangle expected; the words go through ParseAnchors and its result into AnchoredRect. The
// parent gets 50 narrower and 50 taller, so a mix-up of the two axes shows as a wrong sign.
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
        // The gap to the right edge is kept: 800 - (640 + 150) = 10, so x becomes 750 - 10 - 150 =
        // 590.
        QTest::newRow("top right moves")
            << QRect(640, 7, 150, 30) << "akTop,akRight" << QRect(590, 7, 150, 30);
        QTest::newRow("right bottom moves both")
            << QRect(485, 366, 150, 30) << "akRight,akBottom" << QRect(435, 416, 150, 30);
        QTest::newRow("left bottom")
            << QRect(10, 366, 150, 30) << "akLeft,akBottom" << QRect(10, 416, 150, 30);
        QTest::newRow("all four stretch")
            << QRect(10, 41, 780, 320) << "akTop,akLeft,akRight,akBottom"
            << QRect(10, 41, 730, 370);
        // Without akBottom the height and y stay as designed although the parent grows; only the
        // width follows, 778 - 50 = 728.
        QTest::newRow("left right stretch")
            << QRect(10, 366, 778, 30) << "akTop,akLeft,akRight" << QRect(10, 366, 728, 30);
    }
    void anchors() {
        QFETCH(QRect, design);
        QFETCH(QString, anchors);
        QFETCH(QRect, expected);
        QCOMPARE(AnchoredRect(design, QSize(800, 400), QSize(750, 450), *ParseAnchors(anchors)),
                 expected);
    }

    // A word that is no anchor is refused, not dropped: dropping it would
    // quietly leave the control where it was designed.
    void unknownAnchorWordRefused_data() {
        QTest::addColumn<QString>("text");
        // One valid word does not save the list: the whole text is refused.
        QTest::newRow("typo") << "akTop,akLeftt";
        QTest::newRow("alignment word") << "alClient";
        QTest::newRow("lower case") << "aktop";
    }
    void unknownAnchorWordRefused() {
        QFETCH(QString, text);
        QVERIFY(!ParseAnchors(text).has_value());
    }
};

QTEST_APPLESS_MAIN(TestLayoutMath)
#include "test_layoutmath.moc"
