#include "ui/readingaloud.h"

#include "platform/desktop/settings.h"
#include "protocol/pairs.h"
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/reader.h"
#include "ui/texteditor.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>

namespace tolkoran::ui {

// The texts are the window's: their translations are kept under its name.
ReadingAloud::ReadingAloud(QWidget* window, TTextEditor* input, TTextEditor* output,
                           std::function<int()> pair, bool usedBefore)
    : QObject(window), m_window(window), m_input(input), m_output(output), m_pair(std::move(pair)),
      m_used(usedBefore), m_reader(new Reader(this)),
      m_readAloud(new QAction(QCoreApplication::translate("TfrMain", "Read Aloud"), window)),
      m_stopReading(new QAction(QCoreApplication::translate("TfrMain", "Stop Reading"), window)) {
    m_readAloud->setObjectName(QStringLiteral("actReadAloud"));
    m_readAloud->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    m_readAloud->setShortcutContext(Qt::WindowShortcut);
    connect(m_readAloud, &QAction::triggered, this, &ReadingAloud::ReadFocused);
    m_stopReading->setObjectName(QStringLiteral("actStopReading"));
    m_stopReading->setEnabled(false);
    connect(m_stopReading, &QAction::triggered, this, &ReadingAloud::Stop);
    window->addAction(m_readAloud);
    connect(m_reader, &Reader::ReadingChanged, m_stopReading, &QAction::setEnabled);
    // One notice for a reading that cannot be, naming the missing package.
    connect(m_reader, &Reader::Problem, this, [](const QString& notice) {
        ShowMessage(notice, Application::Title(), QMessageBox::Ok, QMessageBox::Information);
    });

    // Qt's speech-dispatcher engine lists every voice of the service when it
    // is made, seconds with espeak-ng's thousands of variants: where texts
    // were read aloud before, it is made in the background a little after
    // the start (never on its path), so that the first reading is at once.
    if (m_used)
        QTimer::singleShot(3000, m_reader, &Reader::Prepare);

    for (TTextEditor* editor : {input, output}) {
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(editor, &QWidget::customContextMenuRequested, this,
                [this, editor](const QPoint& position) {
                    QMenu* menu = MenuFor(editor);
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    menu->popup(editor->viewport()->mapToGlobal(position));
                });
    }
}

QMenu* ReadingAloud::MenuFor(TTextEditor* editor) {
    QMenu* menu = editor->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("pmEditor"));
    menu->addSeparator();
    // The menu's own item reads this editor, whichever has the focus; it
    // shows the window's key for reading.
    auto* read = menu->addAction(QCoreApplication::translate("TfrMain", "Read Aloud"), this,
                                 [this, editor] { Read(editor); });
    read->setObjectName(QStringLiteral("mnuReadAloud"));
    read->setShortcut(m_readAloud->shortcut());
    read->setShortcutContext(Qt::WidgetShortcut);
    read->setEnabled(!editor->document()->isEmpty());
    menu->addAction(m_stopReading);
    return menu;
}

void ReadingAloud::ReadFocused() {
    if (m_reader->IsReading())
        return Stop();
    Read(m_window->focusWidget() == m_output ? m_output : m_input);
}

void ReadingAloud::Stop() {
    m_reader->Stop();
}

QString ReadingAloud::TextOf(const TTextEditor* editor) {
    QString text = editor->textCursor().selectedText();
    if (text.trimmed().isEmpty())
        text = editor->toPlainText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text.trimmed().isEmpty() ? QString() : text;
}

void ReadingAloud::Read(TTextEditor* editor) {
    const QString text = TextOf(editor);
    if (text.isEmpty())
        return;
    const std::string_view code = PairAt(m_pair()).code;
    const std::string_view language = editor == m_input ? SourceOf(code) : TargetOf(code);
    m_reader->Read(text, QString::fromLatin1(language.data(), qsizetype(language.size())));
    if (!m_used) {
        // Kept so that later starts make the engine beforehand; a settings
        // file that cannot be written costs only that.
        QString ignored;
        ProgramSettings::SaveReadAloudUsed(&ignored);
        m_used = true;
    }
}

} // namespace tolkoran::ui
