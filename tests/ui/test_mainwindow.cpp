// The main window on the offscreen platform, built once and driven by the
// names of its components.
#include "scriptedserver.h"
#include "windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolkoran::ui;

namespace {
// Cuts at the blank line that ends the headers: indexOf finds the four bytes CR LF CR LF and + 4
// steps over them. The request must hold that blank line; without it indexOf gives -1 and the cut
// would start at byte 3.
QByteArray Body(const QByteArray& request) {
    return request.mid(request.indexOf("\r\n\r\n") + 4);
}
} // namespace

// Qt Test runs the slots in the order they are declared, and they share one window, so size,
// language pair, focus and editor text pass from one test to the next. The first ones read the
// state of the first show and have to stay ahead of those that change it. Tests that resize go
// back to 750 x 400, and requestBodies goes back to pair 15, because later tests count on both.
// Tests that send something set up their own server and point TOLKORAN_SERVICE_HOST at it before
// the key or click.
class TestMainWindow : public WindowTest {
    Q_OBJECT
    QTemporaryDir config;

    // Hiding first makes the following show a real one even if the window was already up. The
    // second wait is for activation, which keyboard focus and shortcuts depend on. A QVERIFY that
    // fails in here returns from this helper only, not from the test that called it.
    void ShowFresh() {
        w->hide();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    // A request that never gets an answer, so nothing else happens.
    int CountRequestsAfter(const std::function<void()>& action) {
        // Lives for this one call, so requests from an earlier step cannot enter the count.
        ScriptedServer server;
        // Has to be set before the action runs, since the action may send at once. The value
        // outlives the server, which is why each sending test sets it again.
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        action();
        // Runs the event loop so that a request started by the action can connect and arrive. A
        // result of 0 therefore means that nothing came within 150 ms.
        QTest::qWait(150);
        return server.requests.size();
    }

private slots:
    // The configuration folder is redirected before the window is created, because building the
    // window already looks for the start-up entry below it. The user's own folder stays out of the
    // test.
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        Application::SetNotificationAreaForTesting(true);
        CreateWindow();
        QCOMPARE(frMain, w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void cleanupTestCase() { DestroyWindow(); }
    // Runs before each test function, so a test that expects exactly one message box does not
    // count one from the test before.
    void init() { ResetMessageBoxes(); }

    void startGeometry() {
        QCOMPARE(w->size(), QSize(750, 400));
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        // Centred with whole-number division: a desktop 1024 wide gives (1024 - 750) / 2 = 137. On
        // a desktop narrower than the window the difference is negative, and max keeps the left
        // edge at 0 so the window does not start off the screen.
        QCOMPARE(w->x(), std::max(0, (desktop.width() - 750) / 2));
        QCOMPARE(w->y(), std::max(0, (desktop.height() - 400) / 2));
        // The numbers depend on each other. Options and Open end at 590 + 150 = 740, 10 short of
        // the window's 750; Save ends at 435 + 150 = 585, 5 before Open; the panel below ends at
        // 41 + 320 = 361, 5 above the bottom row at 366.
        QCOMPARE(c->btOptions->geometry(), QRect(590, 7, 150, 30));
        QCOMPARE(c->btOpenFile->geometry(), QRect(590, 366, 150, 30));
        QCOMPARE(c->btSaveFile->geometry(), QRect(435, 366, 150, 30));
        QCOMPARE(c->btTranslate->geometry(), QRect(10, 366, 150, 30));
        QCOMPARE(c->lbDescription->pos(), QPoint(10, 13));
        // Sized to its text: the whole caption shows.
        QVERIFY(c->lbDescription->width() >=
                c->lbDescription->fontMetrics().horizontalAdvance(c->lbDescription->text()));
        QCOMPARE(c->pnCenter->geometry(), QRect(10, 41, 730, 320));
        // The panel keeps a border of 1 on each side, so 730 x 320 leaves 728 x 318 inside.
        // Across, that is 384 for the input, 5 for the bar and 339 for the output; down, 297 for
        // the editors and 21 for the list.
        QCOMPARE(c->cbLangPair->geometry(), QRect(1, 298, 728, 21));
        QCOMPARE(InPanel(*c, c->SynInput), QRect(1, 1, 384, 297));
        QCOMPARE(InPanel(*c, SplitterBar(*c)), QRect(385, 1, 5, 297));
        QCOMPARE(InPanel(*c, c->SynOutput), QRect(390, 1, 339, 297));
    }

    void texts() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Tolkoran"));
        QCOMPARE(c->lbDescription->text(),
                 QStringLiteral("Put your text in the box below and press \"Translate\""));
        QCOMPARE(c->btTranslate->text(), QStringLiteral("&Translate"));
        QCOMPARE(c->btOpenFile->text(), QStringLiteral("&Open file storage..."));
        QCOMPARE(c->btSaveFile->text(), QStringLiteral("&Save file storage..."));
        QCOMPARE(c->btOptions->text(), QStringLiteral("Options..."));
        QCOMPARE(c->MemoHTML->toPlainText(), QStringLiteral("MemoHTML => Result HERE!"));
        QCOMPARE(Text(c->SynInput).split("\r\n").size(), 8); // seven lines, each ending in CR LF
        QCOMPARE(Text(c->SynOutput).split("\r\n").size(), 8);
        QCOMPARE(c->SysTrayIcon->toolTip(),
                 QStringLiteral("Tolkoran - by ") + TfrMain::AuthorCredit());
        QCOMPARE(c->mnuRunWithWindowsStart->text(),
                 QStringLiteral("&Run with Windows starts (MS-Windows)"));
        // Horizontal carries 1 and vertical 0, although the vertical item stands first in the
        // menu; the tags do not follow the menu order.
        QCOMPARE(c->mnuSetHorizontalSplit->property("Tag").toInt(), 1);
        QCOMPARE(c->mnuSetVerticalSplit->property("Tag").toInt(), 0);
        QVERIFY(c->mnuRunWithWindowsStart->isEnabled());
        QVERIFY(c->mnuSeparator->isSeparator());
        // Translate a Screen Area stands before the separator.
        auto* screenArea = w->findChild<QAction*>(QStringLiteral("mnuTranslateScreenArea"));
        // findChild gives null when no child has that name, and the next line reads through the
        // pointer.
        QVERIFY(screenArea);
        QCOMPARE(screenArea->text(), QStringLiteral("Translate a Screen Area"));
        // Comparing the whole list fails on an added, missing or moved item alike, which checking
        // single items would not.
        QCOMPARE(c->pmMenu->actions(), (QList<QAction*>{c->mnuHelp, c->mnuShowProgram, screenArea,
                                                        c->mnuSeparator, c->mnuExit}));
        QCOMPARE(c->mnuHelp->menu()->actions(), QList<QAction*>{c->mnuAbout});
        // The system-wide shortcut's item follows, after a separator.
        const QList<QAction*> options = c->pmOptions->actions();
        // Only the first five are compared as a block; the rest are checked one by one by their
        // index below.
        QCOMPARE(
            options.mid(0, 5),
            (QList<QAction*>{c->mnuResetPositionAndSize, c->mnuRunWithWindowsStart,
                             c->mnuSeparatorX, c->mnuSetVerticalSplit, c->mnuSetHorizontalSplit}));
        // Then the item that closes an open document, disabled while none is.
        QCOMPARE(options.size(), 10);
        QVERIFY(options[5]->isSeparator());
        QCOMPARE(options[6], Controls::Find<QAction>(w, "mnuShortcut"));
        // The screen area's shortcut beside the selection's; offscreen no
        // desktop offers one.
        QCOMPARE(options[7], Controls::Find<QAction>(w, "mnuAreaShortcut"));
        QCOMPARE(options[7]->text(),
                 QStringLiteral("Screen Area Shortcut (not offered by this desktop)..."));
        QCOMPARE(options[8], Controls::Find<QAction>(w, "mnuCloseDocument"));
        QCOMPARE(options[8]->text(), QStringLiteral("Close the Document"));
        QVERIFY(!options[8]->isEnabled());
        // Then the servers of the service's settings file.
        QCOMPARE(options[9], Controls::Find<QAction>(w, "mnuServers"));
        QCOMPARE(options[9]->text(), QStringLiteral("Translation Servers..."));
    }

    // Each button shows its own 16 x 16 picture with an alpha channel (a
    // missing resource gives an empty icon and no error); Translate's is a
    // green check mark.
    void buttonPictures() {
        // Translate has to stay first, because the colour check further down takes
        // pictures.first() as the check mark.
        const QList<QPushButton*> buttons{c->btTranslate, c->btOpenFile, c->btSaveFile,
                                          c->btOptions};
        QList<QImage> pictures;
        for (QPushButton* b : buttons) {
            QCOMPARE(b->iconSize(), QSize(16, 16));
            // An icon without a picture gives an empty pixmap, and that turns into a null image,
            // which the next check catches.
            const QImage picture = b->icon().pixmap(16, 16).toImage();
            QVERIFY2(!picture.isNull(), qPrintable(b->objectName()));
            QCOMPARE(picture.size(), QSize(16, 16));
            QVERIFY2(picture.hasAlphaChannel(), qPrintable(b->objectName()));
            // QImage compares by content, so a picture used for two buttons fails at the second of
            // them, and the message names that button.
            QVERIFY2(!pictures.contains(picture), qPrintable(b->objectName()));
            pictures.append(picture);
        }
        int green = 0;
        int opaque = 0;
        const QImage check = pictures.first().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // This c is the pixel's colour and hides the c used in the rest of the class until
                // the loop body ends.
                const QColor c = check.pixelColor(x, y);
                // Half-transparent edge pixels are left out of both counts; only fully opaque ones
                // have to be green.
                if (c.alpha() < 255)
                    continue;
                ++opaque;
                // Adds 1 when green is more than twice red and more than twice blue. A pixel of
                // red 40, green 160, blue 40 counts, as 160 > 80; with red 90 it does not, as 160
                // < 180.
                green += c.green() > 2 * c.red() && c.green() > 2 * c.blue();
            }
        // Without this a fully transparent picture would pass the next comparison as 0 == 0.
        QVERIFY(opaque > 0);
        QCOMPARE(green, opaque);
        // A transparent corner shows that the mark has no filled background.
        QCOMPARE(check.pixelColor(0, 0).alpha(), 0);
    }

