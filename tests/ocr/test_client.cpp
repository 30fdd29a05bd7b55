// The program's side of the helper: the real tolkoran-ocr answers, and a
// helper that cannot start, stops mid-request, hangs or says nonsense gives
// a clear error, and the next request starts a new one.
#include "platform/desktop/ocrclient.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using tolkoran::OcrClient;
// QSignalSpy keeps signal arguments as QVariant, so Outcome has to be a known metatype before
// value<OcrClient::Outcome>() can take it out again. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(tolkoran::OcrClient::Outcome)

namespace {
// Drawing text needs the QGuiApplication that main() creates first.
QByteArray HelloPng() {
    QImage image(240, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 240, 40), Qt::AlignCenter, QStringLiteral("Hello world"));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The answer to one request: its outcome and text.
std::pair<OcrClient::Outcome, QString> AskOnce(OcrClient& client, const QByteArray& png) {
    // The spy is connected before Read(), so an answer given during that call is recorded as well.
    QSignalSpy answered(&client, &OcrClient::Answered);
    if (!client.Read("eng", png))
        return {OcrClient::Outcome::Failed, QStringLiteral("refused")};
    // wait() returns only for a further signal. An answer that is already recorded must therefore
    // skip it, or the wait would run its full 60 seconds and report "no answer".
    if (answered.isEmpty() && !answered.wait(60000))
        return {OcrClient::Outcome::Failed, QStringLiteral("no answer")};
    return {answered.at(0).at(0).value<OcrClient::Outcome>(), answered.at(0).at(1).toString()};
}
} // namespace

class ClientTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<OcrClient::Outcome>(); }

    void realHelper() {
        OcrClient client(qEnvironmentVariable("TOLKORAN_TEST_OCR"));
        const QByteArray png = HelloPng();
        QSignalSpy sent(&client, &OcrClient::Sent);
        QSignalSpy answered(&client, &OcrClient::Answered);
        QVERIFY(client.Read("eng", png));
        QVERIFY(client.Busy());
        // One request at a time.
        QVERIFY(!client.Read("eng", png));
        // The count is taken before the event loop runs again, so Sent has to come from within
        // Read(), and the refused second call must not add to it.
        QCOMPARE(sent.size(), 1);
        QVERIFY(answered.wait(60000));
        QCOMPARE(answered.at(0).at(0).value<OcrClient::Outcome>(), OcrClient::Outcome::Text);
        QCOMPARE(answered.at(0).at(1).toString(), QStringLiteral("Hello world"));
        QVERIFY(!client.Busy());
        // The same helper, kept running, answers again.
        const auto [outcome, text] = AskOnce(client, png);
        QCOMPARE(outcome, OcrClient::Outcome::Text);
        QCOMPARE(text, QStringLiteral("Hello world"));
    }

    // Each broken helper is asked twice: both requests get an error (the
    // second from a helper started again), none hangs.
    void brokenHelpers_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("timeLimitMs");
        // $$ is the shell's own process number, so the script ends itself by a signal.
        QTest::newRow("crashes") << "kill -SEGV $$" << "stopped unexpectedly" << 60000;
        QTest::newRow("ends at once") << "exit 0" << "stopped unexpectedly" << 60000;
        // exec puts sleep in the shell's place, so no child is left behind when the process is
        // killed. The limit of 500 ms ends well before AskOnce() gives up.
        QTest::newRow("hangs") << "exec sleep 600" << "took too long" << 500;
        // Five bytes make a whole answer header, with Z where the status belongs. The sleep keeps
        // the process alive, so the error must come from the bytes and not from an exit.
        QTest::newRow("malformed") << "printf 'Z1234'; exec sleep 600" << "malformed" << 60000;
        // The shell's printf turns each \377 into the byte 0xFF, which makes the length
        // 4294967295.
        QTest::newRow("oversized") << "printf 'T\\377\\377\\377\\377'; exec sleep 600" << "oversized" << 60000;
    }
    void brokenHelpers() {
        QFETCH(QString, script);
        QFETCH(QString, reason);
        QFETCH(int, timeLimitMs);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("helper.sh"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + script + "\n").toUtf8());
        // Closing writes out the buffered script. Linux also refuses to execute a file that is
        // still open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        OcrClient client(path);
        client.SetTimeLimit(timeLimitMs);
        for (int round = 0; round < 2; ++round) {
            const auto [outcome, text] = AskOnce(client, HelloPng());
            QCOMPARE(outcome, OcrClient::Outcome::Failed);
            QVERIFY2(text.contains(reason), qPrintable(text));
        }
    }

    void helperMissing() {
        OcrClient client(QStringLiteral("/nonexistent/tolkoran-ocr"));
        // Read() has to accept this request: a refusal would give the text "refused" and fail the
        // check on the reason below.
        const auto [outcome, text] = AskOnce(client, HelloPng());
        QCOMPARE(outcome, OcrClient::Outcome::Failed);
        QVERIFY2(text.contains(QStringLiteral("could not be started")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("/nonexistent/tolkoran-ocr")));
        QVERIFY(!client.Busy());
    }
};

int main(int argc, char** argv) {
    // QSignalSpy::wait() and the process signals also need this object's event handling.
    QGuiApplication app(argc, argv);
    ClientTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_client.moc"
