// Plain-text editor: line-number gutter, no folding, no highlighting, the
// usual editing keys, bookmarks 0-9 (Ctrl+Shift+digit sets, Ctrl+digit
// goes), block indent and unindent (Ctrl+Shift+I / Ctrl+Shift+U). Tab and
// Shift+Tab move the focus instead of typing.
//
// Its whole text, read at once, is every line followed by CR LF, the last
// one included; writing a text that ends with a line break adds no empty
// last line, so reading back what was written gives it again.
#pragma once

#include <Qsci/qsciscintilla.h>
#include <functional>

namespace tolkoran::ui {

class TSynEdit : public QsciScintilla {
    Q_OBJECT
public:
    explicit TSynEdit(QWidget* parent = nullptr);

    QString Text() const;
    // NOLINTNEXTLINE(bugprone-virtual-near-miss): the toolkit's own name, not meant as setText
    void SetText(const QString& text);

    // Called directly with the typed character; a handler that sets it to
    // 0 swallows the key.
    std::function<void(QObject* Sender, char& Key)> OnKeyPress;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ToggleBookmark(int number);
    void GotoBookmark(int number);

    int m_bookmarkHandles[10];
};

} // namespace tolkoran::ui
