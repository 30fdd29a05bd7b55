// The editors as the window sets them up: the whole text, every line
// followed by CR LF, reads back unchanged; the editing keys and bookmarks.
#include "ui/editor.h"

#include <QApplication>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

using tolkoran::ui::EditorText;
using tolkoran::ui::SetEditorText;
using tolkoran::ui::SetUpEditor;

// Runs the three editor functions on a bare QsciScintilla: SetUpEditor prepares it, SetEditorText
// writes and EditorText reads. Qt Test calls text once for each row of text_data, while
// editingKeys sends key presses to a shown editor. Each call makes its own editor, so no text or
// bookmark carries over.
class TestSynEdit : public QObject {
    Q_OBJECT
private slots:
    void text_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one line") << "Hello world"
                                  << "Hello world\r\n";
        // A final break ends its line and opens no further one, so no second CR LF is added.
        QTest::newRow("ends with a break") << "a\r\n"
                                           << "a\r\n";
        QTest::newRow("two lines") << "a\r\nb"
                                   << "a\r\nb\r\n";
        QTest::newRow("empty last line kept") << "a\r\n\r\n"
                                              << "a\r\n\r\n";
        // A lone LF and a lone CR each count as a break and read back as CR LF; the unfinished "c"
        // gains its own.
        QTest::newRow("LF and CR breaks") << "a\nb\rc"
                                          << "a\r\nb\r\nc\r\n";
        // A single empty line reads back as no text at all, unlike the empty last line after "a"
        // above.
        QTest::newRow("only a break") << "\r\n"
                                      << "";
        QTest::newRow("non-ASCII") << QString::fromUtf8("ol\xc3\xa1 \xe2\x82\xac")
                                   << QString::fromUtf8("ol\xc3\xa1 \xe2\x82\xac\r\n");
    }
    void text() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QsciScintilla editor;
        SetUpEditor(&editor);
        SetEditorText(&editor, written);
        QCOMPARE(EditorText(&editor), read);
        // Reading back what was read gives it again.
        SetEditorText(&editor, EditorText(&editor));
        QCOMPARE(EditorText(&editor), read);
    }

    void editingKeys() {
        QsciScintilla editor;
        SetUpEditor(&editor);
        editor.show(); // shortcuts reach a shown editor only
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        SetEditorText(&editor, "one\r\ntwo");
        // Lines and columns count from 0: this is the end of "two", so Return opens a third line.
        editor.setCursorPosition(1, 3);
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, "three");
        QCOMPARE(EditorText(&editor), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!EditorText(&editor).contains("three"));
        // Bookmark 3 on line 0, then back to it from the end.
        editor.setCursorPosition(0, 0);
        QTest::keyClick(&editor, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        editor.setCursorPosition(2, 0);
        QTest::keyClick(&editor, Qt::Key_3, Qt::ControlModifier);
        int line = -1, index = -1;
        editor.getCursorPosition(&line, &index);
        QCOMPARE(line, 0);
    }
};

int main(int argc, char** argv) {
    // QApplication picks its platform plugin when constructed, so the variable must be set before;
    // a caller's own choice is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSynEdit test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_synedit.moc"
