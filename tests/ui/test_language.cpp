// The list's marks from the service's pair list, About's engines, Swap,
// and the pair that follows the text's language, against a loopback server
// that answers GET /pairs with a list the test sets and translations with
// a fixed page.
#include "protocol/pairs.h"
#include "protocol/wire.h"
#include "scriptedserver.h"
#include "windowfixture.h"

#include <QClipboard>

using namespace tolkoran::ui;

namespace {
const QString kLabel = QStringLiteral("Put your text in the box below and press \"Translate\"");

// A pair list as the service gives it: es|en by Apertium (its words also
// from a dictionary), zh-CN|zh-TW by
// OpenCC, de|en from a dictionary (words only), fr|en from a server, en|it
// from a server that is down; every other pair has no engine.
QByteArray PairList(bool germanArrived) {
    QByteArray list = "[";
    for (const auto& pair : tolkoran::kLangPairs) {
        const QByteArray code = QByteArray::fromStdString(std::string(pair.code));
        QByteArray item = "{\"code\":\"" + code + "\",\"caption\":\"x\",";
        if (code == "es|en") // a sentence engine, with a dictionary for words beside it
            item += "\"engine\":\"apertium\",\"available\":true,\"words\":true,"
                    "\"dictionary\":\"FreeDict Spanish-English\"";
        else if (code == "zh-CN|zh-TW")
            item += "\"engine\":\"opencc\",\"available\":true";
        else if (code == "de|en")
            item += "\"engine\":\"dictionary\",\"available\":true,\"words\":true,"
                    "\"dictionary\":\"FreeDict German-English\"";
        else if (code == "fr|en")
            item += "\"engine\":\"libretranslate\",\"available\":true,"
                    "\"server\":\"http://127.0.0.1:5000\"";
        else if (code == "en|it")
            item += "\"engine\":\"apy\",\"available\":false,\"server\":\"http://127.0.0.1:2737\","
                    "\"reason\":\"http://127.0.0.1:2737 cannot be reached.\"";
        else if (code == "en|de" && germanArrived)
            item += "\"engine\":\"apy\",\"available\":true,\"server\":\"http://127.0.0.1:2737\"";
        else
            item += "\"engine\":null,\"available\":false";
        list += item + "},";
    }
    list.chop(1);
    return list + "]";
}

QByteArray Http(const QByteArray& status, const QByteArray& type, const QByteArray& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Answers GET /pairs with `pairs` and every other request with `page`, one
// request per connection.
struct PairServer : ScriptedServer {
    PairServer() {
        closeAfterAnswer = true;
        answerFor = [this](const QByteArray& request) {
            const bool list = request.startsWith("GET /pairs ");
            pairRequests += list;
            return list ? Http("200 OK", "application/json", pairs) : page;
        };
    }

    QByteArray pairs;
    QByteArray page;
    int pairRequests = 0;
};

int Pair(const char* code) {
    return tolkoran::FindLangPair(code);
}
} // namespace

class TestLanguage : public WindowTest {
    Q_OBJECT

    PairServer m_service;

    QString ItemText(int pair, int role) const {
        return c->cbLangPair->itemData(pair, role).toString();
    }
    void Translated(const QByteArray& translation) {
        m_service.page = Http(
            "200 OK", "text/html",
            QByteArray(tolkoran::kResultBoxStart.data()) +
                QByteArray::fromStdString(tolkoran::EscapeForResultBox(translation.toStdString())) +
                "</div>");
    }
    // Waits until the answer is shown and the window is idle again.
    void WaitForOutput(const QString& text) {
        QTRY_COMPARE(Text(c->SynOutput), text);
        QTRY_VERIFY(TrayShows(*c, IconIdle));
    }

private slots:
    void initTestCase() {
        m_service.pairs = PairList(false);
        qputenv("TOLKORAN_SERVICE_HOST", m_service.HostSetting().toUtf8());
        PairMarks::SetAskingForTesting(true);
        CreateWindow();
        QTRY_VERIFY(!ItemText(Pair("en|de"), Qt::ToolTipRole).isEmpty());
    }
    void cleanupTestCase() { DestroyWindow(); }
    void init() {
        ResetMessageBoxes();
        c->cbLangPair->setCurrentIndex(tolkoran::kDefaultLangPair);
        SetText(c->SynInput, QString());
        SetText(c->SynOutput, QString());
        c->lbDescription->setText(kLabel);
    }

