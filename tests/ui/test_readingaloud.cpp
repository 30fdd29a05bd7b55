// Reading aloud on two editors of its own: what is read (the selection,
// else the whole text), Read Aloud offered only with text, Stop Reading
// only while reading, and the settings keeping that a text was read once
// one was. No speech service listens (a socket nobody listens on,
// autospawn off), so each reading ends in the one notice naming the package.
#include "platform/desktop/settings.h"
#include "ui/messagebox.h"
#include "ui/readingaloud.h"
#include "ui/texteditor.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using tolkoran::ui::MessageBoxSeam;
using tolkoran::ui::ReadingAloud;
using tolkoran::ui::TTextEditor;

class ReadingAloudTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;

    static QAction* Item(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY(QDir().mkpath(m_config.filePath(QStringLiteral("speech-dispatcher"))));
        QFile conf(m_config.filePath(QStringLiteral("speech-dispatcher/speechd.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("DisableAutoSpawn\n");
        conf.close();
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        qputenv("SPEECHD_ADDRESS",
                ("unix_socket:" + m_config.filePath(QStringLiteral("none.sock"))).toUtf8());
        MessageBoxSeam::SetAutoAnswer(true);
    }

    void textOf_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("selectTo");
        QTest::addColumn<QString>("read");
        QTest::newRow("whole text") << "Hello there" << 0 << 0 << "Hello there";
        QTest::newRow("selection") << "Hello there" << 6 << 11 << "there";
        QTest::newRow("blank selection reads all") << "Hello there" << 5 << 6 << "Hello there";
        QTest::newRow("paragraphs as lines") << "One\nTwo" << 0 << 7 << "One\nTwo";
        QTest::newRow("nothing but spaces") << " \n\t " << 0 << 0 << "";
        QTest::newRow("empty") << "" << 0 << 0 << "";
    }
    void textOf() {
        QFETCH(QString, text);
        QFETCH(int, selectFrom);
        QFETCH(int, selectTo);
        QFETCH(QString, read);
        TTextEditor editor;
        editor.SetText(text);
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(selectFrom);
        cursor.setPosition(selectTo, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        QCOMPARE(ReadingAloud::TextOf(&editor), read);
    }

    void readingOnceIsKept() {
        QWidget window;
        auto* input = new TTextEditor(&window);
        auto* output = new TTextEditor(&window);
        ReadingAloud reading(
            &window, input, output, [] { return 15; }, false);
        MessageBoxSeam::Clear();

        // Read Aloud only with text to read; Stop Reading while reading.
        std::unique_ptr<QMenu> empty(reading.MenuFor(input));
        QVERIFY(!Item(empty.get(), QStringLiteral("Read Aloud"))->isEnabled());
        QVERIFY(!Item(empty.get(), QStringLiteral("Stop Reading"))->isEnabled());
        // Nothing to read: nothing happens, nothing kept.
        reading.Read(input);
        QTest::qWait(200);
        QCOMPARE(MessageBoxSeam::Shown().size(), std::size_t(0));
        QVERIFY(!tolkoran::ProgramSettings::Load().readAloudUsed);

        output->SetText(QStringLiteral("Olá"));
        std::unique_ptr<QMenu> menu(reading.MenuFor(output));
        QVERIFY(Item(menu.get(), QStringLiteral("Read Aloud"))->isEnabled());
        Item(menu.get(), QStringLiteral("Read Aloud"))->trigger();
        QTRY_COMPARE(MessageBoxSeam::Shown().size(), std::size_t(1));
        QVERIFY2(MessageBoxSeam::Shown()[0].text.contains(QStringLiteral("speech-dispatcher")),
                 qPrintable(MessageBoxSeam::Shown()[0].text));
        QVERIFY(tolkoran::ProgramSettings::Load().readAloudUsed);
        QTRY_VERIFY(!Item(menu.get(), QStringLiteral("Stop Reading"))->isEnabled());
    }
};

QTEST_MAIN(ReadingAloudTest)
#include "test_readingaloud.moc"
