// The answer side of the window: collecting the page, cutting and decoding
// the result box, and reporting failures with their reason, first with the
// handlers called directly, then through real loopback connections and the
// real service.
#include "scriptedserver.h"
#include "protocol/pairs.h"
#include "windowfixture.h"

#include <QElapsedTimer>
#include <QProcess>

using namespace tolkoran::ui;

namespace {
// The error box's first sentences: a remote server over the network, this
// computer, and the program's own service not answering.
const QString kNetworkError =
    QStringLiteral("Some error when getting data from Internet. Please check you connection");
const QString kThisComputer = QStringLiteral("This computer could not translate the text.");
const QString kOwnService =
    QStringLiteral("Tolkoran's translation service on this computer did not answer.");

QByteArray Http(const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}
QByteArray Box(const QByteArray& inner) {
    return "<html><body><div id=result_box dir=ltr>" + inner + "</div></body></html>";
}
// The error box for a reason: the cause's sentence, then the reason as a
// paragraph of its own.
QString ErrorText(const QString& reason, const QString& first = kThisComputer) {
    return reason.isEmpty() ? first : first + "\n\n" + reason;
}
int ErrorBoxes() {
    int n = 0;
    for (const auto& m : MessageBoxSeam::Shown())
        n += m.text.startsWith(kNetworkError) || m.text.startsWith(kThisComputer) ||
             m.text.startsWith(kOwnService);
    return n;
}
QString LastBox() {
    return MessageBoxSeam::Shown().empty() ? QString() : MessageBoxSeam::Shown().back().text;
}
QByteArray Answer(const QByteArray& statusLine, const QByteArray& body) {
    return statusLine + "\r\nContent-Type: text/html\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}
} // namespace

class TestTranslation : public WindowTest {
    Q_OBJECT

    // A request to a peer that never answers empties the page store; the
    // answer is then handed to the handlers as the client would.
    void Deliver(const QList<QByteArray>& pieces) {
        ScriptedServer silent;
        qputenv("TOLKORAN_SERVICE_HOST", silent.HostSetting().toUtf8());
        c->btTranslate->click();
        QVERIFY(silent.WaitForRequests(1));
        for (const QByteArray& piece : pieces)
            QCOMPARE(w->LHTTPTranslatorInput(nullptr, piece.constData(), piece.size()),
                     piece.size());
        w->LHTTPTranslatorDoneInput(nullptr);
    }

private slots:
    void initTestCase() { CreateWindow(); }
    void cleanupTestCase() { DestroyWindow(); }
    void init() { ResetMessageBoxes(); }

