// Open file storage... and Save file storage...: a text file read into the
// input editor in whatever encoding it has, and the translation saved as
// UTF-8 with the platform's line breaks, atomically (textfiles). A document
// opened shows its text, read-only; Translate then translates the document
// itself and Save file storage... saves it in its own format
// (DocumentSession).
#include "protocol/pairs.h"
#include "ui/application.h"
#include "ui/documentsession.h"
#include "ui/filedialog.h"
#include "ui/messagebox.h"
#include "ui/serviceexchange.h"
#include "ui/textfiles.h"
#include "ui/umain.h"
#include "ui_umain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

using tolkoran::ui::DocumentSession;

void TfrMain::SetUpDocuments() {
    mnuCloseDocument = new QAction(tr("Close the Document"), this);
    mnuCloseDocument->setObjectName(QStringLiteral("mnuCloseDocument"));
    mnuCloseDocument->setEnabled(false);
    pmOptions->addAction(mnuCloseDocument);
    connect(mnuCloseDocument, &QAction::triggered, this, &TfrMain::mnuCloseDocumentClick);
    connect(m_documents, &DocumentSession::OpenFailed, this, &tolkoran::ui::ShowCannotOpen);
    connect(m_documents, &DocumentSession::Translated, this, &TfrMain::ShowTranslation);
    connect(m_documents, &DocumentSession::Opened, this, [this](const QString& text) {
        OpenedFile(m_documents->Path(), text, m_documents->Kind());
        ui->SynInput->setReadOnly(true);
        mnuCloseDocument->setEnabled(true);
    });
    connect(m_documents, &DocumentSession::Left, this, [this] {
        ui->SynInput->setReadOnly(false);
        mnuCloseDocument->setEnabled(false);
        setWindowTitle(m_baseTitle);
    });
}

void TfrMain::OpenedFile(const QString& path, const QString& text, const QString& kind) {
    m_openedFile = QFileInfo(path).absoluteFilePath();
    ui->SynInput->ReplaceText(text);
    // The translation of something else is never saved under the new
    // file's name; Undo in the output editor brings it back.
    ui->SynOutput->ReplaceText(QString());
    // The title names the file and its kind, or the encoding it was read in.
    setWindowTitle(tr("%1 (%2) - %3").arg(QFileInfo(path).fileName(), kind, m_baseTitle));
}

QString TfrMain::TargetLanguage(int pairIndex) {
    const std::string_view target = tolkoran::TargetOf(tolkoran::PairAt(pairIndex).code);
    return QString::fromLatin1(target.data(), qsizetype(target.size()));
}

void TfrMain::btOpenFileClick() {
    // A translation or a document being read is under way: it ends first.
    if (m_exchange->Occupied())
        return;
    const QString path = tolkoran::ui::AskOpenFileName(
        this, tr("Open a document or text file"),
        m_openedFile.isEmpty() ? QDir::homePath() : QFileInfo(m_openedFile).absolutePath(),
        DocumentSession::Filter() + tolkoran::ui::TextFileFilter());
    if (path.isEmpty())
        return;
    QFile file(path);
    const QString kind =
        DocumentSession::KindOf(path, file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray());
    if (!kind.isEmpty())
        return m_documents->Open(path, kind);
    const tolkoran::ui::OpenedText opened = tolkoran::ui::ReadTextFile(path);
    if (!opened.error.isEmpty()) // the editors stay exactly as they are
        return tolkoran::ui::ShowCannotOpen(path, opened.error);
    LeaveDocumentMode();
    OpenedFile(path, opened.text, opened.encoding);
}

void TfrMain::btSaveFileClick() {
    if (m_documents->IsOpen() && m_documents->HasTranslation())
        return m_documents->SaveTranslation(this, ui->cbLangPair->currentIndex());
    if (ui->SynOutput->document()->isEmpty()) {
        tolkoran::ui::ShowMessage(tr("There is no translation to save yet: press Translate first."),
                                  tolkoran::ui::Application::Title(), QMessageBox::Ok,
                                  QMessageBox::Information);
        return;
    }
    // An open document without its translation saves the output's text.
    tolkoran::ui::SaveTranslationText(
        this, ui->SynOutput->Text(), m_openedFile, TargetLanguage(ui->cbLangPair->currentIndex()),
        m_documents->IsOpen() ? QStringLiteral(".txt") : QString());
}

void TfrMain::LeaveDocumentMode() {
    m_documents->Leave();
}

void TfrMain::mnuCloseDocumentClick() {
    LeaveDocumentMode();
}
