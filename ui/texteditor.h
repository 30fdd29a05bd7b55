// The two editors: plain text laid out by Qt's rich text engine, which
// draws right-to-left and mixed scripts with the Unicode bidirectional
// algorithm and sets each paragraph's direction (and alignment) by its own
// first strong character. QScintilla's Qt layer draws neither: a line
// ending in Arabic stays blank there and Scintilla's bidirectional mode is
// refused on Qt. QPlainTextEdit shapes Arabic but aligns every paragraph to
// the left, so QTextEdit is used, with a gutter of its own.
//
// Gutter: line numbers for five digits and a bookmark column. Keys: Qt's
// editing keys (caret movement and selection, deletion, clipboard, undo and
// redo) plus SynEdit's: bookmarks 0-9 (Ctrl+Shift+digit sets or clears,
// Ctrl+digit goes), block indent and unindent (Ctrl+Shift+I / Ctrl+Shift+U),
// Alt+Backspace undo, Alt+Shift+Backspace and Ctrl+Y redo. Tab and
// Shift+Tab move the focus instead of typing. Colours come from the palette;
// read-only, the text stands on the window colour.
//
// Its whole text, read at once, is every line followed by CR LF, the last
// one included; writing a text that ends with a line break adds no empty
// last line, so reading back what was written gives it again.
#pragma once

#include <QTextCursor>
#include <QTextEdit>
#include <array>

namespace tolkoran::ui {

class TTextEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit TTextEditor(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    // The whole text replaced by `text` as one step that Undo takes back,
    // without selecting the old text (on X11 a selection becomes the
    // primary selection, to be read back as the next text to translate);
    // the caret goes to the start and the bookmarks are cleared.
    void ReplaceText(const QString& text);
    // Shows `text` as SetText does; when the editor already shows the start
    // of it (a translation growing piece by piece), only the rest is added
    // at the end, so the view, the caret and the bookmarks stay. Not undoable,
    // like SetText.
    void ExtendText(const QString& text);
    // What Text() gives back after SetText(text), without an editor.
    static QString AsRead(const QString& text);

    // The direction of paragraphs that do not set their own: Qt::LayoutDirectionAuto
    // takes each paragraph's from its text, Qt::RightToLeft makes them all
    // right-to-left (the output of a translation into a right-to-left language).
    void SetParagraphDirection(Qt::LayoutDirection direction);
    Qt::LayoutDirection ParagraphDirection() const;

    // Caret by line and column, both counted from 0.
    void SetCursorPosition(int line, int index);
    void GetCursorPosition(int* line, int* index) const;
    // The line bookmark `number` stands on, or -1.
    int BookmarkLine(int number) const;

    // The gutter's width in pixels.
    int GutterWidth() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TGutter;
    void PaintGutter(QPaintEvent* event);
    void PlaceGutter();
    void ToggleBookmark(int number);
    void ClearBookmarks();
    void GotoBookmark(int number);
    void IndentBlock(bool indent);

    QWidget* m_gutter = nullptr;
    // A bookmark is a cursor in its line, so that it moves with the edits
    // above it; a null cursor is an unset bookmark.
    std::array<QTextCursor, 10> m_bookmarks;
};

} // namespace tolkoran::ui
