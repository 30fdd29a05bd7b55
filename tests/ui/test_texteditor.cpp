// The editor's whole text: every line followed by CR LF, and what is
// written reads back unchanged.
#include "ui/texteditor.h"

#include <QApplication>
#include <QtTest>

using tolkoran::ui::TTextEditor;

class TestTextEditor : public QObject {
    Q_OBJECT
private slots:
    void text_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one line") << "Hello world"
                                  << "Hello world\r\n";
        QTest::newRow("ends with a break") << "a\r\n"
                                           << "a\r\n";
        QTest::newRow("two lines") << "a\r\nb"
                                   << "a\r\nb\r\n";
        QTest::newRow("empty last line kept") << "a\r\n\r\n"
                                              << "a\r\n\r\n";
        QTest::newRow("LF and CR breaks") << "a\nb\rc"
                                          << "a\r\nb\r\nc\r\n";
        QTest::newRow("only a break") << "\r\n"
                                      << "";
        QTest::newRow("non-ASCII") << QString::fromUtf8("ol\xc3\xa1 \xe2\x82\xac")
                                   << QString::fromUtf8("ol\xc3\xa1 \xe2\x82\xac\r\n");
    }
    void text() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        TTextEditor editor;
        editor.SetText(written);
        QCOMPARE(editor.Text(), read);
        // Reading back what was read gives it again.
        editor.SetText(editor.Text());
        QCOMPARE(editor.Text(), read);
    }

    void editingKeys() {
        TTextEditor editor;
        editor.SetText("one\r\ntwo");
        editor.setCursorPosition(1, 3);
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, "three");
        QCOMPARE(editor.Text(), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!editor.Text().contains("three"));
        // Bookmark 3 on line 0, then back to it from the end.
        editor.setCursorPosition(0, 0);
        QTest::keyClick(&editor, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        editor.setCursorPosition(2, 0);
        QTest::keyClick(&editor, Qt::Key_3, Qt::ControlModifier);
        int line = -1, index = -1;
        editor.getCursorPosition(&line, &index);
        QCOMPARE(line, 0);
    }

    void keyPressEventSeesTypedCharacters() {
        TTextEditor editor;
        QList<int> seen;
        editor.OnKeyPress = [&](QObject*, char& key) {
            seen << key;
            if (key == 'x')
                key = 0; // swallowed
        };
        QTest::keyClicks(&editor, "axb");
        QTest::keyClick(&editor, Qt::Key_Escape);
        QCOMPARE(seen, (QList<int>{'a', 'x', 'b', 27}));
        QCOMPARE(editor.Text(), QStringLiteral("ab\r\n"));
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestTextEditor test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_texteditor.moc"
