// The two text editors: QScintilla set up as a plain-text editor, and their
// whole text as the window reads and writes it.
#pragma once

#include <QString>

class QsciScintilla;

namespace tolkoran::ui {

// Courier 13 pixels in black, a gutter with line numbers for five digits
// and a narrow bookmark column, no folding, no highlighting; the usual
// editing keys, bookmarks 0-9 (Ctrl+Shift+digit sets or clears, Ctrl+digit
// goes there), block indent and unindent on Ctrl+Shift+I / Ctrl+Shift+U.
// Tab is left to the window, which moves the focus with it.
void SetUpEditor(QsciScintilla* editor);

// The whole text, read at once: every line followed by CR LF, the last one
// included; empty for an empty editor.
QString EditorText(const QsciScintilla* editor);
// Writing a text that ends with a line break adds no empty last line, so
// reading back what was written gives it again.
void SetEditorText(QsciScintilla* editor, const QString& text);
// The same text set as one step that Undo takes back, without selecting the
// old text (which would make it the primary selection); the caret goes to
// the start.
void ReplaceEditorText(QsciScintilla* editor, const QString& text);

} // namespace tolkoran::ui
