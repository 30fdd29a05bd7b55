// The main window on the offscreen platform, built once and driven by the
// names of its components.
#include "scriptedserver.h"
#include "ui/toolkit/memo.h"
#include "ui/toolkit/messagebox.h"
#include "ui/toolkit/popupmenu.h"
#include "ui/toolkit/synedit.h"
#include "ui/toolkit/trayicon.h"
#include "ui/umain.h"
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
QByteArray Body(const QByteArray& request) {
    return request.mid(request.indexOf("\r\n\r\n") + 4);
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
    TfrMain* w = nullptr;
    QTemporaryDir config;

    void ShowFresh() {
        w->Hide();
        w->Show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    // A request that never gets an answer, so nothing else happens.
    int CountRequestsAfter(const std::function<void()>& action) {
        ScriptedServer server;
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        action();
        QTest::qWait(150);
        return server.requests.size();
    }

private slots:
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        TTrayIcon::SetAvailableForTesting(true);
        w = new TfrMain();
        QCOMPARE(frMain, w);
        w->Show();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void cleanupTestCase() { delete w; }
    void init() {
        MessageBoxSeam::Clear();
        MessageBoxSeam::SetAutoAnswer(true);
    }

    void startGeometry() {
        QCOMPARE(w->size(), QSize(750, 400));
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        QCOMPARE(w->x(), std::max(0, (desktop.width() - 750) / 2));
        QCOMPARE(w->y(), std::max(0, (desktop.height() - 400) / 2));
        QCOMPARE(w->btOptions->geometry(), QRect(590, 7, 150, 30));
        QCOMPARE(w->btOpenFile->geometry(), QRect(590, 366, 150, 30));
        QCOMPARE(w->btSaveFile->geometry(), QRect(435, 366, 150, 30));
        QCOMPARE(w->btTranslate->geometry(), QRect(10, 366, 150, 30));
        QCOMPARE(w->lbDescription->pos(), QPoint(10, 13));
        // Sized to its text: the whole caption shows.
        QVERIFY(w->lbDescription->width() >=
                w->lbDescription->fontMetrics().horizontalAdvance(w->lbDescription->text()));
        QCOMPARE(w->pnCenter->geometry(), QRect(10, 41, 730, 320));
        QCOMPARE(w->cbLangPair->geometry(), QRect(1, 298, 728, 21));
        QCOMPARE(InPanel(w, w->SynInput), QRect(1, 1, 384, 297));
        QCOMPARE(InPanel(w, SplitterBar(w)), QRect(385, 1, 5, 297));
        QCOMPARE(InPanel(w, w->SynOutput), QRect(390, 1, 339, 297));
    }

    void texts() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Tolkoran (Powered by Google :)"));
        QCOMPARE(w->lbDescription->text(),
                 QStringLiteral("Put your text in the box below and press \"Translate\""));
        QCOMPARE(w->btTranslate->text(), QStringLiteral("&Translate"));
        QCOMPARE(w->btOpenFile->text(), QStringLiteral("&Open file storage..."));
        QCOMPARE(w->btSaveFile->text(), QStringLiteral("&Save file storage..."));
        QCOMPARE(w->btOptions->text(), QStringLiteral("Options..."));
        QCOMPARE(w->MemoHTML->Text(), QByteArray("MemoHTML => Result HERE!"));
        QCOMPARE(w->SynInput->Text().split("\r\n").size(), 9); // eight lines, each ending in CR LF
        QCOMPARE(w->SynOutput->Text().split("\r\n").size(), 9);
        QCOMPARE(w->SysTrayIcon->Hint(),
                 QStringLiteral("Tolkoran - by ") + TfrMain::AuthorCredit());
        QCOMPARE(w->mnuRunWithWindowsStart->text(),
                 QStringLiteral("&Run with Windows starts (MS-Windows)"));
        QCOMPARE(w->mnuSetHorizontalSplit->property("Tag").toInt(), 1);
        QCOMPARE(w->mnuSetVerticalSplit->property("Tag").toInt(), 0);
        QVERIFY(w->mnuRunWithWindowsStart->isEnabled());
        QVERIFY(w->mnuSeparator->isSeparator());
        QCOMPARE(w->pmMenu->actions(),
                 (QList<QAction*>{w->mnuHelp, w->mnuShowProgram, w->mnuSeparator, w->mnuExit}));
        QCOMPARE(w->mnuHelp->menu()->actions(), QList<QAction*>{w->mnuAbout});
        // The system-wide shortcut's item follows, after a separator.
        const QList<QAction*> options = w->pmOptions->actions();
        QCOMPARE(
            options.mid(0, 5),
            (QList<QAction*>{w->mnuResetPositionAndSize, w->mnuRunWithWindowsStart,
                             w->mnuSeparatorX, w->mnuSetVerticalSplit, w->mnuSetHorizontalSplit}));
        QCOMPARE(options.size(), 7);
        QVERIFY(options[5]->isSeparator());
        QCOMPARE(options[6], w->mnuShortcut);
    }

    // Each button shows its own 16 x 16 picture with an alpha channel (a
    // missing resource gives an empty icon and no error); Translate's is a
    // green check mark.
    void buttonPictures() {
        const QList<QPushButton*> buttons{w->btTranslate, w->btOpenFile, w->btSaveFile,
                                          w->btOptions};
        QList<QImage> pictures;
        for (QPushButton* b : buttons) {
            QCOMPARE(b->iconSize(), QSize(16, 16));
            const QImage picture = b->icon().pixmap(16, 16).toImage();
            QVERIFY2(!picture.isNull(), qPrintable(b->objectName()));
            QCOMPARE(picture.size(), QSize(16, 16));
            QVERIFY2(picture.hasAlphaChannel(), qPrintable(b->objectName()));
            QVERIFY2(!pictures.contains(picture), qPrintable(b->objectName()));
            pictures.append(picture);
        }
        int green = 0;
        int opaque = 0;
        const QImage check = pictures.first().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QColor c = check.pixelColor(x, y);
                if (c.alpha() < 255)
                    continue;
                ++opaque;
                green += c.green() > 2 * c.red() && c.green() > 2 * c.blue();
            }
        QVERIFY(opaque > 0);
        QCOMPARE(green, opaque);
        QCOMPARE(check.pixelColor(0, 0).alpha(), 0);
    }

    void languageList() {
        QCOMPARE(w->cbLangPair->count(), 29);
        QCOMPARE(w->cbLangPair->itemText(0), QStringLiteral("Arabic to English"));
        QCOMPARE(w->cbLangPair->itemText(2), QStringLiteral("Chinese (Simplified to Traditional)"));
        QCOMPARE(w->cbLangPair->itemText(15), QStringLiteral("English to Portuguese"));
        QCOMPARE(w->cbLangPair->itemText(28), QStringLiteral("Spanish to English"));
        QCOMPARE(w->cbLangPair->currentIndex(), 15);
        QVERIFY(!w->cbLangPair->isEditable());
    }

    void firstFocusIsOnNoControl() {
        // Only the window itself holds the focus after the first show.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus == nullptr || focus == w, focus ? qPrintable(focus->objectName()) : "");
        const QString before = w->SynInput->Text();
        QTest::keyClicks(w, "abc");
        QCOMPARE(w->SynInput->Text(), before);
    }

    void tabOrder() {
        w->cbLangPair->setFocus();
        const QList<QWidget*> order = {w->SynInput,   w->SynOutput, w->btTranslate, w->btOpenFile,
                                       w->btSaveFile, w->btOptions, w->cbLangPair};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Backwards, also out of an editor.
        w->SynOutput->setFocus();
        QTest::keyClick(w->SynOutput, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->SynInput));
    }

    void memoNeverVisible() {
        w->MemoHTML->show();
        w->MemoHTML->setVisible(true);
        QVERIFY(!w->MemoHTML->isVisible());
    }

    // The request on the wire, byte for byte.
    void requestBytes() {
        ScriptedServer server;
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        w->SynInput->SetText("Hello world");
        w->cbLangPair->setCurrentIndex(15);
        w->btTranslate->click();
        QVERIFY(server.WaitForRequests(1));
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

    void requestBodies_data() {
        QTest::addColumn<int>("pair");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("two lines")
            << 15 << "a\r\nb" << QByteArray("langpair=en|pt&text=a%0D%0Ab%0D%0A");
        QTest::newRow("ampersand") << 17 << "x&y" << QByteArray("langpair=en|es&text=x%26y%0D%0A");
        QTest::newRow("percent and plus")
            << 28 << "50% 1+1" << QByteArray("langpair=es|en&text=50%25%201%2B1%0D%0A");
        QTest::newRow("non-ASCII in UTF-8") << 26 << QString::fromUtf8("ol\xc3\xa1")
                                            << QByteArray("langpair=pt|en&text=ol\xc3\xa1%0D%0A");
        QTest::newRow("empty editor") << 2 << "" << QByteArray("langpair=zh-CN|zh-TW&text=");
    }
    void requestBodies() {
        QFETCH(int, pair);
        QFETCH(QString, text);
        QFETCH(QByteArray, body);
        ScriptedServer server;
        qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
        w->cbLangPair->setCurrentIndex(pair);
        w->SynInput->SetText(text);
        w->btTranslate->click();
        QVERIFY(server.WaitForRequests(1));
        QCOMPARE(Body(server.requests.at(0)), body);
        w->cbLangPair->setCurrentIndex(15);
    }

    void enterKeys() {
        ShowFresh();
        w->SynInput->SetText("Hi");
        // Enter inside the editor: the line break goes in, then the text is sent.
        {
            ScriptedServer server;
            qputenv("TOLKORAN_SERVICE_HOST", server.HostSetting().toUtf8());
            w->SynInput->setFocus();
            w->SynInput->setCursorPosition(0, 2);
            QTest::keyClick(w->SynInput, Qt::Key_Return);
            QVERIFY(server.WaitForRequests(1));
            QCOMPARE(Body(server.requests.at(0)), QByteArray("langpair=en|pt&text=Hi%0D%0A%0D%0A"));
        }
        // Ctrl+Enter, Shift+Enter: no translation.
        QCOMPARE(CountRequestsAfter(
                     [&] { QTest::keyClick(w->SynInput, Qt::Key_Return, Qt::ControlModifier); }),
                 0);
        QCOMPARE(CountRequestsAfter(
                     [&] { QTest::keyClick(w->cbLangPair, Qt::Key_Return, Qt::ShiftModifier); }),
                 0);
        // Enter on the list translates.
        QCOMPARE(CountRequestsAfter([&] {
                     w->cbLangPair->setFocus();
                     QTest::keyClick(w->cbLangPair, Qt::Key_Return);
                 }),
                 1);
        // Enter on the Options button opens its menu instead.
        int requests = CountRequestsAfter([&] {
            w->btOptions->setFocus();
            QTest::keyClick(w->btOptions, Qt::Key_Return);
        });
        QCOMPARE(requests, 0);
        QTRY_VERIFY(w->pmOptions->isVisible());
        w->pmOptions->close();
        // Enter on another button presses that button.
        MessageBoxSeam::SetNextAnswer(IDOK);
        requests = CountRequestsAfter([&] {
            w->btOpenFile->setFocus();
            QTest::keyClick(w->btOpenFile, Qt::Key_Return);
        });
        QCOMPARE(requests, 0);
        const auto& shown = MessageBoxSeam::Shown();
        QCOMPARE(
            std::count_if(shown.begin(), shown.end(),
                          [](const ShownMessage& m) { return m.text == "Not available yet!"; }),
            1);
    }

    // Enter with Shift, Ctrl or Alt presses no button, not even the focused
    // one (a button takes Enter whatever the modifiers otherwise).
    void modifiedEnterOnFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const char* button : {"btTranslate", "btOpenFile"}) {
            for (const auto& [name, mods] :
                 {std::pair{"Shift", Qt::ShiftModifier}, std::pair{"Ctrl", Qt::ControlModifier},
                  std::pair{"Alt", Qt::AltModifier}}) {
                QTest::addRow("%s %s+Return", button, name)
                    << button << int(Qt::Key_Return) << int(mods);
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
        QSignalSpy clicks(target, &QPushButton::clicked);
        const int requests = CountRequestsAfter([&] {
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        QCOMPARE(requests, 0);
        QCOMPARE(clicks.size(), 0);
        QVERIFY(MessageBoxSeam::Shown().empty());
    }

    void mnemonics() {
        QCOMPARE(w->btTranslate->shortcut(), QKeySequence(Qt::ALT | Qt::Key_T));
        QCOMPARE(w->btOpenFile->shortcut(), QKeySequence(Qt::ALT | Qt::Key_O));
        QCOMPARE(w->btSaveFile->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
        ShowFresh();
        QCOMPARE(CountRequestsAfter(
                     [&] { QTest::keyClick(w->windowHandle(), Qt::Key_T, Qt::AltModifier); }),
                 1);
    }

    void wideningWidensOutputOnly() {
        const int inputWidth = w->SynInput->width();
        const int outputWidth = w->SynOutput->width();
        w->resize(950, 500);
        QTRY_COMPARE(w->SynOutput->width(), outputWidth + 200);
        QCOMPARE(w->SynInput->width(), inputWidth);
        QCOMPARE(w->SynInput->height(), 297 + 100);
        QCOMPARE(w->cbLangPair->y(), 298 + 100);
        QCOMPARE(w->btOptions->x(), 590 + 200);
        w->resize(750, 400);
    }

    // An error leaving a handler reaches the general error report.
    void errorReportText() {
        QCOMPARE(TApplication::ErrorReportText("Failed to set data for value \"Tolkoran\""),
                 QStringLiteral("Failed to set data for value \"Tolkoran\".\r\rPress Ok to ignore "
                                "and risk data corruption.\rPress Cancel to kill the program."));
        QCOMPARE(TApplication::ErrorReportText("Done."),
                 QStringLiteral("Done.\r\rPress Ok to ignore and risk data corruption.\rPress "
                                "Cancel to kill the program."));
    }
    void exceptionFromHandlerIsReported() {
        // Thrown by an event handler straight to notify(); a throw through
        // Qt's signal code would skip Qt's own clean-up on the way.
        struct Thrower : QObject {
            bool event(QEvent* e) override {
                if (e->type() == QEvent::User)
                    throw std::runtime_error("boom");
                return QObject::event(e);
            }
        } thrower;
        MessageBoxSeam::SetNextAnswer(IDOK);
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_COMPARE(MessageBoxSeam::Shown().size(), size_t(1));
        QCOMPARE(MessageBoxSeam::Shown().back().text, TApplication::ErrorReportText("boom"));
        QCOMPARE(MessageBoxSeam::Shown().back().flags, MB_OKCANCEL | MB_ICONERROR);
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    app.SetTitle("Tolkoran");
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_mainwindow.moc"
