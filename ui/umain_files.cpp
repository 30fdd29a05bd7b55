// Open file storage... and Save file storage...: a text file read into the
// input editor in whatever encoding it has, and the translation saved as
// UTF-8 with the platform's line breaks, atomically. A document opened
// shows its text, read-only; Translate then translates the document itself
// and Save file storage... saves it in its own format (DocumentSession).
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

using tolkoran::ui::Application;
using tolkoran::ui::DocumentSession;
using tolkoran::ui::ShowMessage;

namespace {
QString PairCaption(int index) {
    return QCoreApplication::translate("LangPair",
                                       std::string(tolkoran::PairAt(index).caption).c_str());
}
// The translation of something else is never saved under the new file's
// name; Undo in the output editor brings it back.
void ClearTranslation(tolkoran::ui::TTextEditor* output) {
    output->ReplaceText(QString());
}
void CannotSave(const QString& path, const QString& reason) {
    if (!reason.isEmpty())
        ShowMessage(TfrMain::tr("The file \"%1\" cannot be saved.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), reason),
                    Application::Title(), QMessageBox::Ok, QMessageBox::Warning);
}
} // namespace

void TfrMain::SetUpDocuments() {
    mnuCloseDocument = new QAction(tr("Close the Document"), this);
    mnuCloseDocument->setObjectName(QStringLiteral("mnuCloseDocument"));
    mnuCloseDocument->setEnabled(false);
    pmOptions->addAction(mnuCloseDocument);
    connect(mnuCloseDocument, &QAction::triggered, this, &TfrMain::mnuCloseDocumentClick);
    connect(m_documents, &DocumentSession::OpenFailed, this, &TfrMain::CannotOpen);
    connect(m_documents, &DocumentSession::Translated, this, &TfrMain::ShowTranslation);
    connect(m_documents, &DocumentSession::Opened, this, [this](const QString& text) {
        m_openedFile = m_documents->Path();
        ui->SynInput->ReplaceText(text);
        ui->SynInput->setReadOnly(true);
        ClearTranslation(ui->SynOutput);
        mnuCloseDocument->setEnabled(true);
        setWindowTitle(tr("%1 (%2) - %3")
                           .arg(QFileInfo(m_openedFile).fileName(), m_documents->Kind(), m_baseTitle));
    });
    connect(m_documents, &DocumentSession::Left, this, [this] {
        ui->SynInput->setReadOnly(false);
        mnuCloseDocument->setEnabled(false);
        setWindowTitle(m_baseTitle);
    });
}

QString TfrMain::TargetLanguage(int pairIndex) {
    const std::string_view target = tolkoran::TargetOf(tolkoran::PairAt(pairIndex).code);
    return QString::fromLatin1(target.data(), qsizetype(target.size()));
}

void TfrMain::CannotOpen(const QString& path, const QString& reason) {
    // The editors stay exactly as they are.
    ShowMessage(tr("The file \"%1\" cannot be opened.\n\n%2").arg(QDir::toNativeSeparators(path), reason),
                Application::Title(), QMessageBox::Ok, QMessageBox::Warning);
}

void TfrMain::btOpenFileClick() {
    // A translation or a document being read is under way: it ends first.
    if (m_exchange->Occupied())
        return;
    const QString folder =
        m_openedFile.isEmpty() ? QDir::homePath() : QFileInfo(m_openedFile).absolutePath();
    const QString path = tolkoran::ui::AskOpenFileName(
        this, tr("Open a document or text file"), folder,
        DocumentSession::Filter() + tolkoran::ui::TextFileFilter());
    if (path.isEmpty())
        return;
    QFile file(path);
    const QString kind =
        DocumentSession::KindOf(path, file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray());
    if (!kind.isEmpty())
        return m_documents->Open(path, kind);
    const tolkoran::ui::OpenedText opened = tolkoran::ui::ReadTextFile(path);
    if (!opened.error.isEmpty())
        return CannotOpen(path, opened.error);
    LeaveDocumentMode();
    ui->SynInput->ReplaceText(opened.text);
    ClearTranslation(ui->SynOutput);
    m_openedFile = QFileInfo(path).absoluteFilePath();
    // The title names the file and the encoding it was read in.
    setWindowTitle(tr("%1 (%2) - %3").arg(QFileInfo(path).fileName(), opened.encoding, m_baseTitle));
}

void TfrMain::btSaveFileClick() {
    if (m_documents->IsOpen() && m_documents->HasTranslation())
        return SaveTranslatedDocument();
    if (ui->SynOutput->document()->isEmpty()) {
        ShowMessage(tr("There is no translation to save yet: press Translate first."),
                    Application::Title(), QMessageBox::Ok, QMessageBox::Information);
        return;
    }
    // notes.txt -> notes.pt.txt, beside the file opened last; an open
    // document without its translation saves the output's text.
    const QFileInfo opened(m_openedFile.isEmpty()
                               ? QDir::home().filePath(tr("translation") + QStringLiteral(".txt"))
                               : m_openedFile);
    const QString suffix = m_documents->IsOpen()      ? QStringLiteral(".txt")
                           : opened.suffix().isEmpty() ? QString()
                                                       : "." + opened.suffix();
    const QString path = tolkoran::ui::AskSaveFileName(
        this, tr("Save the translation"),
        opened.dir().filePath(opened.completeBaseName() + "." +
                              TargetLanguage(ui->cbLangPair->currentIndex()) + suffix),
        tolkoran::ui::TextFileFilter());
    if (path.isEmpty())
        return;
    QByteArray bytes = ui->SynOutput->Text().toUtf8();
#ifndef Q_OS_WIN
    bytes.replace("\r\n", "\n");
#endif
    CannotSave(path, tolkoran::ui::WriteFileAtomically(path, bytes));
}

void TfrMain::SaveTranslatedDocument() {
    // Translated with another pair than the list shows now: after a word.
    const int shown = ui->cbLangPair->currentIndex();
    const int made = m_documents->TranslatedPair();
    if (shown != made &&
        ShowMessage(tr("The document was translated as \"%1\"; the list now shows \"%2\". Save "
                       "the translation as \"%1\"?")
                        .arg(PairCaption(made), PairCaption(shown)),
                    Application::Title(), QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::Question) != QMessageBox::Yes)
        return;
    const QFileInfo opened(m_documents->Path());
    const QString filter =
        QStringLiteral("%1 (*.%2);;").arg(m_documents->Kind(), opened.suffix()) + tr("All files (*)");
    const QString path = tolkoran::ui::AskSaveFileName(
        this, tr("Save the translated document"),
        opened.dir().filePath(m_documents->TranslatedName()), filter);
    if (!path.isEmpty())
        CannotSave(path, m_documents->SaveTranslation(path));
}

void TfrMain::LeaveDocumentMode() {
    m_documents->Leave();
}

void TfrMain::mnuCloseDocumentClick() {
    LeaveDocumentMode();
}
