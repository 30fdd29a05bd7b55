// The window's life in the notification area, on the offscreen platform:
// closing hides, the tray brings it back, Exit ends; and the start-up switch.
#include "app/startup.h"
#include "scriptedserver.h"
#include "windowfixture.h"

#include <QScreen>
#include <QSignalSpy>
#include <sys/stat.h>

using namespace tolkoran::ui;

namespace {
// Drives one shared main window through hiding, tray clicks, menus and Exit, and starts further
// windows where a test needs its own start conditions. The shared window is made once before the
// first test and destroyed after the last; between tests only the recorded message boxes and the
// pretended notification area are reset, so its size, visibility and Tag carry over. The tests
// therefore depend on their order. An event filter counts show events for the Exit test, and small
// helpers collect start notices and tell file types apart.
class ShowCounter : public QObject {
public:
    int shows = 0;
    // Counting events also catches a window that is shown and hidden again before the test looks,
    // which isVisible() would miss. Returning false lets the event go on to the window.
    bool eventFilter(QObject*, QEvent* e) override {
        shows += e->type() == QEvent::Show;
        return false;
    }
};
} // namespace

class TestLifecycle : public WindowTest {
    Q_OBJECT

    static QString ConfigPath(const QString& name) {
        // XDG_CONFIG_HOME must be set: without it the path would start at the root of the file
        // system.
        return qEnvironmentVariable("XDG_CONFIG_HOME") + "/" + name;
    }
    // The notices a new window gives at its start.
    static QStringList StartNotices() {
        auto window = std::make_unique<TfrMain>();
        QSignalSpy notices(window.get(), &TfrMain::Notified);
        // The spy is attached after the constructor, so it records only what is emitted later; the
        // wait runs the event loop to let those notices come. The window dies on return, so each
        // call stands for one complete start.
        QTest::qWait(50);
        QStringList texts;
        for (const QList<QVariant>& notice : notices)
            texts << notice.at(0).toString();
        return texts;
    }
    // Gives the same words as the "kind" column of oddFilesAtStart, so the two can be compared
    // directly. "other" covers a regular file and whatever else is neither link nor FIFO.
    static QString FileType(const QString& path) {
        struct stat st;
        // lstat looks at the link itself; stat would follow it and report /dev/zero.
        if (lstat(QFile::encodeName(path).constData(), &st) != 0)
            return QStringLiteral("missing");
        return S_ISLNK(st.st_mode)   ? QStringLiteral("link")
               : S_ISFIFO(st.st_mode) ? QStringLiteral("fifo")
                                      : QStringLiteral("other");
    }

