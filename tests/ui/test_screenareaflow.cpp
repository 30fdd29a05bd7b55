// "Translate a Screen Area" up to the text, with the real tolkoran-ocr: a
// picked area's text comes out in the pair's source language, an area
// without text and a helper that cannot start are told in a box, and the
// tray picture shows the reading.
#include "ui/screenareaflow.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using tolkoran::ui::ScreenAreaFlow;

namespace {
// Draws black text centred on white. The font size is in pixels, so the letters are equally large
// whatever the screen's resolution. An empty text gives the blank picture nothingRead needs.
QImage Picture(const QString& text) {
    QImage image(240, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 240, 40), Qt::AlignCenter, text);
    return image;
}
} // namespace

// ReadOnce runs one whole reading and gathers what the flow signalled into an Outcome, which the
// tests then compare. The flow asks for the pair through a callback that returns m_pair. That
// field outlives each test, so language() leaves its last row's -1 behind and textRead sets 15
// again.
class ScreenAreaFlowTest : public QObject {
    Q_OBJECT
    int m_pair = 15; // English to Portuguese

    // The signals of one reading: told pairs each message with its warning flag, and busy keeps
    // the values in order.
    struct Outcome {
        QStringList texts;
        QList<QPair<QString, bool>> told;
        QList<bool> busy;
        int forward = 0;
    };

    // The spy and the connections are made before Read, so signals given during the call are
    // counted too.
    Outcome ReadOnce(const QImage& area, const QString& helper) {
        ScreenAreaFlow flow([this] { return m_pair; }, helper);
        Outcome outcome;
        QSignalSpy busy(&flow, &ScreenAreaFlow::Busy);
        connect(&flow, &ScreenAreaFlow::TextRead, this,
                [&](const QString& t) { outcome.texts << t; });
        connect(&flow, &ScreenAreaFlow::Tell, this,
                [&](const QString& t, bool warning) { outcome.told << qMakePair(t, warning); });
        connect(&flow, &ScreenAreaFlow::BringForward, this, [&] { ++outcome.forward; });
        flow.Read(area);
        // A reading is over at its second Busy. If both came during Read, waiting for another
        // would use up the full minute. On a timeout the list stays short and the tests'
        // comparison with true, false fails.
        if (busy.size() < 2)
            busy.wait(60000);
        for (const auto& signal : busy)
            outcome.busy << signal.at(0).toBool();
        return outcome;
    }

private slots:
    void language_data() {
        QTest::addColumn<int>("pair");
        QTest::addColumn<QString>("language");
        QTest::newRow("English to Portuguese") << 15 << "eng";
        QTest::newRow("Japanese to English") << 24 << "jpn";
        // Plain Chinese asks for both scripts, while pair 3 has a known one and asks for
        // Traditional only.
        QTest::newRow("Chinese to English") << 1 << "chi_sim+chi_tra";
        QTest::newRow("Traditional to Simplified") << 3 << "chi_tra";
        QTest::newRow("out of the list") << -1 << "eng"; // the default pair's
    }
    void language() {
        QFETCH(int, pair);
        QFETCH(QString, language);
        m_pair = pair;
        ScreenAreaFlow flow([this] { return m_pair; });
        // Only the language is asked for and no area is read, so this test needs no helper path.
        QCOMPARE(QString::fromStdString(flow.Language()), language);
    }

    void textRead() {
        m_pair = 15;
        const Outcome outcome = ReadOnce(Picture(QStringLiteral("Hello world")),
                                         qEnvironmentVariable("TOLKORAN_TEST_OCR"));
        QCOMPARE(outcome.busy, (QList<bool>{true, false}));
        QCOMPARE(outcome.texts.size(), 1);
        // Looks for one word instead of the exact text, which leaves room for differences in what
        // is recognised around it.
        QVERIFY2(outcome.texts[0].contains(QStringLiteral("Hello")), qPrintable(outcome.texts[0]));
        QVERIFY(outcome.told.isEmpty());
        QCOMPARE(outcome.forward, 1);
    }

    void nothingRead() {
        const Outcome outcome =
            ReadOnce(Picture(QString()), qEnvironmentVariable("TOLKORAN_TEST_OCR"));
        QVERIFY(outcome.texts.isEmpty());
        QCOMPARE(outcome.told.size(), 1);
        QCOMPARE(outcome.told[0].first,
                 QStringLiteral("Nothing to translate: no text was found in the screen area."));
        // Finding no text is told as a plain message, not as a warning, and the window is still
        // brought forward once.
        QVERIFY(!outcome.told[0].second);
        QCOMPARE(outcome.forward, 1);
        QCOMPARE(outcome.busy, (QList<bool>{true, false}));
    }

    // A failed start must be told as a warning and still end with Busy(false), or the tray picture
    // would go on showing a reading. Only the beginning of the message is compared, as the reason
    // after the colon may vary.
    void helperCannotStart() {
        const Outcome outcome =
            ReadOnce(Picture(QStringLiteral("Hello")), QStringLiteral("/nonexistent/tolkoran-ocr"));
        QVERIFY(outcome.texts.isEmpty());
        QCOMPARE(outcome.told.size(), 1);
        QVERIFY2(outcome.told[0].first.startsWith(
                     QStringLiteral("The text in the screen area could not be read: ")),
                 qPrintable(outcome.told[0].first));
        QVERIFY(outcome.told[0].second);
        QCOMPARE(outcome.busy, (QList<bool>{true, false}));
    }
};

QTEST_MAIN(ScreenAreaFlowTest)
#include "test_screenareaflow.moc"
