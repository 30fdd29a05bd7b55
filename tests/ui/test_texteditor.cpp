// The editors as the window has them: the whole text, every line followed
// by CR LF, reads back unchanged; the editing keys and bookmarks; Qt's own
// translation of the context menu; paragraph direction; palette colours;
// replacing the whole text as one Undo step.
#include "app/translations.h"
#include "ui/texteditor.h"

#include <QMenu>
#include <QScreen>
#include <QTextBlock>
#include <memory>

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
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.SetText("one\r\ntwo");
        editor.SetCursorPosition(1, 3);
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, "three");
        QCOMPARE(editor.Text(), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!editor.Text().contains("three"));
        // Bookmark 3 on line 0, then back to it from the end.
        editor.SetCursorPosition(0, 0);
        QTest::keyClick(&editor, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        editor.SetCursorPosition(2, 0);
        QTest::keyClick(&editor, Qt::Key_3, Qt::ControlModifier);
        int line = -1, index = -1;
        editor.GetCursorPosition(&line, &index);
        QCOMPARE(line, 0);
    }

    // The whole text replaced as one Undo step, the old text never selected
    // (on X11 a selection becomes the primary selection, which the next
    // translate-selection would read back), the caret at the start.
    void replaceText() {
        TTextEditor editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.SetText("old one\r\nold two");
        editor.SetCursorPosition(1, 4);
        QTest::keyClicks(&editor, "typed ");
        const QString before = editor.Text();
        int selections = 0;
        connect(&editor, &QTextEdit::copyAvailable, &editor, [&](bool yes) { selections += yes; });
        connect(&editor, &QTextEdit::selectionChanged, &editor, [&] {
            selections += editor.textCursor().hasSelection();
        });
        editor.ReplaceText("new\nlines\n");
        QCOMPARE(editor.Text(), QStringLiteral("new\r\nlines\r\n"));
        QCOMPARE(selections, 0);
        QVERIFY(!editor.textCursor().hasSelection());
        QCOMPARE(editor.textCursor().position(), 0);
        // One Undo gives back the text as it was, typing included; Redo the new one.
        editor.undo();
        QCOMPARE(editor.Text(), before);
        QCOMPARE(selections, 0);
        editor.redo();
        QCOMPARE(editor.Text(), QStringLiteral("new\r\nlines\r\n"));
    }

    // A text growing piece by piece: only the new part is added, so the
    // caret and the view stay; a text that does not continue what is shown
    // replaces it. Either way it reads back as SetText would give it.
    void extendText_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("grown");
        QTest::addColumn<bool>("kept");
        QTest::newRow("lines added") << "one\r\ntwo" << "one\r\ntwo\r\nthree\r\n" << true;
        QTest::newRow("a line continued") << "one\r\ntw" << "one\r\ntwo" << true;
        QTest::newRow("break split CR | LF") << "one\r" << "one\r\ntwo" << true;
        QTest::newRow("another text") << "old translation" << "new one\r\n" << false;
        QTest::newRow("nothing shown") << "" << "first piece" << false;
    }
    void extendText() {
        QFETCH(QString, shown);
        QFETCH(QString, grown);
        QFETCH(bool, kept);
        TTextEditor editor;
        editor.SetText(shown);
        editor.SetCursorPosition(0, 2);
        editor.ExtendText(grown);
        QCOMPARE(editor.Text(), TTextEditor::AsRead(grown));
        QCOMPARE(editor.textCursor().position(), kept ? 2 : 0);
        QVERIFY(!editor.document()->isUndoAvailable());
    }

    // The gutter paints its numbers for a text set in one go and for one
    // that grows, without a click: what reaches the screen is checked, not
    // a fresh rendering.
    void gutterPaintsLargeTexts_data() {
        QTest::addColumn<bool>("growing");
        QTest::newRow("set at once") << false;
        QTest::newRow("grown in pieces") << true;
    }
    void gutterPaintsLargeTexts() {
        QFETCH(bool, growing);
        TTextEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QString text;
        for (int i = 0; text.size() < 3 * 1024 * 1024; ++i)
            text += QStringLiteral("Line %1 of a long translation, with some words.\n").arg(i);
        if (growing) {
            editor.ExtendText(text.left(text.size() / 3));
            QTest::qWait(50);
            editor.ExtendText(text);
        } else {
            editor.SetText(text);
        }
        QWidget* gutter = editor.findChild<QWidget*>(QStringLiteral("gutter"));
        QVERIFY(gutter);
        const QRect area(gutter->mapTo(&editor, QPoint(0, 0)), gutter->size());
        const QColor ground = editor.palette().color(QPalette::Window);
        const auto inkPixels = [&] {
            const QImage shot =
                editor.screen()->grabWindow(editor.winId()).toImage().copy(area);
            int ink = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    ink += QColor(shot.pixel(x, y)) != ground;
            return ink;
        };
        QTRY_VERIFY(inkPixels() > 50);
    }

    // Qt's own translation reaches the editor's context menu.
    void contextMenuInTheUsersLanguage() {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        tolkoran::LoadTranslations(*QCoreApplication::instance());
        TTextEditor editor;
        editor.SetText("Hallo");
        std::unique_ptr<QMenu> menu(editor.createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text().remove('&');
        QLocale::setDefault(before);
        QVERIFY2(texts.join('|').contains(QStringLiteral(u"R\u00fcckg\u00e4ngig")),
                 qPrintable(texts.join('|')));
        QVERIFY2(texts.join('|').contains(QStringLiteral(u"Einf\u00fcgen")),
                 qPrintable(texts.join('|')));
    }

    // Lines keep their direction by their own text, or all right-to-left.
    void paragraphDirection() {
        TTextEditor editor;
        editor.SetText(QString::fromUtf8("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7\r\nHello"));
        QTextBlock first = editor.document()->firstBlock();
        QCOMPARE(first.textDirection(), Qt::RightToLeft);
        QCOMPARE(first.next().textDirection(), Qt::LeftToRight);
        editor.SetParagraphDirection(Qt::RightToLeft);
        QCOMPARE(editor.document()->firstBlock().next().textDirection(), Qt::RightToLeft);
    }

    // Colours from the palette: light text on a dark ground, black on white.
    void coloursFromThePalette_data() {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("dark") << QColor(0x20, 0x20, 0x20) << QColor(0xee, 0xee, 0xee);
    }
    void coloursFromThePalette() {
        QFETCH(QColor, base);
        QFETCH(QColor, text);
        TTextEditor editor;
        QPalette pal = editor.palette();
        pal.setColor(QPalette::Base, base);
        pal.setColor(QPalette::Text, text);
        editor.setPalette(pal);
        editor.resize(300, 100);
        editor.SetText("MMMMMMMM");
        const QImage shot = editor.viewport()->grab().toImage();
        int textPixels = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qAbs(qGray(shot.pixel(x, y)) - qGray(text.rgb())) < 40)
                    ++textPixels;
        QCOMPARE(QColor(shot.pixel(shot.width() - 2, shot.height() - 2)), base);
        QVERIFY(textPixels > 20);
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
