#include "ui/texteditor.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>

namespace tolkoran::ui {

namespace {
constexpr int kBookmarkColumn = 14;
constexpr int kDigits = 5;
// SynEdit's block indent: two spaces.
const QString kIndent = QStringLiteral("  ");

// The digit of a digit key, 0-9, or -1. With Shift held, most keyboards
// report the shifted character ("#" for 3), so on X11 the key's place in
// the digit row (key codes 10 to 19 for 1 to 0) decides.
int BookmarkDigit(const QKeyEvent& event) {
    const int key = event.key() - Qt::Key_0;
    if (key >= 0 && key <= 9)
        return key;
    if (!(event.modifiers() & Qt::ShiftModifier) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return -1;
    const quint32 code = event.nativeScanCode();
    if (code >= 10 && code <= 19)
        return int((code - 9) % 10);
    return -1;
}
} // namespace

// The gutter paints itself through the editor, which knows the lines.
class TGutter : public QWidget {
public:
    explicit TGutter(TTextEditor* editor) : QWidget(editor), m_editor(editor) {}

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->PaintGutter(event); }

private:
    TTextEditor* m_editor;
};

TTextEditor::TTextEditor(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Courier, 13 pixels high (device-independent, so it grows with the
    // screen's scale), whatever size the desktop's own font has.
    QFont font(QStringLiteral("courier"));
    font.setPixelSize(13);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    setFont(font);

    m_gutter = new TGutter(this);
    m_gutter->setObjectName(QStringLiteral("gutter"));
    m_gutter->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto repaintGutter = [this] { m_gutter->update(); };
    connect(document(), &QTextDocument::contentsChanged, this, repaintGutter);
    // A large text is laid out after it is set, in steps: the numbers are
    // painted again as the lines get their places.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this,
            repaintGutter);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, repaintGutter);
    connect(this, &QTextEdit::cursorPositionChanged, this, repaintGutter);
    PlaceGutter();
}

int TTextEditor::GutterWidth() const {
    return fontMetrics().horizontalAdvance(QLatin1Char('0')) * (kDigits + 1) + kBookmarkColumn;
}

void TTextEditor::PlaceGutter() {
    if (!m_gutter)
        return; // still being made
    // Viewport margins are not mirrored: in a right-to-left window the
    // gutter is put on the right by hand.
    const int width = GutterWidth();
    const bool rtl = isRightToLeft();
    setViewportMargins(rtl ? 0 : width, 0, rtl ? width : 0, 0);
    const QRect view = viewport()->geometry();
    m_gutter->setGeometry(rtl ? view.right() + 1 : view.left() - width, view.top(), width,
                          view.height());
}

void TTextEditor::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    PlaceGutter();
}

void TTextEditor::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        PlaceGutter();
    // A read-only editor (an open document's text) has the window's colour
    // behind its text, so that it does not look like a place to type.
    if (event->type() == QEvent::ReadOnlyChange)
        viewport()->setBackgroundRole(isReadOnly() ? QPalette::Window : QPalette::Base);
}

void TTextEditor::PaintGutter(QPaintEvent* event) {
    QPainter painter(m_gutter);
    const QPalette& pal = palette();
    painter.fillRect(event->rect(), pal.color(QPalette::Window));
    painter.setFont(font());
    const bool rtl = isRightToLeft();
    const int numberWidth = m_gutter->width() - kBookmarkColumn;
    const int scroll = verticalScrollBar()->value();
    const int current = textCursor().blockNumber();

    // While a large text is still being laid out, the hit test may land on
    // a block far below the view: the walk goes back to the first block
    // that reaches into it (the first of all when not scrolled).
    QTextBlock block =
        scroll <= 0 ? document()->firstBlock() : cursorForPosition(QPoint(0, 0)).block();
    for (QTextBlock before = block.previous(); before.isValid(); before = before.previous()) {
        const QTextLayout* layout = before.layout();
        if (!layout || layout->lineCount() == 0 ||
            layout->position().y() + layout->boundingRect().bottom() <= scroll)
            break;
        block = before;
    }
    while (block.isValid()) {
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0) {
            block = block.next();
            continue;
        }
        const QTextLine first = layout->lineAt(0);
        const int top = qRound(layout->position().y() + first.y()) - scroll;
        if (top > m_gutter->height())
            break;
        const int height = qRound(first.height());
        if (top + height >= 0) {
            const QRect numberRect =
                QStyle::visualRect(layoutDirection(), m_gutter->rect(),
                                   QRect(kBookmarkColumn, top, numberWidth - 4, height));
            painter.setPen(pal.color(block.blockNumber() == current ? QPalette::WindowText
                                                                    : QPalette::PlaceholderText));
            painter.drawText(numberRect, (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             QString::number(block.blockNumber() + 1));
            for (int number = 0; number < 10; ++number) {
                if (BookmarkLine(number) != block.blockNumber())
                    continue;
                const QRect mark = QStyle::visualRect(
                    layoutDirection(), m_gutter->rect(),
                    QRect(1, top + 1, kBookmarkColumn - 2, std::max(1, height - 2)));
                painter.fillRect(mark, pal.color(QPalette::Highlight));
                painter.setPen(pal.color(QPalette::HighlightedText));
                painter.drawText(mark, Qt::AlignCenter, QString::number(number));
                break;
            }
        }
        block = block.next();
    }
}

