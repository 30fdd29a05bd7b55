// The answer side of the window: collecting the page, cutting and decoding
// the result box, and reporting failures, first with the handlers called
// directly, then through real loopback connections.
#include "scriptedserver.h"
#include "ui/toolkit/memo.h"
#include "ui/toolkit/synedit.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QPushButton>

using namespace tolkoran::ui;

namespace {
const QString kNetworkError =
    QStringLiteral("Some error when getting data from Internet. Please check you connection");

QByteArray Http(const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}
QByteArray Box(const QByteArray& inner) {
    return "<html><body><div id=result_box dir=ltr>" + inner + "</div></body></html>";
}
int ErrorBoxes() {
    int n = 0;
    for (const auto& m : MessageBoxSeam::shown())
        n += m.text == kNetworkError;
    return n;
}
} // namespace

class TestTranslation : public QObject {
    Q_OBJECT
    TfrMain* w = nullptr;

    // A request to a peer that never answers empties the page store; the
    // answer is then handed to the handlers as the client would.
    void Deliver(const QList<QByteArray>& pieces) {
        ScriptedServer silent;
        qputenv("TOLKORAN_SERVICE_HOST", silent.HostSetting().toUtf8());
        w->btTranslate->click();
        QVERIFY(silent.WaitForRequests(1));
        for (const QByteArray& piece : pieces)
            QCOMPARE(w->LHTTPTranslatorInput(nullptr, piece.constData(), piece.size()),
                     piece.size());
        w->LHTTPTranslatorDoneInput(nullptr);
    }

private slots:
    void initTestCase() { w = new TfrMain(); }
    void cleanupTestCase() { delete w; }
    void init() {
        MessageBoxSeam::clear();
        MessageBoxSeam::setAutoAnswer(true);
    }

