/*
 * Sets up a QScintilla widget and moves whole texts in and out of it. Both writers pass their text
 * through AsDocument, which makes all line breaks CR LF and drops a final one; EditorText puts
 * that final break back. Bookmarks are kept as Scintilla markers, so they need no state here.
 */
#include "ui/editor.h"

#include <QShortcut>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>

namespace tolkoran::ui {

namespace {
constexpr int kBookmarkMargin = 1;

QString ToCrLf(const QString& text) {
    QString out = text;
    // The order matters: CR LF must become LF before lone CRs do, or each pair would count as two
    // breaks. "a\r\nb\rc" turns into "a\nb\nc", and then each LF is widened.
    out.replace("\r\n", "\n").replace('\r', '\n').replace('\n', "\r\n");
    return out;
}

// A text ending in a line break adds no empty last line.
QString AsDocument(const QString& text) {
    QString doc = ToCrLf(text);
    // Just one break is dropped, so blank lines at the end survive: "a\r\n\r\n" becomes "a\r\n".
    if (doc.endsWith(QStringLiteral("\r\n")))
        doc.chop(2);
    return doc;
}

// Bookmark n is marker n: at most one line carries it.
void ToggleBookmark(QsciScintilla* editor, int number) {
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    // Read before markerDeleteAll, which would wipe the answer. Markers are tested as bits:
    // bookmark 3 is mask 8.
    const bool onThisLine = (editor->markersAtLine(line) & (1u << number)) != 0;
    editor->markerDeleteAll(number);
    if (!onThisLine)
        editor->markerAdd(line, number);
}

void GotoBookmark(QsciScintilla* editor, int number) {
    // A negative line means the bookmark is not set; the caret then stays where it is.
    const int line = editor->markerFindNext(0, 1u << number);
    if (line < 0)
        return;
    editor->setCursorPosition(line, 0);
    editor->ensureLineVisible(line);
}
} // namespace

void SetUpEditor(QsciScintilla* editor) {
    // ReplaceEditorText hands over raw UTF-8 bytes and depends on this mode.
    editor->setUtf8(true);
    editor->setEolMode(QsciScintilla::EolWindows);

    // At 96 dpi the size comes to 13 * 72 / 96 = 9.75 points; the lower bound of 1 rules out a
    // division by zero.
    QFont font(QStringLiteral("courier"));
    // 13 pixels high; the editor takes sizes in points.
    font.setPointSizeF(13.0 * 72.0 / std::max(1, editor->logicalDpiY()));
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    editor->setFont(font);
    editor->setColor(Qt::black);
    editor->setMarginsFont(font);

    editor->setMarginType(0, QsciScintilla::NumberMargin);
    editor->setMarginLineNumbers(0, true);
    editor->setMarginWidth(0, QStringLiteral("000000"));
    editor->setMarginType(kBookmarkMargin, QsciScintilla::SymbolMargin);
    editor->setMarginWidth(kBookmarkMargin, 14);
    editor->setMarginSensitivity(kBookmarkMargin, false);
    editor->setFolding(QsciScintilla::NoFoldStyle);
    editor->setMarginWidth(2, 0);

    // Tab belongs to the window's focus chain; indenting a block has keys
    // of its own.
    QsciCommandSet* commands = editor->standardCommands();
    // Shift+Tab can be bound as Backtab or as Tab with Shift, so both forms are released.
    for (const int key : {int(Qt::Key_Tab), (Qt::SHIFT | Qt::Key_Backtab).toCombined(),
                          (Qt::SHIFT | Qt::Key_Tab).toCombined()})
        if (QsciCommand* command = commands->boundTo(key))
            command->setKey(0);
    // Looked up by command, since the loop above has just taken its key away.
    if (QsciCommand* indent = commands->find(QsciCommand::Tab))
        indent->setAlternateKey((Qt::CTRL | Qt::SHIFT | Qt::Key_I).toCombined());
    if (QsciCommand* unindent = commands->find(QsciCommand::Backtab))
        unindent->setAlternateKey((Qt::CTRL | Qt::SHIFT | Qt::Key_U).toCombined());

    for (int number = 0; number < 10; ++number) {
        editor->markerDefine(static_cast<char>('0' + number), number);
        const auto digit = Qt::Key(Qt::Key_0 + number);
        auto* set = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | digit), editor);
        auto* go = new QShortcut(QKeySequence(Qt::CTRL | digit), editor);
        // Both editors have the same shortcuts; the widget context lets only the focused one react
        // and keeps the keys from being ambiguous.
        for (QShortcut* shortcut : {set, go})
            shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(set, &QShortcut::activated, editor,
                         [editor, number] { ToggleBookmark(editor, number); });
        QObject::connect(go, &QShortcut::activated, editor,
                         [editor, number] { GotoBookmark(editor, number); });
    }
}

QString EditorText(const QsciScintilla* editor) {
    const QString doc = editor->text();
    // Without this an empty editor would read as a single CR LF.
    if (doc.isEmpty())
        return QString();
    return ToCrLf(doc) + QStringLiteral("\r\n");
}

void SetEditorText(QsciScintilla* editor, const QString& text) {
    // setText also empties the undo history, unlike ReplaceEditorText.
    editor->setText(AsDocument(text));
}

void ReplaceEditorText(QsciScintilla* editor, const QString& text) {
    // Replaced through the target, not the selection.
    const QByteArray doc = AsDocument(text).toUtf8();
    // Groups the removal and the insertion, so that one Undo restores the old text.
    editor->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, 0UL,
                          editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    // The length is in UTF-8 bytes, not characters: "é" counts as two.
    editor->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, doc.size(), doc.constData());
    editor->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
}

} // namespace tolkoran::ui
