// A text over one request's size goes in pieces, one request at a time, in
// order: the label counts them, the translation grows with each, Translate
// again stops after the piece in flight, and a failed or stopped run keeps
// what came, marked as partial. The exchange goes to a peer that never
// answers; each piece's answer is handed to it as the client would.
#include "scriptedserver.h"
#include "exchangefixture.h"
#include "net/lhttpclient.h"
#include "ui/serviceexchange.h"
#include "ui/textrun.h"

#include <QSignalSpy>
#include <QtTest>

using tolkoran::ui::ServiceExchange;
using tolkoran::ui::TextRun;

namespace {
void Answer(ServiceExchange& exchange, const QByteArray& page) {
    exchange.Input(page.constData(), qint32(page.size()));
    exchange.DoneInput(nullptr);
}
QByteArray Box(const QByteArray& inner) {
    return "<div id=result_box dir=ltr>" + inner + "</div>";
}
} // namespace

class TestTextRun : public QObject {
    Q_OBJECT


private slots:
    void cleanupTestCase() { qunsetenv("TOLKORAN_SERVICE_HOST"); }

    void run_data() {
        QTest::addColumn<int>("stopIn");  // Translate again while this piece is in flight
        QTest::addColumn<int>("failAt");  // this piece's exchange fails
        QTest::addColumn<int>("pieces");  // translated when the run ends
        QTest::addColumn<QString>("label"); // the label's last text; empty: its own
        // 1 MiB and 10 bytes: four pieces of 256 KiB and one of 10 bytes.
        QTest::newRow("every piece") << 0 << 0 << 5 << QString();
        QTest::newRow("stopped in the second") << 2 << 0 << 2 << "Partial translation: 2 of 5 pieces";
        QTest::newRow("stopped in the last") << 5 << 0 << 5 << QString();
        QTest::newRow("the third fails") << 0 << 3 << 2 << "Partial translation: 2 of 5 pieces";
        QTest::newRow("the first fails") << 0 << 1 << 0 << "Partial translation: 0 of 5 pieces";
    }
    void run() {
        QFETCH(int, stopIn);
        QFETCH(int, failAt);
        QFETCH(int, pieces);
        QFETCH(QString, label);
        ScriptedServer silent;
        qputenv("TOLKORAN_SERVICE_HOST", silent.HostSetting().toUtf8());
        TLHTTPClientComponent client;
        ServiceExchange exchange(&client);
        FeedExchange(&client, &exchange);
        TextRun run(&exchange);
        QSignalSpy progress(&run, &TextRun::Progress);
        QSignalSpy grew(&run, &TextRun::Grew);
        QSignalSpy ended(&run, &TextRun::Ended);
        QSignalSpy failed(&run, &TextRun::Failed);
        QSignalSpy busy(&exchange, &ServiceExchange::Busy);

        run.Start(std::string(1024 * 1024 + 10, 'a'), "en|es");
        QString expected;
        for (int piece = 1; piece <= 5 && run.Active(); ++piece) {
            QVERIFY(silent.WaitForRequests(piece));
            // The request carries the piece whole, and only it.
            const int size = piece < 5 ? 256 * 1024 : 10;
            QVERIFY(silent.requests.last().contains("=" + QByteArray(size, 'a')));
            QVERIFY(!silent.requests.last().contains(QByteArray(size + 1, 'a')));
            QCOMPARE(progress.last()[0].toString(),
                     QStringLiteral("Translating: piece %1 of 5 (Translate again stops)").arg(piece));
            QVERIFY(exchange.Occupied());
            if (piece == stopIn) {
                run.Stop();
                QCOMPARE(progress.last()[0].toString(),
                         QStringLiteral("Stopping after piece %1 of 5").arg(piece));
            }
            if (piece == failAt) {
                exchange.Error(QStringLiteral("The connection closed."));
                break;
            }
            const QByteArray said = "P" + QByteArray::number(piece) + (piece == 2 ? "<br>" : "");
            Answer(exchange, Box(said));
            expected += piece == 2 ? QStringLiteral("P2\r\n") : "P" + QString::number(piece);
            QCOMPARE(grew.last()[0].toString(), expected);
            QCOMPARE(grew.last()[1].toInt(), piece);
        }
        QVERIFY(!run.Active());
        QCOMPARE(silent.requests.size(), failAt ? failAt : pieces);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended[0][0].toString(), expected);
        QCOMPARE(ended[0][1].toInt(), pieces);
        QCOMPARE(ended[0][2].toBool(), pieces == 5);
        QCOMPARE(progress.last()[0].toString(), label);
        QCOMPARE(failed.size(), failAt ? 1 : 0);
        if (failAt)
            QCOMPARE(failed[0][0].toString(), QStringLiteral("The connection closed."));
        // Busy through the whole run, idle once it ended.
        QCOMPARE(busy.size(), 2);
        QVERIFY(!busy.last()[0].toBool());
        QVERIFY(!exchange.Occupied());
    }

    // A text that fits one request goes whole; a page without a result box
    // is a failure with the reason, and no run starts or ends.
    void singleText() {
        ScriptedServer silent;
        qputenv("TOLKORAN_SERVICE_HOST", silent.HostSetting().toUtf8());
        TLHTTPClientComponent client;
        ServiceExchange exchange(&client);
        FeedExchange(&client, &exchange);
        TextRun run(&exchange);
        QSignalSpy translated(&run, &TextRun::Translated);
        QSignalSpy ended(&run, &TextRun::Ended);
        QSignalSpy failed(&run, &TextRun::Failed);
        run.Start("Hello", "en|pt");
        QVERIFY(silent.WaitForRequests(1));
        QVERIFY(!run.Active());
        QVERIFY(!exchange.Occupied()); // Translate again replaces it
        Answer(exchange, "<html>Log in</html>");
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), QStringLiteral("The service's answer holds no translation."));
        run.Start("Hello", "en|pt");
        QVERIFY(silent.WaitForRequests(2));
        Answer(exchange, Box("Ol\xc3\xa1"));
        QCOMPARE(translated.size(), 1);
        QVERIFY(translated[0][0].toString().startsWith(QString::fromUtf8("Ol\xc3\xa1")));
        QCOMPARE(ended.size(), 0);
    }
};

QTEST_MAIN(TestTextRun)
#include "test_textrun.moc"