    void answerPages_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QString>("after");
        QTest::newRow("references and line break")
            << "old" << QList<QByteArray>{Box("Ol&#39;a &amp; b<br>c")} << "Ol'a & b\r\nc\r\n";
        QTest::newRow("empty box empties the output") << "old" << QList<QByteArray>{Box("")} << "";
        QTest::newRow("quoted marker not recognised")
            << "old" << QList<QByteArray>{"<div id=\"result_box\" dir=\"ltr\">x</div>"}
            << "old\r\n";
        QTest::newRow("upper-case marker not recognised")
            << "old" << QList<QByteArray>{"<DIV id=result_box dir=ltr>x</DIV>"} << "old\r\n";
        QTest::newRow("first box and first end win")
            << ""
            << QList<QByteArray>{"<div id=result_box dir=ltr>a<div>b</div>c</div><div "
                                 "id=result_box dir=ltr>z</div>"}
            << "a<div>b\r\n";
        QTest::newRow("marker split across pieces")
            << ""
            << QList<QByteArray>{"<html><div id=resu", "lt_box dir=ltr>Ol", "\xc3\xa1</d", "iv>"}
            << QString::fromUtf8("Ol\xc3\xa1\r\n");
        QTest::newRow("no box: previous output decoded once more")
            << "a<br>b &amp;amp;" << QList<QByteArray>{"<html>404</html>"} << "a\r\nb &amp;\r\n";
        QTest::newRow("start marker without end")
            << "keep" << QList<QByteArray>{"<div id=result_box dir=ltr>never closed"} << "keep\r\n";
        QTest::newRow("escaped tag stays text")
            << "" << QList<QByteArray>{Box("&lt;br&gt; &amp;lt;")} << "<br> &lt;\r\n";
    }
    void answerPages() {
        QFETCH(QString, before);
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QString, after);
        w->SynOutput->SetText(before);
        Deliver(pieces);
        QCOMPARE(w->SynOutput->Text(), after);
        QVERIFY(TrayShows(w, IconIdle));
    }

    void pageStoreKeepsEveryByte() {
        const QByteArray withNul("a\0b", 3);
        Deliver({withNul, QByteArray(), "c"});
        QCOMPARE(w->MemoHTML->Text(), QByteArray("a\0bc", 4));
        QCOMPARE(w->MemoHTML->SelStart(), w->MemoHTML->Text().size());
        QVERIFY(!w->MemoHTML->isVisible());
    }

    // Through the real client and a loopback peer.
    void resultShownAndIconIdle() {
        ScriptedServer server;
        server.answer = Http(Box("Ol\xc3\xa1 mundo"));
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        w->SynInput->SetText("Hello world");
        w->btTranslate->click();
        QVERIFY(TrayShows(w, IconBusy));
        QTRY_COMPARE(w->SynOutput->Text(), QString::fromUtf8("Ol\xc3\xa1 mundo\r\n"));
        QVERIFY(TrayShows(w, IconIdle));
        // A second request goes over the same connection.
        server.answer = Http(Box("dois"));
        w->btTranslate->click();
        QTRY_COMPARE(w->SynOutput->Text(), QStringLiteral("dois\r\n"));
        QCOMPARE(server.connections, 1);
        QCOMPARE(ErrorBoxes(), 0);
    }

    void failuresAreReported_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("closed mid-body") << QByteArray(
            "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<div id=result_box dir=ltr>x");
        QTest::newRow("rejected answer")
            << QByteArray("HTTP/2.0 200 OK\r\nContent-Length: 0\r\n\r\n");
        QTest::newRow("unknown coding")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nxx");
    }
    void failuresAreReported() {
        QFETCH(QByteArray, answer);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s, answer] {
                s->readAll();
                s->write(answer);
                s->disconnectFromHost();
            });
        });
        qputenv("TOLKORAN_SERVICE_HOST",
                QByteArray("127.0.0.1:") + QByteArray::number(server.serverPort()));
        w->SynOutput->SetText("before");
        w->btTranslate->click();
        QTRY_COMPARE(ErrorBoxes(), 1);
        QCOMPARE(MessageBoxSeam::shown().back().caption, QStringLiteral("Tolkoran"));
        QCOMPARE(MessageBoxSeam::shown().back().flags, int(MB_OK));
        QVERIFY(TrayShows(w, IconIdle));
        QCOMPARE(w->SynOutput->Text(), QStringLiteral("before\r\n"));
    }

    void refusedConnection() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        qputenv("TOLKORAN_SERVICE_HOST", QByteArray("127.0.0.1:") + QByteArray::number(port));
        w->btTranslate->click();
        QTRY_COMPARE(ErrorBoxes(), 1);
        QVERIFY(TrayShows(w, IconIdle));
    }

    // The icon turns idle only once the error box is closed.
    void iconBusyWhileErrorBoxOpen() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        qputenv("TOLKORAN_SERVICE_HOST", QByteArray("127.0.0.1:") + QByteArray::number(port));
        bool busyWhileOpen = false;
        MessageBoxSeam::setOnShow(
            [&](const ShownMessage&) { busyWhileOpen = TrayShows(w, IconBusy); });
        w->btTranslate->click();
        QTRY_COMPARE(ErrorBoxes(), 1);
        MessageBoxSeam::setOnShow(nullptr);
        QVERIFY(busyWhileOpen);
        QVERIFY(TrayShows(w, IconIdle));
    }

    // A second press while the first answer arrives: the first answer is
    // abandoned and can never land in the new request's page.
    void secondPressAbandonsFirst() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket*> peers;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = server.nextPendingConnection();
            peers.append(s);
            const bool first = peers.size() == 1;
            connect(s, &QTcpSocket::readyRead, s, [s, first] {
                s->readAll();
                if (first) // half an answer, then silence
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n<div id=result_box "
                             "dir=ltr>FIRST");
                else
                    s->write(Http(Box("SECOND")));
            });
        });
        qputenv("TOLKORAN_SERVICE_HOST",
                QByteArray("127.0.0.1:") + QByteArray::number(server.serverPort()));
        w->btTranslate->click();
        QTRY_VERIFY(w->MemoHTML->Text().contains("FIRST"));
        w->btTranslate->click();
        QTRY_COMPARE(w->SynOutput->Text(), QStringLiteral("SECOND\r\n"));
        QVERIFY(!w->MemoHTML->Text().contains("FIRST"));
        QVERIFY(TrayShows(w, IconIdle));
        QCOMPARE(ErrorBoxes(), 0);
    }
};

TOLKORAN_WINDOW_TEST_MAIN(TestTranslation)
#include "test_translation.moc"
