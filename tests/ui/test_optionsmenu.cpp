// The Options menu's own items on the window's definition alone: the
// editors split half each either way, Reset only after Yes, and the
// autostart tick following what is stored in a temporary autostart folder
// (the window's whole Options are in ui.options).
#include "ui/messagebox.h"
#include "ui/optionsmenu.h"
#include "ui/windowplacement.h"
#include "ui_umain.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using tolkoran::ui::MessageBoxSeam;
using tolkoran::ui::OptionsMenu;
using tolkoran::ui::WindowPlacement;

// Every test builds its own Window, so widget state never passes from one test to the next. The
// message box answers are static and the config folder is an environment variable, so both are
// shared by the whole process, and a test sets them before the call that uses them.
class OptionsMenuTest : public QObject {
    Q_OBJECT

    struct Window {
        QWidget widget;
        Ui::TfrMain ui;
        WindowPlacement* placement;
        OptionsMenu* options;
        // setupUi comes first because OptionsMenu is handed the filled ui, and placement must
        // exist before it is passed on. The resize is last, giving resetAsksFirst a known size to
        // compare with.
        Window() {
            ui.setupUi(&widget);
            placement = new WindowPlacement(&widget);
            options = new OptionsMenu(&widget, ui, placement);
            widget.resize(600, 400);
        }
    };

private slots:
    void initTestCase() { MessageBoxSeam::SetAutoAnswer(true); }

    void split_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("orientation");
        QTest::newRow("side by side") << 0 << int(Qt::Horizontal);
        QTest::newRow("stacked") << 1 << int(Qt::Vertical);
    }
    void split() {
        QFETCH(int, tag);
        QFETCH(int, orientation);
        Window w;
        w.widget.show();
        // The splitter's sizes are compared in pixels below, so the window has to be laid out on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
        // A bare QObject with a Tag property stands in for the menu item: 0 asks for side by side,
        // 1 for stacked.
        QObject item;
        item.setProperty("Tag", tag);
        w.options->SplitFor(&item);
        QCOMPARE(int(w.ui.Splitter->orientation()), orientation);
        // Half is taken along the splitting direction and rounds down, so a width of 601 gives
        // 300.
        const int half =
            (orientation == Qt::Horizontal ? w.ui.pnCenter->width() : w.ui.pnCenter->height()) / 2;
        QCOMPARE(w.ui.Splitter->sizes().value(0), half);
        QCOMPARE(w.options->Menu()->objectName(), QStringLiteral("pmOptions"));
    }

    void resetAsksFirst() {
        Window w;
        MessageBoxSeam::Clear();
        // The answer must be set before the call, which puts its question while it runs. No has to
        // leave 600 x 400 untouched after exactly one box.
        MessageBoxSeam::SetNextAnswer(QMessageBox::No);
        w.options->ResetPositionAndSize(true);
        QCOMPARE(w.widget.size(), QSize(600, 400));
        QCOMPARE(MessageBoxSeam::Shown().size(), std::size_t(1));
        MessageBoxSeam::SetNextAnswer(QMessageBox::Yes);
        w.options->ResetPositionAndSize(true);
        QCOMPARE(w.widget.size(), w.placement->StartSize());
    }

    void autostartFollowsTheTick() {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString entry = config.path() + "/autostart/" TOLKORAN_APP_ID ".desktop";
        QVERIFY(QDir().mkpath(config.path() + "/autostart"));
        Window w;
        QStringList notices;
        w.options->CheckAutostart(notices);
        QVERIFY(!w.ui.mnuRunWithWindowsStart->isChecked());
        w.ui.mnuRunWithWindowsStart->setChecked(true); // as the item toggles it
        // setChecked does not emit triggered, so the change is asked for by hand, after the tick
        // has its new state.
        w.options->ChangeAutostart();
        QVERIFY(QFile::exists(entry));
        // The first Window is still alive, but the two share no widgets, so the tick here can only
        // come from the stored entry.
        Window again; // the next start finds it
        again.options->CheckAutostart(notices);
        QVERIFY(again.ui.mnuRunWithWindowsStart->isChecked());
        again.ui.mnuRunWithWindowsStart->setChecked(false);
        again.options->ChangeAutostart();
        QVERIFY(!QFile::exists(entry));
        QVERIFY(notices.isEmpty());
    }
};

QTEST_MAIN(OptionsMenuTest)
#include "test_optionsmenu.moc"