    void languageList() {
        // The positions matter as much as the texts: the request tests choose their pairs by
        // index, and 15, the choice at the start, is the one they return to.
        QCOMPARE(c->cbLangPair->count(), 29);
        QCOMPARE(c->cbLangPair->itemText(0), QStringLiteral("Arabic to English"));
        QCOMPARE(c->cbLangPair->itemText(2), QStringLiteral("Chinese (Simplified to Traditional)"));
        QCOMPARE(c->cbLangPair->itemText(15), QStringLiteral("English to Portuguese"));
        QCOMPARE(c->cbLangPair->itemText(28), QStringLiteral("Spanish to English"));
        QCOMPARE(c->cbLangPair->currentIndex(), 15);
        QVERIFY(!c->cbLangPair->isEditable());
    }

    void firstFocusIsOnNoControl() {
        // Only the window itself holds the focus after the first show.
        QWidget* focus = QApplication::focusWidget();
        // Either no focus at all or focus on the window itself will do. The message reads the
        // object name only when there is a focus widget, as the pointer may be null.
        QVERIFY2(focus == nullptr || focus == w, focus ? qPrintable(focus->objectName()) : "");
        const QString before = Text(c->SynInput);
        // Keys sent to the window while no control has the focus must not be passed on to an
        // editor.
        QTest::keyClicks(w, "abc");
        QCOMPARE(Text(c->SynInput), before);
    }

