// The exchange with the service: one exchange in flight with its owner, the
// answer or failure told to that owner alone, the tray's busy state, the
// same reason read from a failed answer whoever asked, and the program's own
// service started again (by its keeper) to take a refused request once more.
#include "scriptedserver.h"
#include "exchangefixture.h"
#include "app/localservice.h"
#include "net/lhttpclient.h"
#include "protocol/servicehost.h"
#include "ui/serviceexchange.h"

#include <QSignalSpy>
#include <QtTest>

using tolkoran::ui::ServiceExchange;
using Owner = ServiceExchange::Owner;
Q_DECLARE_METATYPE(Owner)

namespace {
QByteArray Answer(const QByteArray& statusLine, const QByteArray& body) {
    return statusLine + "\r\nContent-Type: text/html\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}
void Send(ServiceExchange& exchange, Owner owner) {
    if (owner == Owner::Text || owner == Owner::Piece)
        exchange.SendText(owner, "en|pt", "Hello");
    else
        exchange.SendDocument(owner, "/documentText", "a.docx", "PK\x03\x04 bytes");
}
} // namespace

class TestServiceExchange : public QObject {
    Q_OBJECT


private slots:
    void init() {
        qunsetenv("TOLKORAN_SERVICE_HOST");
        tolkoran::SetOwnService(0, {});
    }
    void cleanupTestCase() { init(); }

    // A failed answer gives one reason, read as UTF-8, for a text and for a
    // document step alike; a success goes to the owner that asked.
    void outcomeForItsOwner_data() {
        QTest::addColumn<Owner>("owner");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("reason"); // null: answered
        const QByteArray failed = Answer("HTTP/1.1 500 Internal Server Error",
                                         "<div id=error_box>Le moteur a \xc3\xa9" "chou\xc3\xa9 "
                                         "&lt;fr&gt;.</div>");
        const QString said = QString::fromUtf8("Le moteur a \xc3\xa9" "chou\xc3\xa9 <fr>.");
        for (const Owner owner : {Owner::Text, Owner::Piece, Owner::OpenDocument,
                                  Owner::TranslateDocument, Owner::ReadTranslated}) {
            const QByteArray name = QByteArray::number(int(owner));
            QTest::addRow("owner %s: failed", name.constData()) << owner << failed << said;
            QTest::addRow("owner %s: answered", name.constData())
                << owner << Answer("HTTP/1.1 200 OK", "page") << QString();
        }
        QTest::addRow("a status alone, in the user's words")
            << Owner::OpenDocument << Answer("HTTP/1.1 502 Proxy Trouble", "")
            << "The service answered 502 Bad Gateway.";
    }
    void outcomeForItsOwner() {
        QFETCH(Owner, owner);
        QFETCH(QByteArray, answer);
        QFETCH(QString, reason);
        ScriptedServer server;
        server.answer = answer;
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        TLHTTPClientComponent client;
        ServiceExchange exchange(&client);
        FeedExchange(&client, &exchange);
        QSignalSpy answered(&exchange, &ServiceExchange::Answered);
        QSignalSpy failed(&exchange, &ServiceExchange::Failed);
        QSignalSpy busy(&exchange, &ServiceExchange::Busy);
        Send(exchange, owner);
        QVERIFY(exchange.Occupied() == (owner != Owner::Text));
        QTRY_COMPARE(busy.size(), 2);
        QCOMPARE(busy[0][0].toBool(), true);
        QCOMPARE(busy[1][0].toBool(), false);
        QCOMPARE(exchange.InFlight(), Owner::None);
        if (reason.isNull()) {
            QCOMPARE(answered.size(), 1);
            QCOMPARE(answered[0][0].value<Owner>(), owner);
            QCOMPARE(exchange.Page(), QByteArray("page"));
            QCOMPARE(failed.size(), 0);
        } else {
            QCOMPARE(failed.size(), 1);
            QCOMPARE(failed[0][0].value<Owner>(), owner);
            QCOMPARE(failed[0][1].toString(), reason);
            QCOMPARE(answered.size(), 0);
        }
    }

    // An owner that sends its next request while told of the answer keeps
    // the tray busy; an abandoned exchange's outcome is told to nobody.
    void busyAcrossStepsAndAbandon() {
        ScriptedServer server; // answers the first request only
        server.script = {{Answer("HTTP/1.1 200 OK", "translated document")}};
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        TLHTTPClientComponent client;
        ServiceExchange exchange(&client);
        FeedExchange(&client, &exchange);
        QSignalSpy busy(&exchange, &ServiceExchange::Busy);
        QSignalSpy answered(&exchange, &ServiceExchange::Answered);
        QSignalSpy failed(&exchange, &ServiceExchange::Failed);
        connect(&exchange, &ServiceExchange::Answered, this, [&](Owner owner) {
            QCOMPARE(exchange.Page(), QByteArray("translated document"));
            if (owner == Owner::TranslateDocument)
                Send(exchange, Owner::ReadTranslated);
        });
        Send(exchange, Owner::TranslateDocument);
        QVERIFY(server.WaitForRequests(2));
        QCOMPARE(answered.size(), 1);
        QCOMPARE(exchange.InFlight(), Owner::ReadTranslated);
        QCOMPARE(exchange.Page(), QByteArray());
        QCOMPARE(busy.size(), 1); // busy from the first step on, without a break
        QVERIFY(busy[0][0].toBool());

        exchange.Abandon();
        QCOMPARE(busy.size(), 2);
        QVERIFY(!busy[1][0].toBool());
        QVERIFY(!exchange.Occupied());
        QCOMPARE(exchange.Input("late", 4), 4);
        exchange.DoneInput(nullptr);
        exchange.Error(QStringLiteral("late"));
        QCOMPARE(exchange.Page(), QByteArray());
        QCOMPARE(answered.size(), 1);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(busy.size(), 2);
    }

