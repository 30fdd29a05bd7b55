// The Options menu: reset, editor layout and the start-up entry, with the
// autostart list in a temporary folder.
#include "platform/desktopentry.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <csignal>
#include <sys/resource.h>

using namespace tolkoran::ui;

namespace {
// The place where desktops look for start-up entries, with config standing for the folder in
// XDG_CONFIG_HOME.
QString EntryPath(const QString& config) {
    return config + "/autostart/tolkoran.desktop";
}

// Makes the parent folders first, as QFile creates a file but no folder. The bytes are on their
// way to the file only once f is closed at the end, so callers build the window after this
// returns.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
// A file that is missing or cannot be opened reads as empty, which lets checkAtStart compare the
// row without a file in the same way as the others.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The Exec arguments of the entry, or nothing.
QStringList ExecArgs(const QString& path) {
    // Two steps can fail: the text may be no desktop entry, or its Exec line may not split. Both
    // end in an empty list, which never equals the two arguments the tests expect.
    const auto keys = tolkoran::ParseDesktopEntry(ReadFile(path).toStdString());
    if (!keys || !keys->count("Exec"))
        return {};
    const auto args = tolkoran::SplitExecLine(keys->at("Exec"));
    QStringList out;
    if (args)
        for (const auto& a : *args)
            out << QString::fromStdString(a);
    return out;
}
// The position the window should take at its present size: 750 x 400 on a desktop of 800 x 800
// gives (25, 200). A window larger than the desktop gets 0 and no negative position.
QPoint Centred(const QWidget* w) {
    const QRect d = QGuiApplication::primaryScreen()->virtualGeometry();
    return QPoint(std::max(0, (d.width() - w->width()) / 2),
                  std::max(0, (d.height() - w->height()) / 2));
}
} // namespace

// Each test builds its own window on a configuration folder made new by init. The window reads the
// start-up entry while it is being constructed, so a test writes its file, or blocks the path,
// before it declares the TfrMain. After that the menu items are triggered through Controls, and
// the result is read back from the file, the check mark and the recorded message boxes.
class TestOptions : public QObject {
    Q_OBJECT
    QTemporaryDir* config = nullptr;

    // Deleting the old QTemporaryDir removes its folder from the disk; on the first call the
    // pointer is null and delete does nothing. The new folder has another path, so the variable
    // must be set again each time.
    void Fresh() {
        delete config;
        config = new QTemporaryDir();
        qputenv("XDG_CONFIG_HOME", config->path().toUtf8());
    }

private slots:
    void init() {
        Fresh();
        ResetMessageBoxes();
    }
    void cleanupTestCase() { delete config; }

