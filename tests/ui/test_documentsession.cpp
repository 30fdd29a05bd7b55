// A document through the service exchange: its kind by name or content,
// opening (the service reads its text), translating (the translated
// document, then its text), leaving, and every failure leaving the
// document as it was. A loopback peer plays the service.
#include "scriptedserver.h"
#include "exchangefixture.h"
#include "net/lhttpclient.h"
#include "protocol/pairs.h"
#include "protocol/wire.h"
#include "ui/documentsession.h"
#include "ui/serviceexchange.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using tolkoran::ui::DocumentSession;
using tolkoran::ui::ServiceExchange;

namespace {
// Takes Content-Length from the body itself, so the client can tell where the answer ends without
// the connection closing: the body "Hello" gives "Content-Length: 5".
QByteArray Http(const QByteArray& statusLine, const QByteArray& body) {
    return statusLine + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
           body;
}
// One refusal serves both request paths. The tests expect the sentence inside the error_box
// element as the reason, without its markup, and 422 as the status.
const QByteArray kRefused = Http("HTTP/1.1 422 Unprocessable Entity",
                                 "<div id=error_box>The document is damaged.</div>");
} // namespace

// One scripted service lives for the whole class, while each exchange test builds its own client,
// exchange and session. A test steers the service through the two answer members and checks what
// the session sent in m_service.requests.
class TestDocumentSession : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    ScriptedServer m_service;
    // What the service answers, by the request's path.
    QByteArray m_textAnswer, m_translateAnswer;

    // Returns the full path, ready for Open. It stops the run with qFatal because QVERIFY returns
    // without a value and so cannot be used in a function that returns one. The file is closed
    // when the QFile goes out of scope.
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return file.fileName();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        qputenv("TOLKORAN_SERVICE_HOST", m_service.HostSetting().toUtf8());
        // The members are read at the time of each request, so a test can change an answer between
        // two steps of the same session. Any path but /translateDoc is answered as a request for
        // text.
        m_service.answerFor = [this](const QByteArray& request) {
            if (request.startsWith("POST /translateDoc "))
                return m_translateAnswer;
            // The text of the document sent, as its name says.
            if (m_textAnswer.isEmpty())
                return Http("HTTP/1.1 200 OK",
                            request.contains(".pt.docx") ? "Ol\xc3\xa1" : "Hello");
            return m_textAnswer;
        };
    }
    void cleanupTestCase() { qunsetenv("TOLKORAN_SERVICE_HOST"); }
    // Runs before each data row too. Emptying the request list lets tests index from 0, and an
    // empty m_textAnswer brings back the answer chosen by file name.
    void init() {
        m_textAnswer.clear();
        m_translateAnswer = Http("HTTP/1.1 200 OK", "PK\x03\x04 translated");
        m_service.requests.clear();
    }

    // A known extension gives the exact kind, whatever its case. Under other names the first bytes
    // decide, and can only give the general "document". An empty kind means the file is not taken
    // as a document.
    void kinds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QString>("kind");
        QTest::newRow("Word") << "a.DOCX" << QByteArray("PK\x03\x04") << "Word document";
        QTest::newRow("web page") << "a.htm" << QByteArray("<html>") << "web page";
        QTest::newRow("zip under another name") << "a.bin" << QByteArray("PK\x03\x04") << "document";
        QTest::newRow("RTF under another name") << "a" << QByteArray("{\\rtf1") << "document";
        QTest::newRow("text") << "a.txt" << QByteArray("Hello") << QString();
        // The literal is split because E is a hexadecimal digit: unsplit, the escape would run on
        // as \x7fE.
        QTest::newRow("nothing known") << "a.bin" << QByteArray("\x7f" "ELF") << QString();
    }
    void kinds() {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        QFETCH(QString, kind);
        QCOMPARE(DocumentSession::KindOf(name, start), kind);
    }

    // Opened, translated and left, with the label's steps and the requests
    // the service gets.
    void openTranslateLeave() {
        // The order of these declarations matters: C++ destroys them in reverse, so the session
        // goes before the exchange it uses, and the exchange before its client.
        TLHTTPClientComponent client;
        ServiceExchange exchange(&client);
        FeedExchange(&client, &exchange);
        DocumentSession session(&exchange);
        QSignalSpy progress(&session, &DocumentSession::Progress);
        QSignalSpy opened(&session, &DocumentSession::Opened);
        QSignalSpy translated(&session, &DocumentSession::Translated);
        QSignalSpy left(&session, &DocumentSession::Left);
        const QString path = Write("report.docx", "PK\x03\x04 original");
        session.Open(path, QStringLiteral("Word document"));
        // Checked with no wait in between: Open must set the label before it returns, while the
        // document only counts as open once the service has answered.
        QCOMPARE(progress.last()[0].toString(), QStringLiteral("Reading the document \"report.docx\"..."));
        QVERIFY(!session.IsOpen());
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toString(), QStringLiteral("Hello"));
        QVERIFY(session.IsOpen() && !session.HasTranslation());
        QCOMPARE(session.Path(), path);
        QCOMPARE(session.Kind(), QStringLiteral("Word document"));
        // An empty Progress text ends the step and gives the label back.
        QCOMPARE(progress.last()[0].toString(), QString());
        QVERIFY(m_service.requests[0].startsWith("POST /documentText "));
        QVERIFY(m_service.requests[0].contains("PK\x03\x04 original"));

        session.Translate(tolkoran::kDefaultLangPair);
        QCOMPARE(progress.last()[0].toString(),
                 QStringLiteral("Translating the document: step 1 of 2"));
        QTRY_COMPARE(translated.size(), 1);
        // This answer comes only if the request holds ".pt.docx", so it also shows that the second
        // reading went out under the translated name.
        QCOMPARE(translated[0][0].toString(), QString::fromUtf8("Ol\xc3\xa1"));
        // The last Progress is the empty one that clears the label, so step 2 is the one before
        // it.
        QCOMPARE(progress[progress.size() - 2][0].toString(),
                 QStringLiteral("Translating the document: step 2 of 2"));
        // One request for opening, then two for translating: the document itself, and the text of
        // what came back.
        QCOMPARE(m_service.requests.size(), 3);
        QVERIFY(m_service.requests[1].startsWith("POST /translateDoc "));
        QVERIFY(m_service.requests[1].contains(
            QByteArray::fromStdString(std::string(tolkoran::PairAt(tolkoran::kDefaultLangPair).code))));
        // The translated document's text is read under its own name.
        QVERIFY(m_service.requests[2].contains("PK\x03\x04 translated"));
        QVERIFY(session.HasTranslation());
        QCOMPARE(session.TranslatedPair(), tolkoran::kDefaultLangPair);
        // The target language goes before the extension: report.docx becomes report.pt.docx.
        QCOMPARE(session.TranslatedName(), QStringLiteral("report.pt.docx"));

        // Leaving while a translation is under way: its answer no longer counts.
        m_translateAnswer.clear(); // no answer
        session.Translate(tolkoran::kDefaultLangPair);
        // Three requests came before, so the fourth is this translation. Waiting for it makes sure
        // that Leave interrupts a request the service already holds.
        QVERIFY(m_service.WaitForRequests(4));
        QVERIFY(exchange.Occupied());
        session.Leave();
        QCOMPARE(left.size(), 1);
        QVERIFY(!session.IsOpen() && !exchange.Occupied());
        QCOMPARE(progress.last()[0].toString(), QString());
        session.Leave(); // nothing open: nothing happens
        QCOMPARE(left.size(), 1);
    }

    // Every failure leaves the document as it was: not open, or open with
    // the translation it had.
    void failures_data() {
        QTest::addColumn<QString>("file");  // empty: the document is opened first
        QTest::addColumn<QByteArray>("textAnswer");
        QTest::addColumn<QByteArray>("translateAnswer");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("opening"); // OpenFailed, else Failed
        // The empty reason stands for any wording, as long as there is some.
        QTest::newRow("no such file") << "missing.docx" << QByteArray() << QByteArray()
                                      << QString() << true;
        QTest::newRow("too large") << "large.docx" << QByteArray() << QByteArray()
                                   << "The document is larger than 32 MiB, more than the program "
                                      "translates."
                                   << true;
        QTest::newRow("the service refuses its text")
            << "damaged.docx" << kRefused << QByteArray() << "The document is damaged." << true;
        QTest::newRow("the translation refused")
            << QString() << QByteArray() << kRefused << "The document is damaged." << false;
        // With both answers empty, failures() refuses the text request of the second step instead.
        QTest::newRow("the translated text refused")
            << QString() << QByteArray() << QByteArray() << "The document is damaged." << false;
    }
    void failures() {
        QFETCH(QString, file);
        QFETCH(QByteArray, textAnswer);
        QFETCH(QByteArray, translateAnswer);
        QFETCH(QString, reason);
        QFETCH(bool, opening);
        TLHTTPClientComponent client;
        ServiceExchange exchange(&client);
        FeedExchange(&client, &exchange);
        DocumentSession session(&exchange);
        QSignalSpy openFailed(&session, &DocumentSession::OpenFailed);
        QSignalSpy failed(&session, &DocumentSession::Failed);
        QSignalSpy progress(&session, &DocumentSession::Progress);
        QString path = m_dir.filePath(file);
        if (file.isEmpty()) {
            path = Write("report.docx", "PK\x03\x04 original");
            QSignalSpy opened(&session, &DocumentSession::Opened);
            session.Open(path, QStringLiteral("Word document"));
            QTRY_COMPARE(opened.size(), 1);
            // The answers change only after the document is open. Opening and the second step both
            // ask for a text, so a refusal set earlier would already fail the opening.
            if (!translateAnswer.isEmpty())
                m_translateAnswer = translateAnswer;
            else
                m_textAnswer = kRefused; // the second step's
            session.Translate(tolkoran::kDefaultLangPair);
        } else {
            if (file == "large.docx") {
                QFile large(m_dir.filePath(file));
                QVERIFY(large.open(QIODevice::WriteOnly));
                // One byte over the limit is enough to be refused. Resizing sets the length
                // without the test writing the content, and the file is closed at the end of this
                // block, before Open reads it.
                QVERIFY(large.resize(qint64(tolkoran::kMaxDocumentBytes) + 1));
            } else if (file != "missing.docx") {
                Write(file, "PK\x03\x04 damaged");
            }
            m_textAnswer = textAnswer;
            session.Open(path, QStringLiteral("Word document"));
        }
        // Waits for either signal, so that the wrong one ends the wait at once; the branches below
        // check which it was.
        QTRY_COMPARE(openFailed.size() + failed.size(), 1);
        // The label shows its own text again, or never changed.
        QVERIFY(progress.isEmpty() || progress.last()[0].toString().isEmpty());
        if (opening) {
            QCOMPARE(openFailed.size(), 1);
            QCOMPARE(openFailed[0][0].toString(), path);
            if (!reason.isEmpty())
                QCOMPARE(openFailed[0][1].toString(), reason);
            else
                QVERIFY(!openFailed[0][1].toString().isEmpty());
            QVERIFY(!session.IsOpen());
        } else {
            QCOMPARE(failed[0][0].toString(), reason);
            QCOMPARE(failed[0][1].toInt(), 422);
            // Both steps must succeed for a translation to count: when only the translated text is
            // refused, the document received in step 1 is not kept as one.
            QVERIFY(session.IsOpen() && !session.HasTranslation());
        }
        // A failure must also free the exchange, or it would stay occupied for whatever is asked
        // next.
        QVERIFY(!exchange.Occupied());
    }
};

// Needs no window system: the session and the exchange run here on a QCoreApplication event loop
// alone.
QTEST_GUILESS_MAIN(TestDocumentSession)
#include "test_documentsession.moc"
