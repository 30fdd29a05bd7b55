// Shared set-up of the window tests: an offscreen application of the
// program's own kind, a notification area assumed present, message boxes
// and file choosers answered by their seams, and the autostart list in a
// temporary folder. The window's controls are reached by their object names.
#pragma once

#include "net/lhttpclient.h"
#include "ui/application.h"
#include "ui/filedialog.h"
#include "ui/messagebox.h"
#include "ui/pairmarks.h"
#include "ui/texteditor.h"
#include "ui/umain.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The window's components, found by name as the window definition gives
// them.
struct Controls {
    // Needs a finished window: each lookup runs at once, and a missing component ends the whole
    // run. Members are initialised in the order they are declared below, not in the order written
    // here, which matters for pmMenu because it reads SysTrayIcon.
    explicit Controls(TfrMain* w)
        : SynInput(Find<tolkoran::ui::TTextEditor>(w, "SynInput")),
          SynOutput(Find<tolkoran::ui::TTextEditor>(w, "SynOutput")),
          cbLangPair(Find<QComboBox>(w, "cbLangPair")),
          lbDescription(Find<QLabel>(w, "lbDescription")),
          MemoHTML(Find<QPlainTextEdit>(w, "MemoHTML")), pnCenter(Find<QFrame>(w, "pnCenter")),
          Splitter(Find<QSplitter>(w, "Splitter")),
          btTranslate(Find<QPushButton>(w, "btTranslate")),
          btOpenFile(Find<QPushButton>(w, "btOpenFile")),
          btSaveFile(Find<QPushButton>(w, "btSaveFile")),
          btOptions(Find<QPushButton>(w, "btOptions")),
          mnuSetVerticalSplit(Find<QAction>(w, "mnuSetVerticalSplit")),
          mnuSetHorizontalSplit(Find<QAction>(w, "mnuSetHorizontalSplit")),
          mnuRunWithWindowsStart(Find<QAction>(w, "mnuRunWithWindowsStart")),
          mnuResetPositionAndSize(Find<QAction>(w, "mnuResetPositionAndSize")),
          mnuAbout(Find<QAction>(w, "mnuAbout")), mnuSeparatorX(Find<QAction>(w, "mnuSeparatorX")),
          mnuShowProgram(Find<QAction>(w, "mnuShowProgram")),
          mnuSeparator(Find<QAction>(w, "mnuSeparator")), mnuExit(Find<QAction>(w, "mnuExit")),
          mnuHelp(Find<QAction>(w, "mnuHelp")), pmOptions(Find<QMenu>(w, "pmOptions")),
          SysTrayIcon(Find<QSystemTrayIcon>(w, "SysTrayIcon")),
          pmMenu(SysTrayIcon ? SysTrayIcon->contextMenu() : nullptr),
          LHTTPTranslator(Find<TLHTTPClientComponent>(w, "LHTTPTranslator")) {}

    // Searches all descendants of w for an object with both this name and this type, so a
    // component of the right name but another class counts as missing too. qFatal ends the
    // program, hence callers get no null pointer to check.
    template <class T> static T* Find(const QObject* w, const char* name) {
        T* found = w->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("The window has no %s", name);
        return found;
    }

    // These pointers are borrowed from the window and are valid only while it lives.
    tolkoran::ui::TTextEditor* SynInput;
    tolkoran::ui::TTextEditor* SynOutput;
    QComboBox* cbLangPair;
    QLabel* lbDescription;
    QPlainTextEdit* MemoHTML;
    QFrame* pnCenter;
    QSplitter* Splitter;
    QPushButton* btTranslate;
    QPushButton* btOpenFile;
    QPushButton* btSaveFile;
    QPushButton* btOptions;
    QAction* mnuSetVerticalSplit;
    QAction* mnuSetHorizontalSplit;
    QAction* mnuRunWithWindowsStart;
    QAction* mnuResetPositionAndSize;
    QAction* mnuAbout;
    QAction* mnuSeparatorX;
    QAction* mnuShowProgram;
    QAction* mnuSeparator;
    QAction* mnuExit;
    QAction* mnuHelp;
    QMenu* pmOptions;
    QSystemTrayIcon* SysTrayIcon;
    // Taken from the tray icon rather than found by name, so it must stay declared after
    // SysTrayIcon.
    QMenu* pmMenu;
    TLHTTPClientComponent* LHTTPTranslator;
};