    // A pair that cannot translate a sentence here is drawn in the disabled
    // text colour with its reason as tooltip and accessible description,
    // and stays selectable; the captions do not change.
    void marks_data() {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("mark"); // empty: not marked
        QTest::newRow("Apertium") << "es|en" << QString();
        QTest::newRow("OpenCC") << "zh-CN|zh-TW" << QString();
        QTest::newRow("remote server") << "fr|en" << QString();
        QTest::newRow("no engine") << "en|de"
                                   << "Needs a translation server";
        QTest::newRow("dictionary") << "de|en"
                                    << "Words only, from FreeDict German-English";
        QTest::newRow("server down") << "en|it"
                                     << "Its translation server cannot be used now";
    }
    void marks() {
        QFETCH(QString, pair);
        QFETCH(QString, mark);
        const int index = Pair(pair.toLatin1().constData());
        QCOMPARE(ItemText(index, Qt::ToolTipRole), mark);
        QCOMPARE(ItemText(index, Qt::AccessibleDescriptionRole), mark);
        const QVariant colour = c->cbLangPair->itemData(index, Qt::ForegroundRole);
        if (mark.isEmpty())
            QVERIFY(!colour.isValid());
        else
            QCOMPARE(colour.value<QColor>(),
                     c->cbLangPair->palette().color(QPalette::Disabled, QPalette::Text));
        QCOMPARE(c->cbLangPair->itemText(index),
                 QString::fromLatin1(tolkoran::kLangPairs[std::size_t(index)].caption.data()));
        c->cbLangPair->setCurrentIndex(index);
        QCOMPARE(c->cbLangPair->currentIndex(), index);
    }

    // The marks follow the service: asked again when the window is shown
    // (and after a failure), never polled.
    void marksFollowTheService() {
        const int before = m_service.pairRequests;
        QTest::qWait(300);
        QCOMPARE(m_service.pairRequests, before); // nothing asked while nothing happens
        m_service.pairs = PairList(true);
        w->show();
        QTRY_COMPARE(ItemText(Pair("en|de"), Qt::ToolTipRole), QString());
        QVERIFY(!c->cbLangPair->itemData(Pair("en|de"), Qt::ForegroundRole).isValid());
        m_service.pairs = PairList(false);
        m_service.page =
            Http("422 Unprocessable Entity", "text/html", "<div id=error_box>not here</div>");
        c->cbLangPair->setCurrentIndex(Pair("en|de"));
        SetText(c->SynInput, "Hello");
        c->btTranslate->click();
        QTRY_COMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        QTRY_COMPARE(ItemText(Pair("en|de"), Qt::ToolTipRole),
                     QStringLiteral("Needs a translation server"));
        w->hide();
    }

    // About names the version, the licence and the engines in use.
    void about() {
        c->mnuAbout->trigger();
        QCOMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        const QString text = MessageBoxSeam::Shown().back().text;
        QVERIFY2(text.startsWith("Tolkoran " + QCoreApplication::applicationVersion() + ", by "),
                 qPrintable(text));
        QVERIFY2(text.contains("Licence: "), qPrintable(text));
        QVERIFY2(text.endsWith("Translating with:\nApertium, on this computer\nOpenCC, on this "
                               "computer\nThe dictionary FreeDict German-English, on this "
                               "computer\nThe dictionary FreeDict Spanish-English, on this "
                               "computer\nThe translation server http://127.0.0.1:5000"),
                 qPrintable(text));
        QVERIFY(!text.contains("example.org"));
    }

    // Swap: the reverse pair and the translation in the input as one
    // undoable step; without a reverse pair nothing changes.
    void swap_data() {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("swapped"); // empty: no reverse pair
        QTest::newRow("translated") << "en|de"
                                    << "Good morning"
                                    << "Guten Morgen"
                                    << "de|en";
        QTest::newRow("nothing translated yet") << "fr|de"
                                                << "Bonjour"
                                                << ""
                                                << "de|fr";
        QTest::newRow("Chinese scripts") << "zh-TW|zh-CN"
                                         << "\u9AD4"
                                         << "\u4F53"
                                         << "zh-CN|zh-TW";
        QTest::newRow("no reverse pair") << "en|zh-CN"
                                         << "Hello"
                                         << "\u4F60\u597D"
                                         << "";
    }
    void swap() {
        QFETCH(QString, pair);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, swapped);
        c->cbLangPair->setCurrentIndex(Pair(pair.toLatin1().constData()));
        SetText(c->SynInput, input);
        SetText(c->SynOutput, output);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        c->SynInput->setFocus();
        QTest::keyClick(c->SynInput, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        if (swapped.isEmpty()) {
            QCOMPARE(c->cbLangPair->currentIndex(), Pair(pair.toLatin1().constData()));
            QCOMPARE(Text(c->SynInput), TTextEditor::AsRead(input));
            QCOMPARE(Text(c->SynOutput), TTextEditor::AsRead(output));
            QCOMPARE(c->lbDescription->text(),
                     QStringLiteral("The list has no pair the other way round from English to "
                                    "Chinese (Simplified); nothing was changed."));
        } else if (output.isEmpty()) {
            QCOMPARE(c->cbLangPair->currentIndex(), Pair(swapped.toLatin1().constData()));
            QCOMPARE(Text(c->SynInput), TTextEditor::AsRead(input));
        } else {
            QCOMPARE(c->cbLangPair->currentIndex(), Pair(swapped.toLatin1().constData()));
            QCOMPARE(Text(c->SynInput), TTextEditor::AsRead(output));
            QCOMPARE(Text(c->SynOutput), TTextEditor::AsRead(input));
            c->SynInput->undo(); // one step takes the whole swap of the text back
            QCOMPARE(Text(c->SynInput), TTextEditor::AsRead(input));
        }
        w->hide();
    }