QString TTextEditor::Text() const {
    QString doc = document()->toRawText();
    if (document()->isEmpty())
        return QString();
    // Paragraphs are separated by U+2029 in the document.
    doc.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"))
        .replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return doc + QStringLiteral("\r\n");
}

namespace {
// One paragraph per line, lines split at CR LF, a lone CR or a lone LF; a
// last line break ends the last line and starts no empty one.
QString AsDocument(const QString& text) {
    QString doc = text;
    doc.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (doc.endsWith(QLatin1Char('\n')))
        doc.chop(1);
    return doc;
}
} // namespace

QString TTextEditor::AsRead(const QString& text) {
    const QString doc = AsDocument(text);
    if (doc.isEmpty())
        return QString();
    return QString(doc).replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TTextEditor::ClearBookmarks() {
    for (QTextCursor& mark : m_bookmarks)
        mark = QTextCursor();
}

void TTextEditor::SetText(const QString& text) {
    const QString doc = AsDocument(text);
    ClearBookmarks();
    setPlainText(doc);
}

void TTextEditor::ExtendText(const QString& text) {
    const QString doc = AsDocument(text);
    QString shown = document()->toRawText();
    shown.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
    if (shown.isEmpty() || !doc.startsWith(shown))
        return SetText(text);
    // Switching undo off and on clears the history, as setPlainText does.
    document()->setUndoRedoEnabled(false);
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(doc.mid(shown.size()));
    document()->setUndoRedoEnabled(true);
}

void TTextEditor::ReplaceText(const QString& text) {
    ClearBookmarks();
    // A cursor of its own: its selection is never the editor's, so the
    // selection clipboard is left alone.
    QTextCursor edit(document());
    edit.beginEditBlock();
    edit.select(QTextCursor::Document);
    edit.insertText(AsDocument(text));
    edit.endEditBlock();
    setTextCursor(QTextCursor(document()));
}

void TTextEditor::SetParagraphDirection(Qt::LayoutDirection direction) {
    QTextOption option = document()->defaultTextOption();
    if (option.textDirection() == direction)
        return;
    option.setTextDirection(direction);
    document()->setDefaultTextOption(option);
}

Qt::LayoutDirection TTextEditor::ParagraphDirection() const {
    return document()->defaultTextOption().textDirection();
}

void TTextEditor::SetCursorPosition(int line, int index) {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::clamp(index, 0, block.length() - 1));
    setTextCursor(cursor);
}

void TTextEditor::GetCursorPosition(int* line, int* index) const {
    const QTextCursor cursor = textCursor();
    if (line)
        *line = cursor.blockNumber();
    if (index)
        *index = cursor.positionInBlock();
}

int TTextEditor::BookmarkLine(int number) const {
    const QTextCursor& mark = m_bookmarks.at(std::size_t(number));
    return mark.isNull() ? -1 : mark.blockNumber();
}

void TTextEditor::keyPressEvent(QKeyEvent* event) {
    // The window's key rules (Escape, Enter, Tab) ran before, in its event
    // filter; what is left is the editor's.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const int digit = BookmarkDigit(*event);
    if (digit >= 0) {
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
            ToggleBookmark(digit);
            return;
        }
        if (mods == Qt::ControlModifier) {
            GotoBookmark(digit);
            return;
        }
    }
    const bool editable = !isReadOnly();
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && editable &&
        (event->key() == Qt::Key_I || event->key() == Qt::Key_U)) {
        IndentBlock(event->key() == Qt::Key_I);
        return;
    }
    if (event->key() == Qt::Key_Backspace && editable) {
        if (mods == Qt::AltModifier) {
            undo();
            return;
        }
        if (mods == (Qt::AltModifier | Qt::ShiftModifier)) {
            redo();
            return;
        }
    }
    if (event->key() == Qt::Key_Y && mods == Qt::ControlModifier && editable) {
        redo();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TTextEditor::ToggleBookmark(int number) {
    QTextCursor& mark = m_bookmarks.at(std::size_t(number));
    const int line = textCursor().blockNumber();
    if (!mark.isNull() && mark.blockNumber() == line) {
        mark = QTextCursor();
    } else {
        mark = QTextCursor(textCursor().block());
    }
    m_gutter->update();
}

void TTextEditor::GotoBookmark(int number) {
    const QTextCursor& mark = m_bookmarks.at(std::size_t(number));
    if (mark.isNull())
        return;
    setTextCursor(QTextCursor(mark.block()));
    ensureCursorVisible();
}

void TTextEditor::IndentBlock(bool indent) {
    QTextCursor cursor = textCursor();
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    QTextBlock last = document()->findBlock(cursor.selectionEnd());
    // A selection that ends at the start of a line leaves that line alone.
    if (cursor.hasSelection() && last != first && cursor.selectionEnd() == last.position())
        last = last.previous();
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        edit.setPosition(block.position());
        if (indent) {
            edit.insertText(kIndent);
        } else {
            const QString text = block.text();
            int remove = 0;
            if (text.startsWith(QLatin1Char('\t')))
                remove = 1;
            else
                while (remove < kIndent.size() && remove < text.size() && text.at(remove) == ' ')
                    ++remove;
            edit.setPosition(block.position() + remove, QTextCursor::KeepAnchor);
            edit.removeSelectedText();
        }
        if (block == last)
            break;
    }
    edit.endEditBlock();
}

} // namespace tolkoran::ui
