// Documents in the window: Open file storage... takes a document as well
// as a text file. The service reads the document's text, which the input
// editor shows read-only while the document is open; Translate sends the
// document itself to the service, the output editor shows the translated
// document's text, and Save file storage... saves the translated document
// in its own format.
#include "protocol/pairs.h"
#include "protocol/servicehost.h"
#include "protocol/wire.h"
#include "translate/answer.h"
#include "translate/request.h"
#include "ui/application.h"
#include "ui/filedialog.h"
#include "ui/messagebox.h"
#include "ui/texteditor.h"
#include "ui/umain.h"
#include "ui_umain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

using tolkoran::ui::Application;
using tolkoran::ui::ShowMessage;

namespace {
// The document formats by extension, with their kinds for the title.
struct DocumentType {
    // Lower case and without the dot, because DocumentKind compares it with a lowered QFileInfo
    // suffix.
    const char* extension;
    // English source text, only marked for translation here; DocumentKind passes it through tr(),
    // which finds it because the marking names the same context, TfrMain.
    const char* kind;
};
// An extension added here also has to go into both pattern lists of DocumentFilter, or the open
// dialog hides such files.
const DocumentType kDocumentTypes[] = {
    {"odt", QT_TRANSLATE_NOOP("TfrMain", "OpenDocument text")},
    {"ods", QT_TRANSLATE_NOOP("TfrMain", "OpenDocument spreadsheet")},
    {"odp", QT_TRANSLATE_NOOP("TfrMain", "OpenDocument presentation")},
    {"docx", QT_TRANSLATE_NOOP("TfrMain", "Word document")},
    {"xlsx", QT_TRANSLATE_NOOP("TfrMain", "Excel workbook")},
    {"pptx", QT_TRANSLATE_NOOP("TfrMain", "PowerPoint presentation")},
    {"html", QT_TRANSLATE_NOOP("TfrMain", "web page")},
    {"htm", QT_TRANSLATE_NOOP("TfrMain", "web page")},
    {"rtf", QT_TRANSLATE_NOOP("TfrMain", "RTF document")},
};

// The std::string copy supplies the terminating null that translate() needs, and it lives until
// the call has returned.
QString PairCaption(int index) {
    return QCoreApplication::translate("LangPair",
                                       std::string(tolkoran::PairAt(index).caption).c_str());
}
} // namespace

// The item starts disabled; a document that has been read enables it, and LeaveDocumentMode
// disables it again.
void TfrMain::SetUpDocuments() {
    mnuCloseDocument = new QAction(this);
    mnuCloseDocument->setObjectName(QStringLiteral("mnuCloseDocument"));
    mnuCloseDocument->setText(tr("Close the Document"));
    mnuCloseDocument->setEnabled(false);
    pmOptions->addAction(mnuCloseDocument);
    connect(mnuCloseDocument, &QAction::triggered, this, &TfrMain::mnuCloseDocumentClick);
}

// Tells a document from a text file: the extension decides first, in any case, so "Report.DOCX"
// gives "docx" and the Word kind. Otherwise the first bytes decide, so start must hold at least
// five bytes for the RTF mark to match and four for the ZIP one.
QString TfrMain::DocumentKind(const QString& path, const QByteArray& start) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const DocumentType& type : kDocumentTypes)
        if (suffix == QLatin1String(type.extension))
            return tr(type.kind);
    // A document under another name: the service tells its format by the
    // content.
    if (start.startsWith("PK\x03\x04") || start.startsWith("{\\rtf"))
        return tr("document");
    // An empty kind means the file is not taken for a document.
    return {};
}

// Ends with ";;" so that the caller can append its own filters directly.
QString TfrMain::DocumentFilter() {
    return tr("Documents and text files (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm "
              "*.rtf *.txt *.text *.md *.csv *.srt);;"
              "Documents (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;");
}

