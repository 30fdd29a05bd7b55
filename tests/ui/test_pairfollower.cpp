// The pair list as the text has it, on a list, label and editor of their
// own: text from elsewhere chooses the pair for its language and the label
// says so once the translation shows (not after a failure), typed text is
// only offered a pair, and nothing changes while a translation is under way.
#include "protocol/pairs.h"
#include "ui/pairfollower.h"
#include "ui/pairmarks.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

using tolkoran::ui::PairFollower;

namespace {
const QString kLabel = QStringLiteral("Choose the languages");
const QString kGerman =
    QStringLiteral("Die Kinder spielen heute im Garten, weil die Sonne scheint.");
const QString kPortuguese =
    QStringLiteral("A crian\u00e7a est\u00e1 feliz hoje porque n\u00e3o tem escola.");

int Pair(const char* code) {
    for (std::size_t i = 0; i < tolkoran::kLangPairs.size(); ++i)
        if (tolkoran::kLangPairs[i].code == code)
            return int(i);
    return -1;
}
} // namespace

class PairFollowerTest : public QObject {
    Q_OBJECT

    struct Parts {
        QComboBox list;
        QLabel label{kLabel};
        QTextEdit input;
        bool idle = true;
        PairFollower follower{&list, &label, &input, kLabel, [this] { return idle; }};
        Parts() {
            for (const auto& pair : tolkoran::kLangPairs)
                list.addItem(QString::fromLatin1(pair.code.data(), qsizetype(pair.code.size())));
            list.setCurrentIndex(tolkoran::kDefaultLangPair);
            label.setText(kLabel);
        }
    };

private slots:
    void initTestCase() { tolkoran::ui::PairMarks::SetAskingForTesting(false); }

    void textFromElsewhere_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("pair");
        QTest::addColumn<QString>("label");
        QTest::newRow("German") << kGerman << true << false << Pair("de|en")
                                << "Translated as German: German to English";
        QTest::newRow("failed") << kGerman << true << true << Pair("de|en") << kLabel;
        QTest::newRow("busy") << kGerman << false << false << int(tolkoran::kDefaultLangPair)
                              << kLabel;
        QTest::newRow("too short")
            << "Ja" << true << false << int(tolkoran::kDefaultLangPair) << kLabel;
    }
    void textFromElsewhere() {
        QFETCH(QString, text);
        QFETCH(bool, idle);
        QFETCH(bool, failed);
        QFETCH(int, pair);
        QFETCH(QString, label);
        Parts parts;
        parts.idle = idle;
        parts.follower.Follow(text);
        QCOMPARE(parts.list.currentIndex(), pair);
        if (failed)
            parts.follower.Forget();
        parts.follower.Shown();
        QCOMPARE(parts.label.text(), label);
    }

    void typedTextIsOffered() {
        Parts parts;
        parts.input.setPlainText(kPortuguese);
        const QString offer =
            QStringLiteral("This looks like Portuguese: Ctrl+L for Portuguese to English");
        QTRY_COMPARE(parts.label.text(), offer);
        QCOMPARE(parts.list.currentIndex(), int(tolkoran::kDefaultLangPair));
        // Not while a translation is under way.
        parts.idle = false;
        parts.follower.TakeOffer();
        QCOMPARE(parts.list.currentIndex(), int(tolkoran::kDefaultLangPair));
        parts.idle = true;
        parts.follower.TakeOffer();
        QCOMPARE(parts.list.currentIndex(), Pair("pt|en"));
        QCOMPARE(parts.label.text(), kLabel);
        // Progress in the label is never replaced by an offer.
        parts.list.setCurrentIndex(Pair("es|en"));
        parts.label.setText(QStringLiteral("Translating piece 1 of 3"));
        QTest::qWait(500);
        QCOMPARE(parts.label.text(), QStringLiteral("Translating piece 1 of 3"));
    }

    void reverse() {
        Parts parts;
        QSignalSpy notices(&parts.follower, &PairFollower::Notice);
        QCOMPARE(parts.follower.Reverse(), Pair("pt|en"));
        QCOMPARE(notices.size(), 0);
        // Chinese to English has no pair the other way round.
        parts.list.setCurrentIndex(Pair("zh|en"));
        QCOMPARE(parts.follower.Reverse(), -1);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(parts.label.text(), notices[0][0].toString());
        QVERIFY2(parts.label.text().startsWith(QStringLiteral(
                     "The list has no pair the other way round from Chinese to English")),
                 qPrintable(parts.label.text()));
    }
};

QTEST_MAIN(PairFollowerTest)
#include "test_pairfollower.moc"