    // With no status known (the handlers called directly), a text's page is
    // read for its result box; a document step needs a success status.
    void noStatus_data() {
        QTest::addColumn<Owner>("owner");
        QTest::addColumn<bool>("answered");
        QTest::newRow("text") << Owner::Text << true;
        QTest::newRow("piece") << Owner::Piece << true;
        QTest::newRow("document") << Owner::OpenDocument << false;
    }
    void noStatus() {
        QFETCH(Owner, owner);
        QFETCH(bool, answered);
        ScriptedServer silent;
        qputenv("TOLKORAN_SERVICE_HOST", silent.HostSetting().toUtf8());
        TLHTTPClientComponent client;
        ServiceExchange exchange(&client);
        FeedExchange(&client, &exchange);
        QSignalSpy answers(&exchange, &ServiceExchange::Answered);
        QSignalSpy failed(&exchange, &ServiceExchange::Failed);
        Send(exchange, owner);
        QVERIFY(silent.WaitForRequests(1));
        exchange.Input("<html>", 6);
        exchange.DoneInput(nullptr);
        QCOMPARE(answers.size(), answered ? 1 : 0);
        QCOMPARE(failed.size(), answered ? 0 : 1);
        if (!answered)
            QCOMPARE(failed[0][1].toString(),
                     QStringLiteral("The service's answer holds no translation."));
    }

    // A host setting that gives no usable address fails at once, with no
    // attempt to start a service.
    void unusableAddress() {
        qputenv("TOLKORAN_SERVICE_HOST", "127.0.0.1:99999");
        TLHTTPClientComponent client;
        ServiceExchange exchange(&client);
        FeedExchange(&client, &exchange);
        exchange.SetKeeper([](std::string_view, std::uint16_t) { return true; });
        QSignalSpy failed(&exchange, &ServiceExchange::Failed);
        QSignalSpy revive(&exchange, &ServiceExchange::ReviveService);
        Send(exchange, Owner::Text);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][1].toString(),
                 QStringLiteral("The service address \"127.0.0.1:99999\" is not usable."));
        QCOMPARE(revive.size(), 0);
    }

    // A request that finds nothing where the program's own service was:
    // its keeper is asked to start it again, and the same request goes to
    // the new one with its secret; the failure shows only when that fails.
    void ownServiceRevived_data() {
        QTest::addColumn<bool>("keeper");
        QTest::addColumn<bool>("configured"); // a service host the user set
        QTest::addColumn<bool>("restarted");
        QTest::addColumn<bool>("asked");     // ReviveService
        QTest::addColumn<bool>("delivered"); // to the new service, answered
        QTest::newRow("started again") << true << false << true << true << true;
        QTest::newRow("not started") << true << false << false << true << false;
        QTest::newRow("no keeper") << false << false << true << false << false;
        QTest::newRow("a host the user set") << true << true << true << false << false;
    }
    void ownServiceRevived() {
        QFETCH(bool, keeper);
        QFETCH(bool, configured);
        QFETCH(bool, restarted);
        QFETCH(bool, asked);
        QFETCH(bool, delivered);
        const quint16 gone = RefusingPort();
        QVERIFY(gone);
        if (configured)
            qputenv("TOLKORAN_SERVICE_HOST", "127.0.0.1:" + QByteArray::number(gone));
        else
            tolkoran::SetOwnService(gone, "old secret");
        TLHTTPClientComponent client;
        ServiceExchange exchange(&client);
        FeedExchange(&client, &exchange);
        if (keeper)
            exchange.SetKeeper(&tolkoran::LocalService::Keeps);
        QSignalSpy answered(&exchange, &ServiceExchange::Answered);
        QSignalSpy failed(&exchange, &ServiceExchange::Failed);
        QSignalSpy revive(&exchange, &ServiceExchange::ReviveService);
        QSignalSpy restart(&exchange, &ServiceExchange::ServiceRestarted);
        ScriptedServer revived;
        revived.answer = Answer("HTTP/1.1 200 OK", "again");
        Send(exchange, Owner::Text);
        QTRY_VERIFY(revive.size() + failed.size() > 0);
        QCOMPARE(revive.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(failed.size(), 0);
            tolkoran::SetOwnService(revived.Port(), "new secret");
            exchange.ServiceRevived(restarted);
            exchange.ServiceRevived(restarted); // a second answer changes nothing
        }
        QTRY_COMPARE(answered.size() + failed.size(), 1);
        QTest::qWait(100); // time for a wrong further attempt
        QCOMPARE(answered.size(), delivered ? 1 : 0);
        QCOMPARE(restart.size(), asked && restarted ? 1 : 0);
        QCOMPARE(revived.requests.size(), delivered ? 1 : 0);
        if (delivered) {
            QVERIFY(revived.requests[0].startsWith("POST /"));
            QVERIFY(revived.requests[0].contains("\r\nAuthorization: Bearer new secret\r\n"));
            QVERIFY(revived.requests[0].endsWith("Hello"));
            QCOMPARE(exchange.Page(), QByteArray("again"));
        } else {
            QCOMPARE(failed[0][1].toString(),
                     QStringLiteral("The connection to 127.0.0.1:%1 was refused.").arg(gone));
        }
    }
};

QTEST_GUILESS_MAIN(TestServiceExchange)
#include "test_serviceexchange.moc"
