// Reading aloud: Read Aloud and Stop Reading in each editor's context menu,
// Ctrl+Shift+R for the focused editor (again, while reading, to stop), and
// the actions read-input and read-translation. The input is read in the
// pair's source language, the translation in its target language.
#include "platform/desktop/settings.h"
#include "protocol/pairs.h"
#include "ui/application.h"
#include "ui/messagebox.h"
#include "ui/reader.h"
#include "ui/texteditor.h"
#include "ui/umain.h"
#include "ui_umain.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

using tolkoran::ui::TTextEditor;

void TfrMain::SetUpSpeech() {
    m_reader = new tolkoran::ui::Reader(this);
    actReadAloud = new QAction(tr("Read Aloud"), this);
    actReadAloud->setObjectName(QStringLiteral("actReadAloud"));
    actReadAloud->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    actReadAloud->setShortcutContext(Qt::WindowShortcut);
    connect(actReadAloud, &QAction::triggered, this, &TfrMain::ReadFocusedEditor);
    actStopReading = new QAction(tr("Stop Reading"), this);
    actStopReading->setObjectName(QStringLiteral("actStopReading"));
    actStopReading->setEnabled(false);
    connect(actStopReading, &QAction::triggered, this, &TfrMain::StopReading);
    addAction(actReadAloud);
    connect(m_reader, &tolkoran::ui::Reader::ReadingChanged, actStopReading, &QAction::setEnabled);
    // One notice for a reading that cannot be, naming the missing package.
    connect(m_reader, &tolkoran::ui::Reader::Problem, this, [](const QString& notice) {
        tolkoran::ui::ShowMessage(notice, tolkoran::ui::Application::Title(), QMessageBox::Ok,
                                  QMessageBox::Information);
    });

    // Qt's speech-dispatcher engine lists every voice of the service when it
    // is made, seconds with espeak-ng's thousands of variants: where texts
    // were read aloud before, it is made in the background a little after
    // the start (never on its path), so that the first reading is at once.
    if (m_readAloudUsed)
        QTimer::singleShot(3000, m_reader, &tolkoran::ui::Reader::Prepare);

    for (TTextEditor* editor : {ui->SynInput, ui->SynOutput}) {
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(editor, &QWidget::customContextMenuRequested, this,
                [this, editor](const QPoint& position) { EditorMenu(editor, position); });
    }
}

QMenu* TfrMain::EditorMenuFor(TTextEditor* editor) {
    QMenu* menu = editor->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("pmEditor"));
    menu->addSeparator();
    // The menu's own item reads this editor, whichever has the focus; it
    // shows the window's key for reading.
    auto* read = menu->addAction(tr("Read Aloud"), this, [this, editor] { ReadEditor(editor); });
    read->setObjectName(QStringLiteral("mnuReadAloud"));
    read->setShortcut(actReadAloud->shortcut());
    read->setShortcutContext(Qt::WidgetShortcut);
    read->setEnabled(!editor->document()->isEmpty());
    menu->addAction(actStopReading);
    return menu;
}

void TfrMain::EditorMenu(TTextEditor* editor, const QPoint& position) {
    QMenu* menu = EditorMenuFor(editor);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(editor->viewport()->mapToGlobal(position));
}

void TfrMain::ReadFocusedEditor() {
    if (m_reader->IsReading()) {
        StopReading();
        return;
    }
    ReadEditor(focusWidget() == ui->SynOutput ? ui->SynOutput : ui->SynInput);
}

void TfrMain::ReadInput() {
    ReadEditor(ui->SynInput);
}

void TfrMain::ReadTranslation() {
    ReadEditor(ui->SynOutput);
}

void TfrMain::StopReading() {
    m_reader->Stop();
}

void TfrMain::ReadEditor(TTextEditor* editor) {
    // The selection when there is one, else the whole text.
    QString text = editor->textCursor().selectedText();
    if (text.trimmed().isEmpty())
        text = editor->toPlainText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (text.trimmed().isEmpty())
        return;
    const std::string_view code = tolkoran::PairAt(ui->cbLangPair->currentIndex()).code;
    const std::string_view language =
        editor == ui->SynInput ? tolkoran::SourceOf(code) : tolkoran::TargetOf(code);
    m_reader->Read(text, QString::fromLatin1(language.data(), qsizetype(language.size())));
    if (!m_readAloudUsed) {
        // Kept so that later starts make the engine beforehand; a settings
        // file that cannot be written costs only that.
        QString ignored;
        tolkoran::ProgramSettings::SaveReadAloudUsed(&ignored);
        m_readAloudUsed = true;
    }
}
