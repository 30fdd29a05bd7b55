/*
 * Adapts the QScintilla editor to plain text with CR LF line ends, Tab as a focus key and ten
 * numbered bookmarks. A key press reaches event first, which takes Tab and Shift+Tab for the
 * focus; other keys go on to keyPressEvent, where OnKeyPress may swallow them before the bookmark
 * keys and the base editor see them. The bookmarks rest on marker handles kept in
 * m_bookmarkHandles, shared by ToggleBookmark and GotoBookmark.
 */
#include "ui/toolkit/synedit.h"

#include <QKeyEvent>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <algorithm>

namespace tolkoran::ui {

namespace {
constexpr int kBookmarkMargin = 1;
constexpr int kFirstBookmarkMarker = 0; // markers 0..9 are bookmarks 0..9

QString ToCrLf(const QString& text) {
    QString out = text;
    // Everything is reduced to LF before CR LF is put in. Pairs must go first, or "\r\n" would
    // count as two breaks: "a\r\nb\rc" becomes "a\nb\nc", then "a\r\nb\r\nc".
    out.replace("\r\n", "\n").replace('\r', '\n').replace('\n', "\r\n");
    return out;
}
} // namespace

TSynEdit::TSynEdit(QWidget* parent) : QsciScintilla(parent) {
    // -1 marks a bookmark that is not set; marker handles are never negative.
    std::fill(std::begin(m_bookmarkHandles), std::end(m_bookmarkHandles), -1);
    setUtf8(true);
    setEolMode(EolWindows);

    // At 96 dots per inch, 13 pixels come to 13 * 72 / 96 = 9.75 points.
    QFont font(QStringLiteral("courier"));
    // 13 pixels high; the editor takes sizes in points.
    font.setPointSizeF(13.0 * 72.0 / std::max(1, logicalDpiY()));
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    setFont(font);
    setColor(Qt::black);
    setMarginsFont(font);

    // Gutter: line numbers for five digits, a narrow bookmark column, no
    // folding column.
    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, QStringLiteral("000000"));
    setMarginType(kBookmarkMargin, SymbolMargin);
    setMarginWidth(kBookmarkMargin, 14);
    setMarginSensitivity(kBookmarkMargin, false);
    setFolding(NoFoldStyle);
    setMarginWidth(2, 0);
    for (int i = 0; i < 10; ++i)
        markerDefine(static_cast<char>('0' + i), kFirstBookmarkMarker + i);

    // Tab moves the focus; indenting a block has its own keys.
    QsciCommandSet* commands = standardCommands();
    if (QsciCommand* tab = commands->boundTo(Qt::Key_Tab))
        tab->setKey(0);
    if (QsciCommand* backtab = commands->boundTo((Qt::SHIFT | Qt::Key_Backtab).toCombined()))
        backtab->setKey(0);
    if (QsciCommand* backtab = commands->boundTo((Qt::SHIFT | Qt::Key_Tab).toCombined()))
        backtab->setKey(0);
    // Looked up by command, not by key, so it is still found after Tab was unbound above.
    if (QsciCommand* indent = commands->find(QsciCommand::Tab))
        indent->setAlternateKey((Qt::CTRL | Qt::SHIFT | Qt::Key_I).toCombined());
    if (QsciCommand* unindent = commands->find(QsciCommand::Backtab))
        unindent->setAlternateKey((Qt::CTRL | Qt::SHIFT | Qt::Key_U).toCombined());
}

QString TSynEdit::Text() const {
    const QString doc = text();
    // An empty document gives an empty string, not a lone CR LF.
    if (doc.isEmpty())
        return QString();
    return ToCrLf(doc) + QStringLiteral("\r\n");
}

// NOLINTNEXTLINE(bugprone-virtual-near-miss): the toolkit's own name, not meant as setText
void TSynEdit::SetText(const QString& text) {
    QString doc = ToCrLf(text);
    // Only one final break is dropped, the one Text adds back: "a\r\n\r\n" keeps an empty second
    // line.
    if (doc.endsWith(QStringLiteral("\r\n")))
        doc.chop(2);
    setText(doc);
}

bool TSynEdit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Tab && mods == Qt::NoModifier)
            return focusNextPrevChild(true);
        if (key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Tab && mods == Qt::ShiftModifier))
            return focusNextPrevChild(false);
    }
    return QsciScintilla::event(event);
}

void TSynEdit::keyPressEvent(QKeyEvent* event) {
    char ch = 0;
    if (event->key() == Qt::Key_Escape)
        ch = 27;
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ch = 13;
    else if (event->key() == Qt::Key_Backspace)
        ch = 8;
    else if (event->text().size() == 1 && event->text().at(0).unicode() < 256)
        ch = static_cast<char>(event->text().at(0).unicode());
    // The handler gets a copy of the character: 0 stops the key here, while any other value leaves
    // the original event to go on unchanged.
    if (ch != 0 && OnKeyPress) {
        OnKeyPress(this, ch);
        if (ch == 0)
            return;
    }

    // Digits on the numeric keypad count like those of the main row.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const int digit = event->key() - Qt::Key_0;
    if (digit >= 0 && digit <= 9) {
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
            ToggleBookmark(digit);
            return;
        }
        if (mods == Qt::ControlModifier) {
            GotoBookmark(digit);
            return;
        }
    }
    QsciScintilla::keyPressEvent(event);
}

void TSynEdit::ToggleBookmark(int number) {
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    const int handle = m_bookmarkHandles[number];
    const bool onThisLine = handle >= 0 && markerLine(handle) == line;
    if (handle >= 0)
        markerDeleteHandle(handle);
    m_bookmarkHandles[number] = onThisLine ? -1 : markerAdd(line, kFirstBookmarkMarker + number);
}

void TSynEdit::GotoBookmark(int number) {
    const int handle = m_bookmarkHandles[number];
    if (handle < 0)
        return;
    const int line = markerLine(handle);
    // markerLine gives -1 when the marker no longer exists; the cursor then stays put.
    if (line >= 0) {
        setCursorPosition(line, 0);
        ensureLineVisible(line);
    }
}

} // namespace tolkoran::ui