    // A page without a result box is a failure: the output editor keeps its
    // text as it was (not decoded again) and the error box says why.
    void answerPages_data() {
        const QString noTranslation = QStringLiteral("The service's answer holds no translation.");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("reason"); // null: no error box
        QTest::newRow("references and line break") << "old"
                                                   << QList<QByteArray>{Box("Ol&#39;a &amp; b<br>c")}
                                                   << "Ol'a & b\r\nc\r\n" << QString();
        QTest::newRow("empty box empties the output")
            << "old" << QList<QByteArray>{Box("")} << "" << QString();
        QTest::newRow("quoted marker not recognised")
            << "old" << QList<QByteArray>{"<div id=\"result_box\" dir=\"ltr\">x</div>"}
            << "old\r\n" << noTranslation;
        QTest::newRow("upper-case marker not recognised")
            << "old" << QList<QByteArray>{"<DIV id=result_box dir=ltr>x</DIV>"} << "old\r\n"
            << noTranslation;
        QTest::newRow("first box and first end win")
            << ""
            << QList<QByteArray>{"<div id=result_box dir=ltr>a<div>b</div>c</div><div "
                                 "id=result_box dir=ltr>z</div>"}
            << "a<div>b\r\n" << QString();
        QTest::newRow("marker split across pieces")
            << ""
            << QList<QByteArray>{"<html><div id=resu", "lt_box dir=ltr>Ol", "\xc3\xa1</d", "iv>"}
            << QString::fromUtf8("Ol\xc3\xa1\r\n") << QString();
        QTest::newRow("no box: previous output kept, not decoded again")
            << "a<br>b &amp;amp;" << QList<QByteArray>{"<html>404</html>"}
            << "a<br>b &amp;amp;\r\n" << noTranslation;
        QTest::newRow("start marker without end")
            << "keep" << QList<QByteArray>{"<div id=result_box dir=ltr>never closed"} << "keep\r\n"
            << noTranslation;
        QTest::newRow("escaped tag stays text") << "" << QList<QByteArray>{Box("&lt;br&gt; &amp;lt;")}
                                                << "<br> &lt;\r\n" << QString();
        QTest::newRow("error box: its reason, decoded")
            << "keep &amp;"
            << QList<QByteArray>{"<h1>500</h1><div id=err", "or_box>Engine &lt;apertium&gt; &amp; "
                                                            "co<br>failed.</div>"}
            << "keep &amp;\r\n" << "Engine <apertium> & co\r\nfailed.";
        QTest::newRow("empty error box: no reason of its own")
            << "keep" << QList<QByteArray>{"<div id=error_box> </div>"} << "keep\r\n"
            << noTranslation;
        QTest::newRow("overlong reason cut")
            << "keep" << QList<QByteArray>{"<div id=error_box>" + QByteArray(3000, 'x') + "</div>"}
            << "keep\r\n" << QString(1000, 'x') + "...";
    }
    void answerPages() {
        QFETCH(QString, before);
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QString, after);
        QFETCH(QString, reason);
        SetText(c->SynOutput, before);
        Deliver(pieces);
        QCOMPARE(Text(c->SynOutput), after);
        QVERIFY(TrayShows(*c, IconIdle));
        if (reason.isNull()) {
            QCOMPARE(ErrorBoxes(), 0);
        } else {
            QCOMPARE(ErrorBoxes(), 1);
            QCOMPARE(LastBox(), ErrorText(reason));
        }
    }

    void pageStoreKeepsEveryByte() {
        const QByteArray withNul("a\0b", 3);
        Deliver({withNul, QByteArray(), "c"});
        QCOMPARE(w->HtmlBuffer(), QByteArray("a\0bc", 4));
        QVERIFY(!c->MemoHTML->isVisible());
    }

    // Through the real client and a loopback peer.
    void resultShownAndIconIdle() {
        ScriptedServer server;
        server.answer = Http(Box("Ol\xc3\xa1 mundo"));
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        SetText(c->SynInput, "Hello world");
        c->btTranslate->click();
        QVERIFY(TrayShows(*c, IconBusy));
        QTRY_COMPARE(Text(c->SynOutput), QString::fromUtf8("Ol\xc3\xa1 mundo\r\n"));
        QVERIFY(TrayShows(*c, IconIdle));
        // A second request goes over the same connection.
        server.answer = Http(Box("dois"));
        c->btTranslate->click();
        QTRY_COMPARE(Text(c->SynOutput), QStringLiteral("dois\r\n"));
        QCOMPARE(server.connections, 1);
        QCOMPARE(ErrorBoxes(), 0);
    }