// Reads the whole file and sends it off for its text; the document only counts as open once
// DocumentAnswered has the answer.
void TfrMain::OpenDocumentFile(const QString& path, const QString& kind) {
    QString reason;
    QFile file(path);
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else {
        // One byte more than the limit is asked for: a file of exactly the limit passes, a larger
        // one shows itself by the extra byte, and a huge file is never read whole into memory.
        bytes = file.read(qint64(tolkoran::kMaxDocumentBytes) + 1);
        if (file.error() != QFileDevice::NoError)
            reason = file.errorString();
        else if (std::size_t(bytes.size()) > tolkoran::kMaxDocumentBytes)
            reason = tr("The document is larger than %1 MiB, more than the program translates.")
                         .arg(tolkoran::kMaxDocumentBytes / (1024 * 1024));
    }
    if (!reason.isEmpty()) {
        // Both values go into a single arg() call, so a "%2" inside the file's name is not
        // mistaken for the place of the reason.
        ShowMessage(tr("The file \"%1\" cannot be opened.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), reason),
                    Application::Title(), QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    // The new document waits in m_pending, so a document that is already open survives if this one
    // cannot be read.
    m_pending = OpenedDocument();
    m_pending.path = QFileInfo(path).absoluteFilePath();
    m_pending.kind = kind;
    m_pending.bytes = bytes;
    ui->lbDescription->setText(tr("Reading the document \"%1\"...").arg(QFileInfo(path).fileName()));
    SendDocument(Exchange::ReadOpened, tolkoran::kDocumentTextPath, QFileInfo(path).fileName(),
                 bytes, {});
}

// Works on a copy in two exchanges: the service translates the file, then reads the text of the
// result. m_document keeps its earlier translation until both have succeeded.
void TfrMain::TranslateDocument() {
    m_pending = m_document;
    m_pending.translated.clear();
    // The pair is noted at the start, since the list may show another one by the time the answer
    // comes.
    m_pending.translatedPair = ui->cbLangPair->currentIndex();
    ui->lbDescription->setText(tr("Translating the document: step %1 of %2").arg(1).arg(2));
    SendDocument(Exchange::TranslateDocument, tolkoran::kTranslateDocPath,
                 QFileInfo(m_document.path).fileName(), m_document.bytes,
                 tolkoran::PairAt(m_pending.translatedPair).code);
}

// Sends one document as a multipart form. The exchange kind set here decides what DocumentAnswered
// does with the answer, so it must match the path.
void TfrMain::SendDocument(Exchange exchange, std::string_view path, const QString& fileName,
                           const QByteArray& bytes, std::string_view pairCode) {
    m_exchange = exchange;
    FHtmlBuffer.clear();
    m_revival = Revival::None;
    std::vector<std::pair<std::string_view, std::string_view>> fields;
    // Reading a document's text needs no pair; an empty code leaves the field out.
    if (!pairCode.empty())
        fields.emplace_back(tolkoran::kKeyLangPair, pairCode);
    const tolkoran::MultipartBody form = tolkoran::DocumentForm(
        fileName.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())),
        fields);
    if (!AimRequest("http://" + tolkoran::ServiceHost() + std::string(path)))
        return;
    // The content type names the boundary that separates the parts of the body, so both must come
    // from the same form.
    LHTTPTranslator->ContentType = QByteArray::fromStdString(form.contentType);
    LHTTPTranslator->Body = QByteArray::fromStdString(form.body);
    LHTTPTranslator->TimeoutMs =
        SettingTimeLimitMs(tolkoran::kDefaultDocumentTimeLimitSeconds * 1000);
    SetTrayIcon(IconBusy);
    LHTTPTranslator->SendRequest();
}

// Moves the exchange on by its kind: ReadOpened finishes in one answer, while TranslateDocument
// leads to ReadTranslated. A status outside 200 to 299 ends either path in DocumentFailed.
void TfrMain::DocumentAnswered(int status, const QString& phrase) {
    const std::string_view page(FHtmlBuffer.constData(), std::size_t(FHtmlBuffer.size()));
    if (status < 200 || status > 299) {
        return DocumentFailed(
            AnswerReason(tolkoran::NoTranslationReason(page, status, phrase.toStdString())), status);
    }
    switch (m_exchange) {
    case Exchange::ReadOpened: {
        // Resets the exchange but leaves FHtmlBuffer alone, so the answer can still be shown
        // below.
        EndDocumentExchange();
        m_document = std::move(m_pending);
        // A moved-from document has no defined content, so it is set back to an empty one.
        m_pending = OpenedDocument();
        m_openedFile = m_document.path;
        ui->SynInput->ReplaceText(QString::fromUtf8(FHtmlBuffer));
        ui->SynInput->setReadOnly(true);
        ClearTranslation();
        mnuCloseDocument->setEnabled(true);
        setWindowTitle(tr("%1 (%2) - %3")
                           .arg(QFileInfo(m_document.path).fileName(), m_document.kind,
                                m_baseTitle));
        return;
    }
    case Exchange::TranslateDocument:
        // The translated document's text is read by the service too.
        m_pending.translated = FHtmlBuffer;
        ui->lbDescription->setText(tr("Translating the document: step %1 of %2").arg(2).arg(2));
        // SendDocument clears FHtmlBuffer, so the translated bytes had to be kept in m_pending
        // first; they are what is sent now.
        return SendDocument(Exchange::ReadTranslated, tolkoran::kDocumentTextPath,
                            TranslatedDocumentName(), m_pending.translated, {});
    case Exchange::ReadTranslated:
        EndDocumentExchange();
        // Bytes and pair are taken over together, so the saved file's name and the question in
        // SaveTranslatedDocument fit the translation held.
        m_document.translated = m_pending.translated;
        m_document.translatedPair = m_pending.translatedPair;
        m_pending = OpenedDocument();
        ShowTranslation(QString::fromUtf8(FHtmlBuffer));
        return;
    case Exchange::Text:
        return;
    }
}

void TfrMain::DocumentFailed(const QString& reason, int status) {
    // Nothing changes: the editors and the document stay as they were.
    const Exchange failed = m_exchange;
    // Kept with the exchange kind before the two resets below wipe them; the message depends on
    // both.
    const QString path = m_pending.path;
    EndDocumentExchange();
    m_pending = OpenedDocument();
    if (failed == Exchange::ReadOpened) {
        ShowMessage(tr("The file \"%1\" cannot be opened.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), reason),
                    Application::Title(), QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    ShowMessage(FailureText(reason, status), Application::Title());
}

// Gives the shared client, the label and the tray icon back to plain text translation. m_pending
// and FHtmlBuffer stay, because callers still read them afterwards.
void TfrMain::EndDocumentExchange() {
    m_exchange = Exchange::Text;
    LHTTPTranslator->ContentType.clear();
    LHTTPTranslator->Body.clear();
    ui->lbDescription->setText(m_labelText);
    SetTrayIcon(IconIdle);
}

void TfrMain::LeaveDocumentMode() {
    if (m_exchange != Exchange::Text)
        EndDocumentExchange(); // what is under way no longer counts
    // Dropped before the check below, since a first document may still be being read while none is
    // open yet.
    m_pending = OpenedDocument();
    if (!InDocumentMode())
        return;
    // Only the document is forgotten: its text stays in the input editor and can be edited from
    // here on.
    m_document = OpenedDocument();
    ui->SynInput->setReadOnly(false);
    mnuCloseDocument->setEnabled(false);
    setWindowTitle(m_baseTitle);
}

void TfrMain::mnuCloseDocumentClick() {
    LeaveDocumentMode();
}

QString TfrMain::TranslatedDocumentName() const {
    // report.docx -> report.pt.docx, with the target of the pair it was
    // translated with.
    const QFileInfo opened(m_document.path);
    // Between the two steps m_pending holds the new bytes and their pair, while m_document may
    // still carry an older pair. When saving, m_pending is empty and the document's own pair
    // counts.
    const int pair = m_pending.translatedPair >= 0 && !m_pending.translated.isEmpty()
                         ? m_pending.translatedPair
                         : m_document.translatedPair;
    const QString suffix = opened.suffix().isEmpty() ? QString() : "." + opened.suffix();
    // Only the last suffix is split off: "notes.v2.odt" translated into "pt" becomes
    // "notes.v2.pt.odt", and "report" without a suffix becomes "report.pt".
    return opened.completeBaseName() + "." + TargetLanguage(pair) + suffix;
}

// The pair in the list may have changed since the translation; then anything but Yes saves
// nothing.
void TfrMain::SaveTranslatedDocument() {
    const int shown = ui->cbLangPair->currentIndex();
    if (shown != m_document.translatedPair &&
        ShowMessage(tr("The document was translated as \"%1\"; the list now shows \"%2\". Save "
                       "the translation as \"%1\"?")
                        .arg(PairCaption(m_document.translatedPair), PairCaption(shown)),
                    Application::Title(), QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::Question) != QMessageBox::Yes)
        return;
    const QFileInfo opened(m_document.path);
    // For a Word file this gives "Word document (*.docx);;All files (*)".
    const QString filter =
        QStringLiteral("%1 (*.%2);;").arg(m_document.kind, opened.suffix()) + tr("All files (*)");
    const QString path = tolkoran::ui::AskSaveFileName(
        this, tr("Save the translated document"), opened.dir().filePath(TranslatedDocumentName()),
        filter);
    if (!path.isEmpty())
        WriteFileAtomically(path, m_document.translated);
}