    void tabOrder() {
        // Starting on the list makes the seven Tabs below one full round that ends where it began.
        c->cbLangPair->setFocus();
        const QList<QWidget*> order = {c->SynInput,   c->SynOutput, c->btTranslate, c->btOpenFile,
                                       c->btSaveFile, c->btOptions, c->cbLangPair};
        for (QWidget* next : order) {
            // The key goes to whatever holds the focus now, so each step starts from the result of
            // the last, and a wrong stop fails right there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Backwards, also out of an editor.
        c->SynOutput->setFocus();
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set.
        QTest::keyClick(c->SynOutput, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c->SynInput));
    }

    // Keys typed into an editor pass the window's key rules and land in it;
    // Tab leaves it without typing anything.
    void typingInAnEditor() {
        SetText(c->SynInput, "");
        c->SynInput->setFocus();
        QTest::keyClicks(c->SynInput, "ab");
        QTest::keyClick(c->SynInput, Qt::Key_Tab);
        // The CR LF is the line end that Text gives for the single line, not something typed. A
        // tab character put in by the Tab key would stand before it.
        QCOMPARE(Text(c->SynInput), QStringLiteral("ab\r\n"));
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(c->SynOutput));
    }

    // The hidden memo stays out of sight and out of the focus chain while
    // the window shows.
    void memoNeverVisible() {
        // Children of a hidden window are never visible, so the check below proves something only
        // while the window is showing.
        ShowFresh();
        QVERIFY(!c->MemoHTML->isVisible());
        QCOMPARE(c->MemoHTML->focusPolicy(), Qt::NoFocus);
    }

    // The request on the wire, byte for byte.
    void requestBytes() {
        ScriptedServer server;
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        // Set as one line without a line break; the body below still ends in %0D%0A, the line end
        // that the editor's text carries.
        SetText(c->SynInput, "Hello world");
        c->cbLangPair->setCurrentIndex(15);
        c->btTranslate->click();
        QVERIFY(server.WaitForRequests(1));
        // Put together at run time because the Host line repeats the server's setting. The length
        // 39 is that of the encoded body: 9 for langpair=, 5 for en|pt, 6 for &text=, and 19 for
        // the text, where the space and the two line-end bytes take three characters each.
        const QByteArray expected = "POST /translate_t HTTP/1.1\r\n"
                                    "Host: " +
                                    server.HostSetting().toUtf8() +
                                    "\r\n"
                                    "Content-Length: 39\r\n"
                                    "Content-Type: application/x-www-form-urlencoded\r\n"
                                    "\r\n"
                                    "langpair=en|pt&text=Hello%20world%0D%0A";
        QCOMPARE(server.requests.at(0), expected);
    }

    // Covers what is escaped and what is not: space, percent, plus, ampersand and line ends turn
    // into % and two hex digits, while the bar between the two languages stays as it is.
    void requestBodies_data() {
        QTest::addColumn<int>("pair");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("two lines")
            << 15 << "a\r\nb" << QByteArray("langpair=en|pt&text=a%0D%0Ab%0D%0A");
        QTest::newRow("ampersand") << 17 << "x&y" << QByteArray("langpair=en|es&text=x%26y%0D%0A");
        // The percent sign is itself escaped, so 50% goes out as 50%25, and the plus as %2B, since
        // a bare plus in a form body reads as a space.
        QTest::newRow("percent and plus")
            << 28 << "50% 1+1" << QByteArray("langpair=es|en&text=50%25%201%2B1%0D%0A");
        // The two UTF-8 bytes of the last letter go out raw, not as %C3%A1.
        QTest::newRow("non-ASCII in UTF-8") << 26 << QString::fromUtf8("ol\xc3\xa1")
                                            << QByteArray("langpair=pt|en&text=ol\xc3\xa1%0D%0A");
        // An empty editor has no line and therefore no line end, so nothing follows text= although
        // the request is still sent.
        QTest::newRow("empty editor") << 2 << "" << QByteArray("langpair=zh-CN|zh-TW&text=");
    }
    void requestBodies() {
        QFETCH(int, pair);
        QFETCH(QString, text);
        QFETCH(QByteArray, body);
        ScriptedServer server;
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        c->cbLangPair->setCurrentIndex(pair);
        SetText(c->SynInput, text);
        c->btTranslate->click();
        QVERIFY(server.WaitForRequests(1));
        QCOMPARE(Body(server.requests.at(0)), body);
        // The window is shared, and enterKeys expects en|pt without choosing a pair itself.
        c->cbLangPair->setCurrentIndex(15);
    }

    void enterKeys() {
        ShowFresh();
        SetText(c->SynInput, "Hi");
        // Enter inside the editor: the line break goes in, then the text is sent.
        {
            // The block ends this server before the counting steps below start their own.
            ScriptedServer server;
            qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
            c->SynInput->setFocus();
            // Puts the cursor behind Hi, so that Enter adds an empty second line after it.
            c->SynInput->SetCursorPosition(0, 2);
            QTest::keyClick(c->SynInput, Qt::Key_Return);
            QVERIFY(server.WaitForRequests(1));
            // Two line ends: one closes the line Hi, the other the empty line that Enter made. A
            // single one would mean the text was sent before the break went in.
            QCOMPARE(Body(server.requests.at(0)), QByteArray("langpair=en|pt&text=Hi%0D%0A%0D%0A"));
        }
        // Ctrl+Enter, Shift+Enter: no translation.
        QCOMPARE(CountRequestsAfter(
                     [&] { QTest::keyClick(c->SynInput, Qt::Key_Return, Qt::ControlModifier); }),
                 0);
        QCOMPARE(CountRequestsAfter(
                     [&] { QTest::keyClick(c->cbLangPair, Qt::Key_Return, Qt::ShiftModifier); }),
                 0);
        // Enter on the list translates.
        QCOMPARE(CountRequestsAfter([&] {
                     c->cbLangPair->setFocus();
                     QTest::keyClick(c->cbLangPair, Qt::Key_Return);
                 }),
                 1);
        // Enter on the Options button opens its menu instead.
        int requests = CountRequestsAfter([&] {
            c->btOptions->setFocus();
            QTest::keyClick(c->btOptions, Qt::Key_Return);
        });
        // Checked apart from the menu: Enter must reach the button without also starting a
        // translation.
        QCOMPARE(requests, 0);
        // Polled, as the menu may come up only after the event loop has run.
        QTRY_VERIFY(c->pmOptions->isVisible());
        // An open popup would stand in the way of the keyboard steps that follow.
        c->pmOptions->close();
        // Enter on another button presses that button: Open asks for a file.
        FileDialogSeam::Clear();
        FileDialogSeam::SetNextAnswer(QString());
        requests = CountRequestsAfter([&] {
            c->btOpenFile->setFocus();
            QTest::keyClick(c->btOpenFile, Qt::Key_Return);
        });
        QCOMPARE(requests, 0);
        // The recorder was cleared just before, so this one entry comes from the key press. The
        // flag on the next line tells an open dialog from a save dialog.
        QCOMPARE(FileDialogSeam::Asked().size(), size_t(1));
        QVERIFY(!FileDialogSeam::Asked().back().save);
    }

    // Enter with Shift, Ctrl or Alt presses no button, not even the focused
    // one (a button takes Enter whatever the modifiers otherwise).
    void modifiedEnterOnFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Two buttons, three modifiers and two Enter keys make twelve rows, with names such as
        // "btOpenFile Ctrl+Return".
        for (const char* button : {"btTranslate", "btOpenFile"}) {
            for (const auto& [name, mods] :
                 {std::pair{"Shift", Qt::ShiftModifier}, std::pair{"Ctrl", Qt::ControlModifier},
                  std::pair{"Alt", Qt::AltModifier}}) {
                QTest::addRow("%s %s+Return", button, name)
                    << button << int(Qt::Key_Return) << int(mods);
                // The Enter key of the number pad is a different key code and brings
                // KeypadModifier along, so a rule that compares the modifiers exactly would treat
                // it differently from Return.
                QTest::addRow("%s %s+keypad Enter", button, name)
                    << button << int(Qt::Key_Enter) << int(mods | Qt::KeypadModifier);
            }
        }
    }
    void modifiedEnterOnFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ShowFresh();
        auto* target = w->findChild<QPushButton*>(button);
        QVERIFY(target);
        MessageBoxSeam::Clear();
        // Clicks are watched as well as requests, because a press of Open sends nothing and the
        // request count alone would miss it.
        QSignalSpy clicks(target, &QPushButton::clicked);
        const int requests = CountRequestsAfter([&] {
            target->setFocus();
            // Key and modifiers travel through the data table as int and are turned back into Qt's
            // types here.
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        QCOMPARE(requests, 0);
        QCOMPARE(clicks.size(), 0);
        QVERIFY(MessageBoxSeam::Shown().empty());
    }

    void mnemonics() {
        QCOMPARE(c->btTranslate->shortcut(), QKeySequence(Qt::ALT | Qt::Key_T));
        QCOMPARE(c->btOpenFile->shortcut(), QKeySequence(Qt::ALT | Qt::Key_O));
        QCOMPARE(c->btSaveFile->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
        // A window's shortcuts work only while it is active, so it has to be activated before
        // Alt+T is sent.
        ShowFresh();
        // The key goes to the window and not to the button, so only the shortcut can lead it to
        // Translate.
        QCOMPARE(CountRequestsAfter(
                     [&] { QTest::keyClick(w->windowHandle(), Qt::Key_T, Qt::AltModifier); }),
                 1);
    }

    // Which edges each control keeps: at the designed 800 x 400 every
    // control stands where the window definition puts it, and at 750 x 450
    // the right-hand ones stand 50 further left, the bottom row 50 lower, and
    // the panel follows all four edges. The label keeps its place and its
    // size (the width of its text).
    void edgesKeptOnResize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("expected");
        // The second size has the width of the start and 50 more height, so a control that follows
        // the wrong edge shows up in one row or the other. Options, for example, ends 10 from the
        // right in both: 640 + 150 = 790 of 800, and 590 + 150 = 740 of 750.
        const QSize design(800, 400), other(750, 450);
        QTest::newRow("design: Options") << design << "btOptions" << QRect(640, 7, 150, 30);
        QTest::newRow("design: Open") << design << "btOpenFile" << QRect(640, 366, 150, 30);
        QTest::newRow("design: Save") << design << "btSaveFile" << QRect(485, 366, 150, 30);
        QTest::newRow("design: Translate") << design << "btTranslate" << QRect(10, 366, 150, 30);
        QTest::newRow("design: panel") << design << "pnCenter" << QRect(10, 41, 780, 320);
        QTest::newRow("top right moves") << other << "btOptions" << QRect(590, 7, 150, 30);
        QTest::newRow("right bottom moves both") << other << "btSaveFile" << QRect(435, 416, 150, 30);
        QTest::newRow("right bottom, at the edge")
            << other << "btOpenFile" << QRect(590, 416, 150, 30);
        QTest::newRow("left bottom") << other << "btTranslate" << QRect(10, 416, 150, 30);
        QTest::newRow("all four stretch") << other << "pnCenter" << QRect(10, 41, 730, 370);
    }
    void edgesKeptOnResize() {
        QFETCH(QSize, size);
        QFETCH(QString, control);
        QFETCH(QRect, expected);
        // Taken before the resize, because the label's width depends on the font and cannot be
        // written as a fixed number.
        const QSize labelSize = c->lbDescription->size();
        w->resize(size);
        // Polled, since the controls may take their new places only once the event loop has
        // handled the resize.
        QTRY_COMPARE(w->findChild<QWidget*>(control)->geometry(), expected);
        QCOMPARE(c->lbDescription->geometry(), QRect(QPoint(10, 13), labelSize));
        // The next test adds to the start positions and needs this size back.
        w->resize(750, 400);
    }

    void wideningWidensOutputOnly() {
        const int inputWidth = c->SynInput->width();
        const int outputWidth = c->SynOutput->width();
        // 200 wider and 100 higher than 750 x 400. The output must take the whole 200, while both
        // editors' height goes from 297 to 397 and the list moves down from 298 to 398.
        w->resize(950, 500);
        QTRY_COMPARE(c->SynOutput->width(), outputWidth + 200);
        QCOMPARE(c->SynInput->width(), inputWidth);
        QCOMPARE(c->SynInput->height(), 297 + 100);
        QCOMPARE(c->cbLangPair->y(), 298 + 100);
        QCOMPARE(c->btOptions->x(), 590 + 200);
        w->resize(750, 400);
    }

    // An error leaving a handler reaches the general error report.
    void errorReportText() {
        // The message ends in a quotation mark, so the report adds a full stop. The message in the
        // next check already ends in one and gets no second. Lines are parted by a single CR.
        QCOMPARE(Application::ErrorReportText("Failed to set data for value \"Tolkoran\""),
                 QStringLiteral("Failed to set data for value \"Tolkoran\".\r\rPress Ok to ignore "
                                "and risk data corruption.\rPress Cancel to kill the program."));
        QCOMPARE(Application::ErrorReportText("Done."),
                 QStringLiteral("Done.\r\rPress Ok to ignore and risk data corruption.\rPress "
                                "Cancel to kill the program."));
    }
    void exceptionFromHandlerIsReported() {
        // Thrown by an event handler straight to notify(); a throw through
        // Qt's signal code would skip Qt's own clean-up on the way.
        struct Thrower : QObject {
            // Throws for the User event alone; other events still go to QObject, which needs them
            // for its own work.
            bool event(QEvent* e) override {
                if (e->type() == QEvent::User)
                    throw std::runtime_error("boom");
                return QObject::event(e);
            }
        } thrower;
        // The answer has to be in place before the event is delivered, because the report asks as
        // soon as it appears.
        MessageBoxSeam::SetNextAnswer(QMessageBox::Ok);
        // Posted and not sent, so the throw happens inside the event loop that QTRY_COMPARE runs
        // and not in this function. The queue owns the event and deletes it.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_COMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        QCOMPARE(MessageBoxSeam::Shown().back().text, Application::ErrorReportText("boom"));
        QCOMPARE(MessageBoxSeam::Shown().back().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(MessageBoxSeam::Shown().back().icon, QMessageBox::Critical);
    }
};

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is built, so the variable must be set
    // before that. A value already given is kept, which allows a run on a real desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    Application::SetTitle("Tolkoran");
    FileDialogSeam::SetAutoAnswer(true);
    tolkoran::ui::PairMarks::SetAskingForTesting(false);
    // Declared after the application so that it is destroyed before it.
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_mainwindow.moc"