    // A failing QVERIFY returns only from this helper: the failure is recorded, but the calling
    // test goes on.
    void ShowWindow() {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

private slots:
    void initTestCase() {
        CreateWindow();
        QVERIFY(!w->isVisible()); // creation does not show the window
    }
    void cleanupTestCase() { DestroyWindow(); }
    void init() {
        ResetMessageBoxes();
        // Runs before every data row too, which undoes the rows of
        // closingFollowsTheAreaAtThatMoment that leave the area switched off.
        Application::SetNotificationAreaForTesting(true);
    }

    void creation() {
        QVERIFY(c->SysTrayIcon->isVisible());
        QVERIFY(TrayShows(*c, IconIdle));
        QCOMPARE(w->Tag, 0);
        QCOMPARE(w->size(), QSize(750, 400));
    }

    // The notice that the desktop offers no system-wide shortcut comes once,
    // at the first start by the user, remembered across starts in the
    // settings; a start in the background gives it never.
    void shortcutNoticeOnce() {
        // With no settings file the next start counts as the first one.
        QFile::remove(ConfigPath("tolkoran/tolkoran.conf"));
        const QString noShortcut = QStringLiteral("offers programs no system-wide shortcut");
        Application::SetBackgroundStart(true);
        // The background start must not use up the notice either: the start by the user that
        // follows still has to give it.
        QCOMPARE(StartNotices(), QStringList());
        Application::SetBackgroundStart(false);
        const QStringList first = StartNotices();
        QCOMPARE(first.size(), 1);
        QVERIFY2(first[0].contains(noShortcut), qPrintable(first[0]));
        QCOMPARE(StartNotices(), QStringList());
        QCOMPARE(StartNotices(), QStringList());
    }

    // A settings file or autostart entry that is not a small regular file
    // is not read (no hang, no memory filled): the defaults and one notice
    // naming it, and the file stays as it was.
    void oddFilesAtStart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::newRow("settings: FIFO") << "tolkoran/tolkoran.conf" << "fifo";
        QTest::newRow("settings: link to /dev/zero") << "tolkoran/tolkoran.conf" << "link";
        // The size is just past the limit of 64 KiB, and the file begins with a valid setting, so
        // only its length makes it odd.
        QTest::newRow("settings: 65 KiB") << "tolkoran/tolkoran.conf" << "other";
        QTest::newRow("autostart: FIFO") << "autostart/io.github.tolkoran.Tolkoran.desktop"
                                         << "fifo";
        QTest::newRow("autostart: link to /dev/zero")
            << "autostart/io.github.tolkoran.Tolkoran.desktop" << "link";
    }
    void oddFilesAtStart() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        const QString path = ConfigPath(name);
        // Clears what an earlier test left, since mkfifo and link fail when the name is taken.
        QFile::remove(path);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "link")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            WriteTestFile(path, "[shortcut]\ntranslate-selection=Ctrl+Alt+T\n" +
                                    QByteArray(65 * 1024, '#'));
        // Nobody writes to the FIFO, so a start that opened it for plain reading would block here.
        const QStringList notices = StartNotices();
        // Other start notices may come as well; the filter keeps them out of the count.
        const QStringList odd =
            notices.filter(QStringLiteral("is not a regular file of at most 64 KiB"));
        QCOMPARE(odd.size(), 1);
        QVERIFY2(odd[0].contains(path), qPrintable(odd[0]));
        // If the start had replaced the FIFO or link with a settings file of its own, the type
        // would now be "other".
        QCOMPARE(FileType(path), kind);
        // The two lines before the filling take 11 + 31 = 42 bytes, so the file must still have
        // 66560 + 42 = 66602.
        if (kind == "other")
            QCOMPARE(QFileInfo(path).size(), qint64(65 * 1024 + 42));
        QFile::remove(path);
    }

    void backgroundSwitch_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("background");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("exact") << QStringList{"--background"} << true;
        QTest::newRow("with more after") << QStringList{"--background", "x"} << true;
        QTest::newRow("letter case") << QStringList{"--Background"} << false;
        QTest::newRow("one dash") << QStringList{"-background"} << false;
        QTest::newRow("three dashes") << QStringList{"---background"} << false;
        QTest::newRow("added character") << QStringList{"--background "} << false;
        // Only the first argument after the program name counts.
        QTest::newRow("second argument only") << QStringList{"x", "--background"} << false;
        QTest::newRow("empty first") << QStringList{""} << false;
    }
    void backgroundSwitch() {
        QFETCH(QStringList, args);
        QFETCH(bool, background);
        // argv borrows its pointers from these byte arrays, so they are all stored first and must
        // live until the call is over. The program name takes index 0, so the row "none" passes a
        // count of 1.
        std::vector<QByteArray> storage{"tolkoran"};
        for (const QString& a : args)
            storage.push_back(a.toUtf8());
        std::vector<const char*> argv;
        for (const QByteArray& a : storage)
            argv.push_back(a.constData());
        QCOMPARE(tolkoran::IsBackgroundStart(int(argv.size()), argv.data()), background);
    }

    void closingHides_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close request") << "close";
        QTest::newRow("Escape in the input") << "escape-input";
        QTest::newRow("Escape in the output") << "escape-output";
        QTest::newRow("Escape on the window") << "escape-window";
    }
    void closingHides() {
        QFETCH(QString, how);
        ShowWindow();
        // close() returns false when the window refuses the close event: it has hidden itself
        // instead of closing.
        if (how == "close")
            QVERIFY(!w->close());
        else if (how == "escape-input")
            QTest::keyClick(c->SynInput, Qt::Key_Escape);
        else if (how == "escape-output")
            QTest::keyClick(c->SynOutput, Qt::Key_Escape);
        else {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
        }
        QVERIFY(!w->isVisible());
        QVERIFY(c->SysTrayIcon->isVisible());
        // Tag stays 0 when the window merely hides; Exit sets it to 1.
        QCOMPARE(w->Tag, 0);
    }

    void trayBringsWindowBackCentred() {
        ShowWindow();
        // A size and a place unlike the starting ones show that the tray click keeps the size but
        // not the position.
        w->resize(640, 350);
        w->move(3, 4);
        w->close();
        QVERIFY(!w->isVisible());
        ClickTray(*c);
        QVERIFY(w->isVisible());
        const QRect d = QGuiApplication::primaryScreen()->virtualGeometry();
        QCOMPARE(w->size(), QSize(640, 350));
        // On a desktop of 800 x 800, for example, this gives (800 - 640) / 2 = 80 and (800 - 350)
        // / 2 = 225.
        QCOMPARE(w->pos(), QPoint((d.width() - 640) / 2, (d.height() - 350) / 2));
        // A click while visible changes nothing.
        w->move(10, 10);
        ClickTray(*c);
        QCOMPARE(w->pos(), QPoint(10, 10));
        // The window is shared, so its starting size is put back.
        w->resize(750, 400);
    }

    void showProgramEnabledOnlyWhileHidden() {
        ShowWindow();
        // popup() returns at once, unlike exec(), so the item can be checked while the menu is
        // open.
        c->pmMenu->popup(QPoint(0, 0));
        QVERIFY(!c->mnuShowProgram->isEnabled());
        c->pmMenu->close();
        w->hide();
        c->pmMenu->popup(QPoint(0, 0));
        QVERIFY(c->mnuShowProgram->isEnabled());
        c->pmMenu->close();
        c->mnuShowProgram->trigger();
        QVERIFY(w->isVisible());
    }

    // About shows its box; Open and Save ask for a file (cancelled here)
    // and show no box.
    void messages_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text"); // null: a file chooser instead of a box
        // With the service's pairs unknown, About says so instead of naming
        // engines (ui.language shows them named).
        QTest::newRow("About") << "about"
                               << "Tolkoran " + QCoreApplication::applicationVersion() + ", by " +
                                      TfrMain::AuthorCredit() +
                                      "\nLicence: none published yet; all rights are reserved by "
                                      "its authors.\n\nThe translation service is not answering "
                                      "now, so the engines in use are not known.";
        QTest::newRow("Open") << "open" << QString();
        QTest::newRow("Save") << "save" << QString();
    }
    void messages() {
        QFETCH(QString, what);
        QFETCH(QString, text);
        FileDialogSeam::Clear();
        if (what == "about")
            c->mnuAbout->trigger();
        else
            (what == "open" ? c->btOpenFile : c->btSaveFile)->click();
        // The test is for null, not empty: the rows for Open and Save pass QString() to say that
        // no box is expected.
        if (text.isNull()) {
            QVERIFY(MessageBoxSeam::Shown().empty());
            QCOMPARE(FileDialogSeam::Asked().size(), size_t(1));
            // The recorded flag tells the two choosers apart, so swapped buttons would fail.
            QCOMPARE(FileDialogSeam::Asked().back().save, what == "save");
            return;
        }
        QVERIFY(FileDialogSeam::Asked().empty());
        QCOMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        QCOMPARE(MessageBoxSeam::Shown().back().text, text);
        QCOMPARE(MessageBoxSeam::Shown().back().caption, QStringLiteral("Tolkoran"));
        QCOMPARE(MessageBoxSeam::Shown().back().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void busyPictureWhileHidden() {
        ScriptedServer silent;
        // Set before the click so that the request goes to this server. The variable keeps this
        // address after the test, when the server is gone.
        qputenv("TOLKORAN_SERVICE_HOST", silent.HostSetting().toUtf8());
        w->hide();
        c->btTranslate->click();
        // Checked without waiting, so the picture has to change during the click itself; the wait
        // for the request comes last.
        QVERIFY(TrayShows(*c, IconBusy));
        QVERIFY(!w->isVisible());
        QVERIFY(silent.WaitForRequests(1));
    }

    // The icon is put up whatever the desktop offers at creation; closing
    // hides the window only if a notification area holds the icon at the
    // moment of closing, and ends the program otherwise (nothing could bring
    // a hidden window back).
    void closingFollowsTheAreaAtThatMoment_data() {
        QTest::addColumn<bool>("areaAtCreation");
        QTest::addColumn<bool>("areaAtClose");
        QTest::addColumn<bool>("closes");
        QTest::newRow("none at all") << false << false << true;
        QTest::newRow("comes after creation") << false << true << false;
        QTest::newRow("goes after creation") << true << false << true;
        QTest::newRow("there all along") << true << true << false;
    }
    void closingFollowsTheAreaAtThatMoment() {
        QFETCH(bool, areaAtCreation);
        QFETCH(bool, areaAtClose);
        QFETCH(bool, closes);
        Application::SetNotificationAreaForTesting(areaAtCreation);
        // A window of its own, because some rows really close it and the shared one must survive
        // for the next test.
        TfrMain other;
        const Controls otherControls(&other);
        QVERIFY(otherControls.SysTrayIcon->isVisible());
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        Application::SetNotificationAreaForTesting(areaAtClose);
        QCOMPARE(other.close(), closes);
        // The window is out of sight in every row, so only the result of close() tells hiding from
        // closing.
        QCOMPARE(other.isVisible(), false);
        QCOMPARE(other.Tag, 0);
    }

    // Has to stay the last test: it leaves Tag at 1, which init does not reset, while earlier
    // tests expect 0. Qt Test runs the slots in the order they are declared.
    void exitWhileHiddenNeverShows() {
        w->hide();
        ShowCounter counter;
        w->installEventFilter(&counter);
        c->mnuExit->trigger();
        QCOMPARE(w->Tag, 1);
        QCOMPARE(counter.shows, 0);
        QVERIFY(!w->isVisible());
        w->removeEventFilter(&counter);
    }
};

TOLKORAN_WINDOW_TEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