inline QString Text(const tolkoran::ui::TTextEditor* editor) {
    return editor->Text();
}
inline void SetText(tolkoran::ui::TTextEditor* editor, const QString& text) {
    editor->SetText(text);
}

// Images of different size or format compare as unequal, so both sides of a comparison are brought
// to one requested size and one format here.
inline QImage TrayPicture(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}
// A control's place inside the editor panel, whatever widget holds it.
inline QRect InPanel(const Controls& c, const QWidget* control) {
    // The panel must be an ancestor of the control. A control at (5, 3) in a holder at (10, 40) of
    // the panel gives a rectangle starting at (15, 43).
    return QRect(control->mapTo(c.pnCenter, QPoint(0, 0)), control->size());
}
// The splitter's bar between the two editors.
inline const QWidget* SplitterBar(const Controls& c) {
    // Handle 0 lies before the first widget and stays hidden; handle 1 is the one between the
    // first and the second.
    return c.Splitter->handle(1);
}
inline bool TrayShows(const Controls& c, int iconId) {
    // The expected picture comes from the resources by number: 1002 is compared with
    // :/icons/32/1002.png.
    return TrayPicture(c.SysTrayIcon->icon()) ==
           TrayPicture(QIcon(QStringLiteral(":/icons/32/%1.png").arg(iconId)));
}
// A click on the tray icon, as the notification area reports it.
inline void ClickTray(const Controls& c) {
    emit c.SysTrayIcon->activated(QSystemTrayIcon::Trigger);
}

// Files the tests write and read back.
inline void WriteTestFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // On failure this leaves only the helper: the failure is recorded, but the calling case runs
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A failed write returns -1 and so is caught here as well as a short one. The file is closed
    // when the helper returns, so a case can read it straight away.
    QCOMPARE(file.write(bytes), bytes.size());
}
inline QByteArray ReadTestFile(const QString& path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one, and shows up in the
    // failed comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Each case starts with no box recorded and every box answered.
inline void ResetMessageBoxes() {
    // The seam's state belongs to the class, not to a window, so it would otherwise carry over
    // from one case to the next.
    tolkoran::ui::MessageBoxSeam::Clear();
    tolkoran::ui::MessageBoxSeam::SetAutoAnswer(true);
}

// A test class whose cases share one window, built by CreateWindow.
class WindowTest : public QObject {
protected:
    // The window comes first because Controls searches it. A second call needs DestroyWindow in
    // between, since w is simply overwritten.
    void CreateWindow() {
        w = new TfrMain();
        c = std::make_unique<Controls>(w);
    }
    // Drops the borrowed pointers before the window they point into, and clears w so that calling
    // this twice does no harm.
    void DestroyWindow() {
        c.reset();
        delete w;
        w = nullptr;
    }
    TfrMain* w = nullptr;
    std::unique_ptr<Controls> c;
};

// Defines main, so it is used once per test program. The environment is set before the application
// is built, because Qt picks its platform at that point; a platform already chosen by the caller
// is kept, while the configuration folder is always replaced. The seams are set before the test
// object exists, so its cases meet no real dialog. Locals go in reverse order: the test, then the
// application, and last the temporary folder, which is therefore there for as long as either may
// use it.
#define TOLKORAN_WINDOW_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QTemporaryDir config;                                                                      \
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());                                        \
        tolkoran::ui::Application app(argc, argv);                                                 \
        tolkoran::ui::Application::SetTitle("Tolkoran");                                           \
        tolkoran::ui::Application::SetNotificationAreaForTesting(true);                            \
        tolkoran::ui::MessageBoxSeam::SetAutoAnswer(true);                                         \
        tolkoran::ui::FileDialogSeam::SetAutoAnswer(true);                                         \
        tolkoran::ui::PairMarks::SetAskingForTesting(false);                                       \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
