// The window's key rules on a small window of their own: typed characters
// pass the window's handlers first (which may swallow them), Tab leaves an
// editor, and Enter released where it was pressed presses the default
// button. The main window's own keys are in ui.mainwindow.
#include "ui/windowkeys.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using tolkoran::ui::WindowKeys;

// Builds a small window of an editor, a list and two buttons, attaches WindowKeys to it, and sends
// it synthetic key events. The handlers given to WindowKeys write what they are told into the
// Window struct, and the cases compare those records, the editor's text and the buttons' click
// counts with what they expect. Each case, and each row of a case with data, makes its own Window,
// so records and counts start empty. The keys go straight to the widget named in the call, which
// lets a case type into one control while another has the focus.
class WindowKeysTest : public QObject {
    Q_OBJECT

    struct Window {
        // Stays the first member: the controls below are constructed with it as parent, and it
        // deletes them when the struct goes.
        QWidget widget;
        QTextEdit* editor = new QTextEdit(&widget);
        QComboBox* list = new QComboBox(&widget);
        QPushButton* other = new QPushButton(QStringLiteral("Other"), &widget);
        QPushButton* defaultButton = new QPushButton(QStringLiteral("Go"), &widget);
        QString windowKeys, editorKeys; // the characters the handlers saw
        QList<bool> moves;
        // Zero swallows nothing, so a case that cares sets it before typing.
        char swallow = 0; // the character the window's handler swallows

        Window() {
            other->setAutoDefault(true); // takes Enter itself, as the window's buttons do
            auto* layout = new QVBoxLayout(&widget);
            // The list's element type is spelled out because the four pointers have different
            // types and none could be deduced.
            for (QWidget* w : std::initializer_list<QWidget*>{editor, list, other, defaultButton})
                layout->addWidget(w);
            // The handlers capture this, so the Window has to stay where it was built; each case
            // keeps it as a local.
            new WindowKeys(&widget, {editor, list, other, defaultButton}, {editor}, defaultButton,
                           {[this](QObject*, char& key) {
                                // Recorded before the swallowing below, so a swallowed character
                                // still appears in windowKeys.
                                windowKeys += QLatin1Char(key);
                                if (key == swallow)
                                    key = 0;
                            },
                            [this](QObject*, char& key) { editorKeys += QLatin1Char(key); },
                            [this](bool next) {
                                // True stands for Tab and false for Shift+Tab, as the rows of
                                // tabLeavesAnEditor expect.
                                moves << next;
                                return true;
                            }});
            widget.show();
            widget.activateWindow();
        }
    };

private slots:
    void charactersPassTheHandlers() {
        Window w;
        w.editor->setFocus();
        w.swallow = 'x';
        QTest::keyClicks(w.editor, QStringLiteral("axb"));
        QTest::keyClick(w.editor, Qt::Key_Escape);
        // The swallowed x is in this record, and Escape arrives as the character 0x1b, which makes
        // four characters so far.
        QCOMPARE(w.windowKeys, QStringLiteral("axb\x1b"));
        // The editor's handler sees only what the window left, and so does the editor.
        QCOMPARE(w.editorKeys, QStringLiteral("ab\x1b"));
        // Escape passed both handlers but leaves no character in the text.
        QCOMPARE(w.editor->toPlainText(), QStringLiteral("ab"));
        // Outside an editor only the window's handler hears.
        QTest::keyClick(w.list, Qt::Key_Escape);
        QCOMPARE(w.editorKeys, QStringLiteral("ab\x1b"));
        // The four characters from the editor plus the Escape on the list.
        QCOMPARE(w.windowKeys.size(), 5);
        // A key that types nothing reaches no handler.
        QTest::keyClick(w.list, Qt::Key_F1);
        QCOMPARE(w.windowKeys.size(), 5);
    }

    void tabLeavesAnEditor_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QList<bool>>("moves");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << QList<bool>{true};
        // Qt reports Shift+Tab as Key_Backtab with Shift held, so the row sends that pair rather
        // than Key_Tab.
        QTest::newRow("Shift+Tab")
            << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QList<bool>{false};
        // The empty list means the move handler is not called at all.
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << QList<bool>{};
    }
    void tabLeavesAnEditor() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QList<bool>, moves);
        Window w;
        w.editor->setFocus();
        QTest::keyClick(w.editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.moves, moves);
        // Holds for every row, Ctrl+Tab included, though that one moves nowhere.
        QVERIFY(!w.editor->toPlainText().contains(QLatin1Char('\t')));
    }

    void enterPressesTheDefaultButton_data() {
        QTest::addColumn<QString>("pressedOn");
        QTest::addColumn<QString>("releasedOn");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("defaultClicks");
        QTest::addColumn<int>("otherClicks");
        QTest::newRow("on the list") << "list"
                                     << "list" << int(Qt::NoModifier) << true << 1 << 0;
        // Differs from the row above only by the modifier; the test sends Key_Return in every row.
        QTest::newRow("keypad Enter") << "list"
                                      << "list" << int(Qt::KeypadModifier) << true << 1 << 0;
        QTest::newRow("in the editor") << "editor"
                                       << "editor" << int(Qt::NoModifier) << true << 1 << 0;
        // The press alone must not click: the release lands on another control, so neither button
        // counts anything.
        QTest::newRow("released elsewhere") << "list"
                                            << "editor" << int(Qt::NoModifier) << true << 0 << 0;
        QTest::newRow("default disabled") << "list"
                                          << "list" << int(Qt::NoModifier) << false << 0 << 0;
        QTest::newRow("Shift+Enter") << "list"
                                     << "list" << int(Qt::ShiftModifier) << true << 0 << 0;
        // A button takes plain Enter itself, and no modified Enter.
        QTest::newRow("on a button") << "other"
                                     << "other" << int(Qt::NoModifier) << true << 0 << 1;
        QTest::newRow("Ctrl+Enter on a button")
            << "other"
            << "other" << int(Qt::ControlModifier) << true << 0 << 0;
    }
    void enterPressesTheDefaultButton() {
        QFETCH(QString, pressedOn);
        QFETCH(QString, releasedOn);
        QFETCH(int, modifiers);
        QFETCH(bool, enabled);
        QFETCH(int, defaultClicks);
        QFETCH(int, otherClicks);
        Window w;
        // The row's names are looked up here; a name outside these three would yield a null
        // pointer, so a new row has to use one of them or extend the table.
        const QHash<QString, QWidget*> controls{
            {"list", w.list}, {"editor", w.editor}, {"other", w.other}};
        w.defaultButton->setEnabled(enabled);
        QSignalSpy defaultClicked(w.defaultButton, &QPushButton::clicked);
        QSignalSpy otherClicked(w.other, &QPushButton::clicked);
        controls[pressedOn]->setFocus();
        const auto mods = Qt::KeyboardModifiers(modifiers);
        // Press and release are sent apart so that they can go to different controls.
        QTest::keyPress(controls[pressedOn], Qt::Key_Return, mods);
        QTest::keyRelease(controls[releasedOn], Qt::Key_Return, mods);
        QCOMPARE(defaultClicked.size(), defaultClicks);
        QCOMPARE(otherClicked.size(), otherClicks);
    }
};

// Supplies a main that creates the application object first, which the widgets need before they
// can be built.
QTEST_MAIN(WindowKeysTest)
#include "test_windowkeys.moc"
