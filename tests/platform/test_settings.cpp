// The settings file against real files in a temporary XDG_CONFIG_HOME: the
// shortcut written and read back, switched off, and damaged files giving
// the defaults and a message without losing what they held.
#include "platform/desktop/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using tolkoran::ProgramSettings;

class TestSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_config;

    static void Write(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(ProgramSettings::Path()).path());
        QFile file(ProgramSettings::Path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void init() {
        m_config = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_config->path().toLocal8Bit());
    }

    void noFileGivesTheDefault() {
        const ProgramSettings loaded = ProgramSettings::Load();
        QCOMPARE(loaded.shortcut, QKeySequence(QStringLiteral("Ctrl+Alt+E")));
        QCOMPARE(loaded.areaShortcut, QKeySequence(QStringLiteral("Ctrl+Alt+O")));
        QVERIFY(loaded.problem.isEmpty());
        QVERIFY(!QFile::exists(ProgramSettings::Path())); // reading writes nothing
    }

    void writtenAndReadBack_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("another key") << QKeySequence(QStringLiteral("Meta+Shift+T"));
        QTest::newRow("switched off") << QKeySequence();
        QTest::newRow("first of a sequence")
            << QKeySequence(QStringLiteral("Ctrl+K, Ctrl+T"));
    }
    void writtenAndReadBack() {
        QFETCH(QKeySequence, keys);
        QString error;
        QVERIFY2(ProgramSettings::SaveShortcut(keys, &error), qPrintable(error));
        const ProgramSettings loaded = ProgramSettings::Load();
        QVERIFY(loaded.problem.isEmpty());
        QCOMPARE(loaded.shortcut, keys.isEmpty() ? QKeySequence() : QKeySequence(keys[0]));
        // Written whole, with no temporary file left beside it.
        QCOMPARE(QDir(QFileInfo(ProgramSettings::Path()).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("tolkoran.conf")});
    }

    // The screen area's shortcut is kept beside the selection's: each
    // written leaves the other as it was, and a bad one leaves the other.
    void areaShortcutBesideTheSelections() {
        QString error;
        QVERIFY2(ProgramSettings::SaveShortcut(QKeySequence(QStringLiteral("Ctrl+F7")), &error),
                 qPrintable(error));
        QVERIFY2(ProgramSettings::SaveAreaShortcut(QKeySequence(), &error), qPrintable(error));
        ProgramSettings loaded = ProgramSettings::Load();
        QVERIFY(loaded.problem.isEmpty());
        QCOMPARE(loaded.shortcut, QKeySequence(QStringLiteral("Ctrl+F7")));
        QCOMPARE(loaded.areaShortcut, QKeySequence());
        QVERIFY2(ProgramSettings::SaveAreaShortcut(QKeySequence(QStringLiteral("Meta+Shift+O")), &error),
                 qPrintable(error));
        loaded = ProgramSettings::Load();
        QCOMPARE(loaded.shortcut, QKeySequence(QStringLiteral("Ctrl+F7")));
        QCOMPARE(loaded.areaShortcut, QKeySequence(QStringLiteral("Meta+Shift+O")));
        Write("[shortcut]\ntranslate-selection=Ctrl+F8\ntranslate-screen-area=Shift+A\n");
        loaded = ProgramSettings::Load();
        QCOMPARE(loaded.shortcut, QKeySequence(QStringLiteral("Ctrl+F8")));
        QCOMPARE(loaded.areaShortcut, ProgramSettings::DefaultAreaShortcut());
        QVERIFY2(loaded.problem.contains(QStringLiteral("Shift+A")), qPrintable(loaded.problem));
    }

    // A file that cannot be read, or that names no usable key: the default
    // and a message naming the file; the next write keeps the old bytes
    // aside.
    void damaged_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("keptAside");
        QTest::newRow("not a key") << QByteArray("[shortcut]\ntranslate-selection=Ctrl+Nonsense+\n")
                                   << false;
        QTest::newRow("two chords") << QByteArray("[shortcut]\ntranslate-selection=\"Ctrl+K, Ctrl+T\"\n")
                                    << false;
        QTest::newRow("unclosed section") << QByteArray("[shortcut\ntranslate-selection=Ctrl+E\n")
                                          << true;
        QTest::newRow("line without a value") << QByteArray("[shortcut]\ntranslate-selection\n")
                                              << true;
    }
    void damaged() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, keptAside);
        Write(bytes);
        const ProgramSettings loaded = ProgramSettings::Load();
        QCOMPARE(loaded.shortcut, ProgramSettings::DefaultShortcut());
        QVERIFY2(loaded.problem.contains(ProgramSettings::Path()), qPrintable(loaded.problem));
        QVERIFY(loaded.problem.endsWith(QStringLiteral("Tolkoran uses its default settings.")));
        QString error;
        QVERIFY2(ProgramSettings::SaveShortcut(QKeySequence(QStringLiteral("Ctrl+F7")), &error),
                 qPrintable(error));
        QCOMPARE(ProgramSettings::Load().shortcut, QKeySequence(QStringLiteral("Ctrl+F7")));
        QFile aside(ProgramSettings::Path() + QStringLiteral(".damaged"));
        if (keptAside) {
            QVERIFY(aside.open(QIODevice::ReadOnly));
            QCOMPARE(aside.readAll(), bytes);
        }
    }

    // A key that would be taken from every other program, or a modifier
    // alone, is no usable shortcut.
    void refusedKeys_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("Escape") << QByteArray("Esc");
        QTest::newRow("a letter") << QByteArray("A");
        QTest::newRow("Shift and a letter") << QByteArray("Shift+A");
        QTest::newRow("Ctrl alone") << QByteArray("Ctrl");
    }
    void refusedKeys() {
        QFETCH(QByteArray, stored);
        Write("[shortcut]\ntranslate-selection=" + stored + "\n");
        const ProgramSettings loaded = ProgramSettings::Load();
        QCOMPARE(loaded.shortcut, ProgramSettings::DefaultShortcut());
        QVERIFY2(loaded.problem.contains("names no usable shortcut"), qPrintable(loaded.problem));
    }

    // A file that is not a small regular file is neither read (a FIFO or a
    // link to /dev/zero would hang the start or fill the memory) nor
    // written over: the defaults, a message, and the file as it was.
    void oddFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to /dev/zero") << "link";
        QTest::newRow("65 KiB") << "large";
    }
    void oddFiles() {
        QFETCH(QString, kind);
        const QString path = ProgramSettings::Path();
        QDir().mkpath(QFileInfo(path).path());
        if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "link")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            Write("[shortcut]\ntranslate-selection=Ctrl+F7\n" + QByteArray(65 * 1024, '#'));
        const QFileInfo before(path);
        const ProgramSettings loaded = ProgramSettings::Load();
        QCOMPARE(loaded.shortcut, ProgramSettings::DefaultShortcut());
        QVERIFY2(loaded.problem.contains(path + " is not a regular file of at most 64 KiB"),
                 qPrintable(loaded.problem));
        QString error;
        QVERIFY(!ProgramSettings::SaveShortcut(QKeySequence(QStringLiteral("Ctrl+F8")), &error));
        QVERIFY2(error.contains("left as it is"), qPrintable(error));
        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
        QVERIFY(!QFile::exists(path + ".damaged"));
    }

    // The cause of the shortcut's last notice is kept beside the shortcut.
    void noticeRemembered() {
        QString error;
        QVERIFY(ProgramSettings::SaveShortcut(QKeySequence(QStringLiteral("Ctrl+F7")), &error));
        QVERIFY(ProgramSettings::SaveShortcutNotice(QStringLiteral("unsupported"), &error));
        const ProgramSettings loaded = ProgramSettings::Load();
        QCOMPARE(loaded.shortcutNotice, QStringLiteral("unsupported"));
        QCOMPARE(loaded.shortcut, QKeySequence(QStringLiteral("Ctrl+F7")));
    }

    void unwritableFolderIsReported() {
        if (geteuid() == 0)
            QSKIP("permission bits do not stop root");
        QDir().mkpath(QFileInfo(ProgramSettings::Path()).path());
        QFile::setPermissions(QFileInfo(ProgramSettings::Path()).path(),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QString error;
        QVERIFY(!ProgramSettings::SaveShortcut(QKeySequence(QStringLiteral("Ctrl+F7")), &error));
        QVERIFY(error.contains(ProgramSettings::Path()));
        QFile::setPermissions(QFileInfo(ProgramSettings::Path()).path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