    // The second column is the check mark expected in the menu, the third whether the start
    // replaces the stored path with that of the running program. Only an entry that counts as
    // switched on is ever rewritten.
    void checkAtStart_data() {
        QTest::addColumn<QByteArray>("entry"); // empty: no file
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("absent") << QByteArray() << false << false;
        QTest::newRow("present, old path")
            << QByteArray(
                   "[Desktop Entry]\nType=Application\nName=Tolkoran\nExec=/old/place/tolkoran "
                   "--background\n")
            << true << true;
        QTest::newRow("empty Exec")
            << QByteArray("[Desktop Entry]\nType=Application\nExec=\n") << false << false;
        QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nType=Application\nExec=/x/tolkoran "
                                              "--background\nHidden=true\n")
                                << false << false;
        // The Exec line is there, but the [Desktop Entry] group line that must open such a file is
        // not.
        QTest::newRow("not a desktop entry") << QByteArray("Exec=/x/tolkoran\n") << false << false;
        // Desktops switch an entry off by a key in it; that is the user's
        // choice, read as no entry and left as it is.
        QTest::newRow("switched off by GNOME")
            << QByteArray("[Desktop Entry]\nType=Application\nExec=/x/tolkoran --background\n"
                          "X-GNOME-Autostart-enabled=false\nX-GNOME-Autostart-Delay=5\n")
            << false << false;
        QTest::newRow("hidden, though enabled")
            << QByteArray("[Desktop Entry]\nType=Application\nExec=/x/tolkoran --background\n"
                          "X-GNOME-Autostart-enabled=true\nHidden=true\n")
            << false << false;
        QTest::newRow("switched on by GNOME, old path")
            << QByteArray("[Desktop Entry]\nType=Application\nExec=/x/tolkoran --background\n"
                          "X-GNOME-Autostart-enabled=true\n")
            << true << true;
        // Uses the path of the running test program, so there is nothing to update. The foreign
        // X-Own key helps to show that the file was left alone, since it is compared byte for
        // byte.
        QTest::newRow("present, current path: nothing to refresh")
            << QByteArray("[Desktop Entry]\nType=Application\nName=Tolkoran\nExec=" +
                          QFile::encodeName(QCoreApplication::applicationFilePath()) +
                          " --background\nX-Own=1\n")
            << true << false;
    }
    void checkAtStart() {
        QFETCH(QByteArray, entry);
        QFETCH(bool, checked);
        QFETCH(bool, rewritten);
        const QString path = EntryPath(config->path());
        if (!entry.isEmpty())
            WriteFile(path, entry);
        // Reading and refreshing the entry both happen in this constructor; the checks below need
        // no event loop.
        TfrMain w;
        Controls c(&w);
        QVERIFY(c.mnuRunWithWindowsStart->isEnabled());
        QCOMPARE(c.mnuRunWithWindowsStart->isChecked(), checked);
        // A rewritten file is judged by its Exec arguments alone, an untouched one by all its
        // bytes. For the row without a file both sides are empty.
        if (rewritten)
            QCOMPARE(ExecArgs(path),
                     (QStringList{QCoreApplication::applicationFilePath(), "--background"}));
        else
            QCOMPARE(ReadFile(path), entry);
    }

    // The check at start only reads: no autostart folder appears.
    void checkAtStartCreatesNothing() {
        const QString folder = config->path() + "/autostart";
        {
            // The inner block destroys the window before the folder is looked for, so taking the
            // window down must not create it either.
            TfrMain w;
            Controls c(&w);
            QVERIFY(!c.mnuRunWithWindowsStart->isChecked());
        }
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Refreshing the entry at start is refused (no byte can be written):
    // the entry stays as stored and the item shows it.
    void refusedRefreshAtStartKeepsTheCheck() {
        const QString path = EntryPath(config->path());
        const QByteArray entry =
            "[Desktop Entry]\nType=Application\nExec=/old/place/tolkoran --background\n";
        WriteFile(path, entry);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Writing past the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it leaves the write to fail with an error that the program can handle.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        // Only the soft limit goes to 0. The hard limit stays as it was, so the process may raise
        // the soft one again afterwards.
        none.rlim_cur = 0;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &none), 0);
        // Carries the result out of the block. A check inside it would return on failure and leave
        // the limit and the signal setting in force for the tests that follow.
        bool checked = false;
        {
            TfrMain w;
            Controls c(&w);
            checked = c.mnuRunWithWindowsStart->isChecked();
        }
        // Limit and signal go back before the first check, because a failing check leaves the
        // function at once.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        QVERIFY(checked);
        QCOMPARE(ReadFile(path), entry);
        // Hidden files are listed too, since a temporary file's name may begin with a dot.
        QCOMPARE(QDir(config->path() + "/autostart").entryList(QDir::Files | QDir::Hidden),
                 QStringList{"tolkoran.desktop"}); // no temporary file left
    }

    // Switching the item on over an entry the desktop switched off writes a
    // working entry and keeps the keys others added.
    void switchingOnOverDisabledEntry() {
        const QString path = EntryPath(config->path());
        WriteFile(path, "[Desktop Entry]\nType=Application\nExec=/x/tolkoran --background\n"
                        "X-GNOME-Autostart-enabled=false\nHidden=true\n"
                        "X-GNOME-Autostart-Delay=5\n");
        TfrMain w;
        Controls c(&w);
        QVERIFY(!c.mnuRunWithWindowsStart->isChecked());
        // The mark is off at this point because of the keys in the file, so one trigger turns it
        // on and writes the entry.
        c.mnuRunWithWindowsStart->trigger();
        QVERIFY(c.mnuRunWithWindowsStart->isChecked());
        const auto keys = tolkoran::ParseDesktopEntry(ReadFile(path).toStdString());
        QVERIFY(keys);
        // Three keys, three outcomes: the enabling key turns from false to true, Hidden is
        // removed, and the delay, which has no say in on or off, keeps its 5.
        QCOMPARE(QString::fromStdString(keys->at("X-GNOME-Autostart-enabled")), "true");
        QVERIFY(!keys->count("Hidden"));
        QCOMPARE(QString::fromStdString(keys->at("X-GNOME-Autostart-Delay")), "5");
        QCOMPARE(ExecArgs(path),
                 (QStringList{QCoreApplication::applicationFilePath(), "--background"}));
        TfrMain again; // and the next start reads it as there
        QVERIFY(Controls(&again).mnuRunWithWindowsStart->isChecked());
    }

    void toggleOnAndOff() {
        TfrMain w;
        Controls c(&w);
        const QString path = EntryPath(config->path());
        QVERIFY(!c.mnuRunWithWindowsStart->isChecked());
        // trigger acts like a click: Qt flips the check mark first and then calls the handler,
        // which finds the mark already in its new state.
        c.mnuRunWithWindowsStart->trigger();
        QVERIFY(c.mnuRunWithWindowsStart->isChecked());
        QCOMPARE(ExecArgs(path),
                 (QStringList{QCoreApplication::applicationFilePath(), "--background"}));
        const auto keys = tolkoran::ParseDesktopEntry(ReadFile(path).toStdString());
        QVERIFY(keys);
        QCOMPARE(QString::fromStdString(keys->at("Type")), QStringLiteral("Application"));
        QCOMPARE(QString::fromStdString(keys->at("Name")), QStringLiteral("Tolkoran"));
        QVERIFY(keys->count("Icon"));
        c.mnuRunWithWindowsStart->trigger();
        QVERIFY(!c.mnuRunWithWindowsStart->isChecked());
        // Switching off removes the file itself and does not merely mark it as disabled.
        QVERIFY(!QFile::exists(path));
        // Off again while nothing is there: no error.
        c.mnuRunWithWindowsStart->setChecked(true);
        // setChecked alone gives no triggered signal, so the mark is on with no file behind it.
        // This trigger then switches off an entry that does not exist.
        c.mnuRunWithWindowsStart->trigger();
        QVERIFY(!c.mnuRunWithWindowsStart->isChecked());
        QVERIFY(MessageBoxSeam::Shown().empty());
    }

    // The list cannot be opened: the check mark keeps telling the truth.
    void listCannotBeOpened() {
        // A plain file stands where the configuration folder should be, so no autostart folder can
        // be made below it.
        const QString blocker = config->path() + "/not-a-folder";
        WriteFile(blocker, "x");
        // Replaces the folder that init has set; the next init sets a new one again.
        qputenv("XDG_CONFIG_HOME", blocker.toUtf8());
        TfrMain w;
        Controls c(&w);
        QVERIFY(!c.mnuRunWithWindowsStart->isChecked());
        c.mnuRunWithWindowsStart->trigger();
        // The click had already set the mark; the failed attempt has to take it back.
        QVERIFY(!c.mnuRunWithWindowsStart->isChecked());
        QCOMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        QCOMPARE(MessageBoxSeam::Shown().back().text,
                 QStringLiteral("The start-up entry could not be changed."));
    }

    // A refused write goes to the general error report; the mark stays off.
    void refusedWrite() {
        const QString path = EntryPath(config->path());
        // Makes a folder under the entry's own name with another folder inside. A file cannot be
        // renamed over a folder that is not empty, so the final step of the write fails whatever
        // rights the user running the test has.
        QDir().mkpath(path + "/blocks-the-rename");
        TfrMain w;
        Controls c(&w);
        // Triggered from the event loop, as a real click would be, and so after QTRY_COMPARE has
        // begun to wait.
        QTimer::singleShot(0, c.mnuRunWithWindowsStart, &QAction::trigger);
        QTRY_COMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        QCOMPARE(MessageBoxSeam::Shown().back().text,
                 Application::ErrorReportText("Failed to set data for value \"Tolkoran\""));
        QVERIFY(!c.mnuRunWithWindowsStart->isChecked());
    }

    // The handler reports a refused write itself: an exception let out would
    // unwind through Qt's signal code, which skips its own clean-up then.
    void refusedWriteThrowsNothing() {
        const QString path = EntryPath(config->path());
        QDir().mkpath(path + "/blocks-the-rename");
        TfrMain w;
        Controls c(&w);
        // The handler is called directly below, without the click that would have flipped the
        // mark.
        c.mnuRunWithWindowsStart->setChecked(true); // as the click leaves it
        bool thrown = false;
        try {
            // Called without Qt's signal code in between, so an exception that got out would land
            // in this catch.
            w.mnuRunWithWindowsStartClick();
        } catch (...) {
            thrown = true;
        }
        QVERIFY(!thrown);
        QCOMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        QCOMPARE(MessageBoxSeam::Shown().back().text,
                 Application::ErrorReportText("Failed to set data for value \"Tolkoran\""));
        QVERIFY(!c.mnuRunWithWindowsStart->isChecked());
    }

    void reset_data() {
        // Kept as int in the table and turned back into a button before it is handed over as the
        // answer.
        QTest::addColumn<int>("answer"); // a QMessageBox::StandardButton
        QTest::addColumn<bool>("resets");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
    }
    void reset() {
        QFETCH(int, answer);
        QFETCH(bool, resets);
        TfrMain w;
        Controls c(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Size and position both differ from the defaults, so a reset is plain to see, and No or
        // Cancel can be shown to leave each of them alone.
        w.resize(600, 300);
        w.move(5, 7);
        // Has to come before the trigger, which asks its question straight away.
        MessageBoxSeam::SetNextAnswer(QMessageBox::StandardButton(answer));
        c.mnuResetPositionAndSize->trigger();
        QCOMPARE(MessageBoxSeam::Shown().back().text,
                 QStringLiteral("Do you want reset position and size of window?"));
        QCOMPARE(MessageBoxSeam::Shown().back().caption, QStringLiteral("Tolkora"));
        QCOMPARE(MessageBoxSeam::Shown().back().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (resets) {
            // Checked before the position, because Centred works from the window's present size.
            QCOMPARE(w.size(), QSize(750, 400));
            QCOMPARE(w.pos(), Centred(&w)); // at once, although the rule already was centring
        } else {
            QCOMPARE(w.size(), QSize(600, 300));
            QCOMPARE(w.pos(), QPoint(5, 7));
        }
    }

    void split() {
        TfrMain w;
        Controls c(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // An odd width shows how halves are rounded: 731 / 2 gives 365.
        w.resize(751, 400); // panel 731 wide
        QCOMPARE(c.pnCenter->width(), 731);
        c.mnuSetHorizontalSplit->trigger();
        // Half of the whole panel, border included: 320 / 2 = 160. The input then covers 1 to 160,
        // the bar starts at 161 and the output at 166, with 297 - 5 - 160 = 132 left for it.
        const int half = c.pnCenter->height() / 2;
        QCOMPARE(InPanel(c, c.SynInput), QRect(1, 1, 729, half));
        QCOMPARE(InPanel(c, SplitterBar(c)), QRect(1, 1 + half, 729, 5));
        QCOMPARE(InPanel(c, c.SynOutput), QRect(1, 6 + half, 729, 297 - 5 - half));
        QCOMPARE(c.cbLangPair->geometry(), QRect(1, 298, 729, 21));
        c.mnuSetVerticalSplit->trigger();
        // The same rule sideways: 365 for the input, 5 for the bar and 359 for the output add up
        // to the 729 inside the border.
        QCOMPARE(InPanel(c, c.SynInput), QRect(1, 1, 365, 297));
        QCOMPARE(InPanel(c, SplitterBar(c)), QRect(366, 1, 5, 297));
        QCOMPARE(InPanel(c, c.SynOutput), QRect(371, 1, 729 - 370, 297));
        // Choosing the current layout again sets the input back to half.
        c.Splitter->setSizes({100, 624});
        QCOMPARE(c.SynInput->width(), 100);
        c.mnuSetVerticalSplit->trigger();
        QCOMPARE(c.SynInput->width(), 365);
    }

    // A large desktop font: every button and the list grow to show their
    // whole texts, and the window starts no smaller than its controls need.
    void largeFontFitsTexts() {
        const QFont before = QApplication::font();
        QFont large = before;
        large.setPointSize(18);
        // Set before the window is built, since the window fits its start size and its controls to
        // the font it finds.
        QApplication::setFont(large);
        TfrMain w;
        Controls c(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The font belongs to the whole application. It is put back ahead of the size checks, as
        // one that fails leaves the test at once.
        QApplication::setFont(before);
        for (QPushButton* b : {c.btTranslate, c.btSaveFile, c.btOpenFile, c.btOptions}) {
            // expandedTo takes the larger value in each direction: a hint of 210 x 28 would ask
            // for 210 x 30.
            const QSize needed = b->sizeHint().expandedTo(QSize(150, 30));
            QVERIFY2(b->width() >= needed.width() && b->height() >= needed.height(),
                     qPrintable(b->objectName()));
            QVERIFY(w.rect().contains(b->geometry()));
        }
        // The longer captions need more than the designed 150 x 30.
        QVERIFY(c.btOpenFile->width() > 150 && c.btOpenFile->height() > 30);
        QVERIFY(c.cbLangPair->height() >= c.cbLangPair->fontMetrics().height() + 4);
        // right() is the last column inside the button, so these two checks keep the bottom row in
        // order from left to right with no overlap.
        QVERIFY(c.btSaveFile->geometry().right() < c.btOpenFile->x());
        QVERIFY(c.btTranslate->geometry().right() < c.btSaveFile->x());
        // The grown buttons and list must still leave room for the panel between them.
        QVERIFY(c.pnCenter->height() > 0);
    }

    void optionsMenuUnderButton() {
        TfrMain w;
        Controls c(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(500, 400); // room for the whole menu on the screen
        c.btOptions->click();
        QTRY_VERIFY(c.pmOptions->isVisible());
        // The point (0, height) is the first one below the button's lower left corner, so the menu
        // opens flush with its left edge and covers none of it.
        const QPoint expected = c.btOptions->mapToGlobal(QPoint(0, c.btOptions->height()));
        QCOMPARE(c.pmOptions->pos(), expected);
        c.pmOptions->close();
    }
};

TOLKORAN_WINDOW_TEST_MAIN(TestOptions)
#include "test_options.moc"
