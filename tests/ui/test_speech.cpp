// Reading aloud in the window: the editors' menus and the window's key,
// nothing of the speech made at start (only after it, where texts were read
// aloud before), and one notice when the speech
// service is not there (a socket nobody listens on, autospawn turned off).
#include "platform/desktop/settings.h"
#include "windowfixture.h"

#include <QDir>
#include <QThread>

class TestSpeech : public WindowTest {
    Q_OBJECT

    QTemporaryDir m_speechConfig;

    static QAction* Item(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // Whether the reader's thread, where Qt's speech engine is made, or the
    // engine itself is there.
    bool SpeechMade() const {
        if (w->findChild<QThread*>(QStringLiteral("reader")))
            return true;
        for (const QObject* each : w->findChildren<QObject*>())
            if (qstrcmp(each->metaObject()->className(), "QTextToSpeech") == 0)
                return true;
        return false;
    }

private slots:
    void initTestCase() {
        // speech-dispatcher's own settings of the user: never start one.
        QVERIFY(QDir().mkpath(m_speechConfig.filePath(QStringLiteral("speech-dispatcher"))));
        QFile conf(m_speechConfig.filePath(QStringLiteral("speech-dispatcher/speechd.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("DisableAutoSpawn\n");
        conf.close();
        qputenv("XDG_CONFIG_HOME", m_speechConfig.path().toUtf8());
        qputenv("SPEECHD_ADDRESS",
                ("unix_socket:" + m_speechConfig.filePath(QStringLiteral("none.sock"))).toUtf8());
        CreateWindow();
    }
    void cleanupTestCase() { DestroyWindow(); }
    void init() { ResetMessageBoxes(); }

    // Each editor's menu has Qt's items, then Read Aloud (with the window's
    // key, only with text to read) and Stop Reading (only while reading).
    void menus_data() {
        QTest::addColumn<bool>("output");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::newRow("input with text") << false << QStringLiteral("Hello") << true;
        QTest::newRow("output with text") << true << QStringLiteral("Olá") << true;
        QTest::newRow("empty input") << false << QString() << false;
        QTest::newRow("empty output") << true << QString() << false;
    }
    void menus() {
        QFETCH(bool, output);
        QFETCH(QString, text);
        QFETCH(bool, readable);
        tolkoran::ui::TTextEditor* editor = output ? c->SynOutput : c->SynInput;
        SetText(editor, text);
        QCOMPARE(editor->contextMenuPolicy(), Qt::CustomContextMenu);
        std::unique_ptr<QMenu> menu(w->EditorMenuFor(editor));
        // Qt's own editing items come first.
        QVERIFY(menu->actions().size() > 4);
        QVERIFY(menu->actions().indexOf(Item(menu.get(), QStringLiteral("Read Aloud"))) > 2);
        QAction* read = Item(menu.get(), QStringLiteral("Read Aloud"));
        QAction* stop = Item(menu.get(), QStringLiteral("Stop Reading"));
        QVERIFY(read && stop);
        QVERIFY(menu->actions().indexOf(read) < menu->actions().indexOf(stop));
        QCOMPARE(read->isEnabled(), readable);
        QCOMPARE(read->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
        QVERIFY(!stop->isEnabled());
    }

    // Nothing of the speech is made before the user asks to read.
    void notMadeAtStart() {
        QVERIFY(!SpeechMade());
    }

    // Without the service: one box naming the package, nothing read, and
    // the next request tries again (the service may have come since).
    void missingServiceGivesOneNotice_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Ctrl+Shift+R") << true;
        QTest::newRow("read-translation") << false;
    }
    void missingServiceGivesOneNotice() {
        QFETCH(bool, byKey);
        SetText(c->SynInput, QStringLiteral("Hello"));
        SetText(c->SynOutput, QStringLiteral("Olá"));
        if (byKey) {
            w->show();
            QVERIFY(QTest::qWaitForWindowActive(w));
            c->SynInput->setFocus();
            QTest::keyClick(c->SynInput, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            w->ReadTranslation();
        }
        QTRY_COMPARE(tolkoran::ui::MessageBoxSeam::Shown().size(), std::size_t(1));
        QTest::qWait(200);
        const auto& shown = tolkoran::ui::MessageBoxSeam::Shown();
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY2(shown[0].text.contains(QStringLiteral("install the package speech-dispatcher.")),
                 qPrintable(shown[0].text));
        QVERIFY(SpeechMade());
        // Kept, so that later starts make the engine beforehand.
        QVERIFY(tolkoran::ProgramSettings::Load().readAloudUsed);
        // Stop Reading is offered only while reading.
        std::unique_ptr<QMenu> menu(w->EditorMenuFor(c->SynOutput));
        QTRY_VERIFY(!Item(menu.get(), QStringLiteral("Stop Reading"))->isEnabled());
        w->hide();
    }

    // Where texts were read aloud before, the engine is made a little after
    // the start, not on its path; that it cannot be is told only when a
    // text is read.
    void madeAfterStartWhereReadBefore() {
        QString error;
        QVERIFY2(tolkoran::ProgramSettings::SaveReadAloudUsed(&error), qPrintable(error));
        DestroyWindow();
        CreateWindow();
        QVERIFY(!SpeechMade());
        QTRY_VERIFY_WITH_TIMEOUT(SpeechMade(), 10000);
        QTest::qWait(500);
        QCOMPARE(tolkoran::ui::MessageBoxSeam::Shown().size(), std::size_t(0));
        w->ReadTranslation();
        QTRY_COMPARE(tolkoran::ui::MessageBoxSeam::Shown().size(), std::size_t(1));
    }
};

TOLKORAN_WINDOW_TEST_MAIN(TestSpeech)
#include "test_speech.moc"