    // Complete answers that carry no translation, through the real client:
    // the status counts, and the service's own reason wins over it.
    void failedAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("first"); // the box's first sentence, by the cause
        QTest::addColumn<QString>("reason");
        QTest::newRow("200 without a box")
            << Answer("HTTP/1.1 200 OK", "<html><form>Log in</form></html>") << kThisComputer
            << "The service's answer holds no translation.";
        QTest::newRow("500 without a box")
            << Answer("HTTP/1.1 500 Internal Server Error", "<html>oops</html>") << kThisComputer
            << "The service answered 500 Internal Server Error.";
        QTest::newRow("502 with the server's own phrase")
            << Answer("HTTP/1.1 502 Proxy Trouble", "") << kNetworkError
            << "The service answered 502 Bad Gateway.";
        QTest::newRow("500 with a result box is no translation")
            << Answer("HTTP/1.1 500 Internal Server Error", Box("looks like one")) << kThisComputer
            << "The service answered 500 Internal Server Error.";
        QTest::newRow("408 on a new connection")
            << Answer("HTTP/1.1 408 Request Timeout", "<html>408</html>") << kThisComputer
            << "The service answered 408 Request Timeout.";
        QTest::newRow("the service's reason")
            << Answer("HTTP/1.1 500 Internal Server Error",
                      "<h1>500</h1>\n<div id=error_box>The translation engine (en-es) stopped "
                      "unexpectedly; it has been restarted, please try again.</div>")
            << kThisComputer
            << "The translation engine (en-es) stopped unexpectedly; it has been restarted, "
               "please try again.";
        QTest::newRow("a remote server failed")
            << Answer("HTTP/1.1 502 Bad Gateway",
                      "<div id=error_box>http://127.0.0.1:9 cannot be reached.</div>")
            << kNetworkError << "http://127.0.0.1:9 cannot be reached.";
        QTest::newRow("a remote server did not answer in time")
            << Answer("HTTP/1.1 504 Gateway Timeout", "<div id=error_box>Too slow.</div>")
            << kNetworkError << "Too slow.";
        QTest::newRow("the service is stopping")
            << Answer("HTTP/1.1 503 Service Unavailable",
                      "<div id=error_box>The translation service is stopping.</div>")
            << kOwnService << "The translation service is stopping.";
    }
    void failedAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, first);
        QFETCH(QString, reason);
        ScriptedServer server;
        server.answer = answer;
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        SetText(c->SynOutput, "before &amp; <br>");
        c->btTranslate->click();
        QTRY_COMPARE(ErrorBoxes(), 1);
        QCOMPARE(LastBox(), ErrorText(reason, first));
        QCOMPARE(Text(c->SynOutput), QStringLiteral("before &amp; <br>\r\n"));
        QVERIFY(TrayShows(*c, IconIdle));
    }

    // The real service's failures, read by the window: a pair that is not
    // installed, also for a text over one request's limit, which goes in
    // pieces (so the service never refuses it as too large) and stops at
    // the first.
    void realServiceFailures_data() {
        QTest::addColumn<int>("pair");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("reason");
        // The program's own reason, with the next step: Debian's package
        // where there is one, else a server; the configuration folder
        // written out ("%1").
        QTest::newRow("text over one request: the first piece refused")
            << 17 << QString(1024 * 1024 + 10, 'a')
            << "English to Spanish cannot be translated on this computer. Installing "
               "apertium-eng-spa from Debian brings it; or add a translation server that offers "
               "the pair with Options \u2192 Translation Servers... (kept in "
               "%1/tolkoran/service.conf).";
        QTest::newRow("pair not installed")
            << 10 << QStringLiteral("Hello")
            << "English to German cannot be translated on this computer. Debian has no package "
               "for it: add a translation server that offers the pair with Options \u2192 "
               "Translation Servers... (kept in %1/tolkoran/service.conf).";
    }
    void realServiceFailures() {
#ifndef TOLKORAN_SERVICE_BINARY
        QSKIP("the service is not built");
#else
        QFETCH(int, pair);
        QFETCH(QString, input);
        QFETCH(QString, reason);
        QTemporaryDir noModes; // no Apertium modes, OpenCC configurations or dictionaries
        QProcess service;
        service.start(QStringLiteral(TOLKORAN_SERVICE_BINARY),
                      {"--port", "0", "--modes", noModes.path(), "--opencc-data", noModes.path(),
                       "--dictionaries", noModes.path()});
        QVERIFY(service.waitForStarted());
        QByteArray said;
        QTRY_VERIFY((said += service.readAllStandardOutput()).contains('\n'));
        const QByteArray listening = said.left(said.indexOf('\n')).trimmed();
        QVERIFY2(listening.startsWith("listening on "), listening.constData());
        qputenv("TOLKORAN_SERVICE_HOST", listening.mid(13));
        c->cbLangPair->setCurrentIndex(pair);
        SetText(c->SynInput, input);
        SetText(c->SynOutput, "before");
        c->btTranslate->click();
        QTRY_COMPARE_WITH_TIMEOUT(ErrorBoxes(), 1, 20000);
        QCOMPARE(LastBox(), ErrorText(reason.arg(qEnvironmentVariable("XDG_CONFIG_HOME"))));
        QCOMPARE(Text(c->SynOutput), QStringLiteral("before\r\n"));
        QVERIFY(TrayShows(*c, IconIdle));
        c->cbLangPair->setCurrentIndex(tolkoran::kDefaultLangPair);
        SetText(c->SynInput, QString());
        service.terminate();
        QVERIFY(service.waitForFinished());
#endif
    }

    // A server that takes the request and never answers: the time limit
    // (here 1 s) ends it as an error. A no-break space joins the number and
    // its unit, so the wrapping box never parts them.
    void timeLimit() {
        ScriptedServer silent;
        qputenv("TOLKORAN_SERVICE_HOST", silent.HostSetting().toUtf8());
        qputenv("TOLKORAN_TIMEOUT_S", "1");
        SetText(c->SynOutput, "before");
        QElapsedTimer clock;
        clock.start();
        c->btTranslate->click();
        QVERIFY(silent.WaitForRequests(1));
        QVERIFY(TrayShows(*c, IconBusy));
        QTRY_COMPARE_WITH_TIMEOUT(ErrorBoxes(), 1, 10000);
        qunsetenv("TOLKORAN_TIMEOUT_S");
        QVERIFY(clock.elapsed() >= 900);
        QCOMPARE(LastBox(), ErrorText(QStringLiteral("No complete answer came from %1 within the "
                                                     "time limit of 1\u00a0s.")
                                          .arg(silent.HostSetting()),
                                      kOwnService));
        QCOMPARE(Text(c->SynOutput), QStringLiteral("before\r\n"));
        QVERIFY(TrayShows(*c, IconIdle));
    }

    // A 408 page on a kept-alive connection that waits for no answer closes
    // it quietly; the next Translate opens a new connection.
    void pageOnIdleConnection() {
        ScriptedServer server;
        server.answer = Http(Box("um"));
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        c->btTranslate->click();
        QTRY_COMPARE(Text(c->SynOutput), QStringLiteral("um\r\n"));
        server.PushAndClose(Answer("HTTP/1.1 408 Request Timeout\r\nConnection: close",
                                   "<html>408 Request Timeout</html>"));
        QTest::qWait(300);
        QCOMPARE(ErrorBoxes(), 0);
        QCOMPARE(Text(c->SynOutput), QStringLiteral("um\r\n"));
        QVERIFY(TrayShows(*c, IconIdle));
        server.answer = Http(Box("dois"));
        c->btTranslate->click();
        QTRY_COMPARE(Text(c->SynOutput), QStringLiteral("dois\r\n"));
        QCOMPARE(server.connections, 2);
        QCOMPARE(ErrorBoxes(), 0);
    }

    // A kept-alive connection that the server drops as idle just as the next
    // request goes out (with a 408 page or without a byte): the request goes
    // once more over a new connection, and only that attempt counts.
    void resendAfterIdleClose_data() {
        QTest::addColumn<QByteArray>("dropped"); // last bytes on the kept-alive connection
        QTest::addColumn<QByteArray>("fresh");   // the new connection's answer
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("reason"); // null: no error box
        const QByteArray timeout = Answer("HTTP/1.1 408 Request Timeout\r\nConnection: close",
                                          "<html>408 Request Timeout</html>");
        QTest::newRow("408, then the translation")
            << timeout << Http(Box("dois")) << "dois\r\n" << QString();
        QTest::newRow("closed unanswered, then the translation")
            << QByteArray() << Http(Box("dois")) << "dois\r\n" << QString();
        QTest::newRow("408 on the new connection too")
            << timeout << timeout << "um\r\n" << "The service answered 408 Request Timeout.";
    }
    void resendAfterIdleClose() {
        QFETCH(QByteArray, dropped);
        QFETCH(QByteArray, fresh);
        QFETCH(QString, output);
        QFETCH(QString, reason);
        ScriptedServer server;
        server.answer = Http(Box("um"));
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        c->btTranslate->click();
        QTRY_COMPARE(Text(c->SynOutput), QStringLiteral("um\r\n"));
        server.script = {{dropped, true}, {fresh, false}};
        c->btTranslate->click();
        QVERIFY(server.WaitForRequests(3));
        QTRY_VERIFY(TrayShows(*c, IconIdle));
        QTest::qWait(200); // time for a wrong further attempt or box
        QCOMPARE(Text(c->SynOutput), output);
        QCOMPARE(ErrorBoxes(), reason.isNull() ? 0 : 1);
        if (!reason.isNull())
            QCOMPARE(LastBox(), ErrorText(reason));
        QCOMPARE(server.connections, 2);
        QCOMPARE(server.requests.size(), 3);
        QCOMPARE(server.requests[2], server.requests[1]);
    }

    // Transport failures, each with its own sentence ("%1": the server).
    void failuresAreReported_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("closed mid-body")
            << QByteArray(
                   "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<div id=result_box dir=ltr>x")
            << "The connection to %1 closed before the answer was complete.";
        QTest::newRow("rejected answer")
            << QByteArray("HTTP/2.0 200 OK\r\nContent-Length: 0\r\n\r\n")
            << "The answer from %1 cannot be read: the server's answer is not valid HTTP (bad "
               "version).";
        QTest::newRow("unknown coding")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nxx")
            << "The answer from %1 cannot be read: the server used a transfer coding other than "
               "chunked.";
    }
    void failuresAreReported() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, reason);
        ScriptedServer server;
        server.answer = answer;
        server.closeAfterAnswer = true;
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        SetText(c->SynOutput, "before");
        c->btTranslate->click();
        QTRY_COMPARE(ErrorBoxes(), 1);
        QCOMPARE(LastBox(),
                 ErrorText(reason.arg(server.HostSetting()),
                           kOwnService));
        QCOMPARE(MessageBoxSeam::Shown().back().caption, QStringLiteral("Tolkoran"));
        QCOMPARE(MessageBoxSeam::Shown().back().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(TrayShows(*c, IconIdle));
        QCOMPARE(Text(c->SynOutput), QStringLiteral("before\r\n"));
    }

    void refusedConnection() {
        const quint16 port = RefusingPort();
        QVERIFY(port);
        qputenv("TOLKORAN_SERVICE_HOST", QByteArray("127.0.0.1:") + QByteArray::number(port));
        c->btTranslate->click();
        QTRY_COMPARE(ErrorBoxes(), 1);
        QCOMPARE(LastBox(),
                 ErrorText(QStringLiteral("The connection to 127.0.0.1:%1 was refused.").arg(port),
                           kOwnService));
        QVERIFY(TrayShows(*c, IconIdle));
    }

    // The icon turns idle only once the error box is closed.
    void iconBusyWhileErrorBoxOpen() {
        const quint16 port = RefusingPort();
        QVERIFY(port);
        qputenv("TOLKORAN_SERVICE_HOST", QByteArray("127.0.0.1:") + QByteArray::number(port));
        bool busyWhileOpen = false;
        MessageBoxSeam::SetOnShow(
            [&](const ShownMessage&) { busyWhileOpen = TrayShows(*c, IconBusy); });
        c->btTranslate->click();
        QTRY_COMPARE(ErrorBoxes(), 1);
        MessageBoxSeam::SetOnShow(nullptr);
        QVERIFY(busyWhileOpen);
        QVERIFY(TrayShows(*c, IconIdle));
    }

    // A second press while the first answer arrives: the first answer is
    // abandoned and can never land in the new request's page.
    void secondPressAbandonsFirst() {
        ScriptedServer server;
        // To the first request half an answer, then silence.
        server.script = {
            {"HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n<div id=result_box dir=ltr>FIRST"}};
        server.answer = Http(Box("SECOND"));
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        c->btTranslate->click();
        QTRY_VERIFY(w->HtmlBuffer().contains("FIRST"));
        c->btTranslate->click();
        QTRY_COMPARE(Text(c->SynOutput), QStringLiteral("SECOND\r\n"));
        QVERIFY(!w->HtmlBuffer().contains("FIRST"));
        QVERIFY(TrayShows(*c, IconIdle));
        QCOMPARE(ErrorBoxes(), 0);
    }
};

TOLKORAN_WINDOW_TEST_MAIN(TestTranslation)
#include "test_translation.moc"