    // Text from elsewhere whose language is clearly not the chosen pair's
    // source is translated with the pair for its language, and the label
    // says so once the translation shows; short or unclear text changes
    // nothing.
    void textFromElsewhere_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("label");
        QTest::newRow("German, to English") << "en|pt"
                                            << "Die Kinder spielen heute im Garten, weil die "
                                               "Sonne scheint und es warm ist."
                                            << "de|en"
                                            << "Translated as German: German to English";
        QTest::newRow("Portuguese, with Spanish chosen")
            << "es|en"
            << "A crian\u00e7a est\u00e1 feliz hoje porque n\u00e3o tem escola."
            << "pt|en"
            << "Translated as Portuguese: Portuguese to English";
        QTest::newRow("Russian, to the chosen target")
            << "en|pt"
            << "\u0414\u0435\u0442\u0438 \u0438\u0433\u0440\u0430\u044E\u0442 \u0432 "
               "\u0441\u0430\u0434\u0443."
            << "ru|en"
            << "Translated as Russian: Russian to English";
        QTest::newRow("short: no change") << "en|pt"
                                          << "OK"
                                          << "en|pt" << kLabel;
        QTest::newRow("the chosen source already") << "en|pt"
                                                   << "The children are playing in the garden "
                                                      "because the sun is shining."
                                                   << "en|pt" << kLabel;
    }
    void textFromElsewhere() {
        QFETCH(QString, chosen);
        QFETCH(QString, text);
        QFETCH(QString, used);
        QFETCH(QString, label);
        c->cbLangPair->setCurrentIndex(Pair(chosen.toLatin1().constData()));
        Translated("translated");
        QGuiApplication::clipboard()->setText(text);
        w->TranslateClipboard();
        WaitForOutput(QStringLiteral("translated\r\n"));
        QCOMPARE(c->cbLangPair->currentIndex(), Pair(used.toLatin1().constData()));
        QCOMPARE(c->lbDescription->text(), label);
        QVERIFY(MessageBoxSeam::Shown().empty());
        w->hide();
    }

    // A failed translation of text from elsewhere does not say it was
    // translated.
    void textFromElsewhereFailed() {
        m_service.page =
            Http("500 Internal Server Error", "text/html", "<div id=error_box>broken</div>");
        QGuiApplication::clipboard()->setText(
            QStringLiteral("Die Kinder spielen heute im Garten, weil die Sonne scheint."));
        w->TranslateClipboard();
        QTRY_COMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        QCOMPARE(c->cbLangPair->currentIndex(), Pair("de|en"));
        QVERIFY(!c->lbDescription->text().startsWith("Translated as"));
        w->hide();
    }

    // Typed text changes nothing by itself: the label offers the pair, and
    // Ctrl+L takes it.
    void typedTextIsOffered() {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        c->SynInput->setFocus();
        QTest::keyClicks(c->SynInput, QStringLiteral("Ok"));
        QTest::qWait(500);
        QCOMPARE(c->lbDescription->text(), kLabel); // too short to tell
        SetText(c->SynInput, QStringLiteral("A crian\u00e7a est\u00e1 feliz hoje porque n\u00e3o "
                                            "tem escola."));
        QTRY_COMPARE(
            c->lbDescription->text(),
            QStringLiteral("This looks like Portuguese: Ctrl+L for Portuguese to English"));
        QCOMPARE(c->cbLangPair->currentIndex(), int(tolkoran::kDefaultLangPair));
        QTest::keyClick(c->SynInput, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(c->cbLangPair->currentIndex(), Pair("pt|en"));
        QCOMPARE(c->lbDescription->text(), kLabel);
        // Choosing another pair by hand brings the offer back.
        c->cbLangPair->setCurrentIndex(Pair("es|en"));
        QTRY_COMPARE(
            c->lbDescription->text(),
            QStringLiteral("This looks like Portuguese: Ctrl+L for Portuguese to English"));
        w->hide();
    }
};

TOLKORAN_WINDOW_TEST_MAIN(TestLanguage)
#include "test_language.moc"
