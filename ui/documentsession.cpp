/*
 * Takes a document through the service in steps, each sent over the shared exchange under an Owner
 * tag. Open sends the file's bytes and, on the answer, makes m_pending the open document.
 * Translate sends the open document, then sends the translated result back to have its text read,
 * and only that second answer reaches m_document. Answered and ExchangeFailed pick the next step
 * by the tag. Because work under way stays in m_pending, a failure only has to drop it.
 */
#include "ui/documentsession.h"

#include "protocol/pairs.h"
#include "protocol/wire.h"
#include "ui/application.h"
#include "ui/filedialog.h"
#include "ui/messagebox.h"
#include "ui/textfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace tolkoran::ui {

namespace {
QString Tr(const char* text) {
    return QCoreApplication::translate("TfrMain", text);
}

// The document formats by extension, with their kinds for the title.
struct DocumentType {
    const char* extension;
    const char* kind;
};
// QT_TRANSLATE_NOOP only marks the kinds for the translation files; KindOf translates the one it
// finds, in the language set at that moment.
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

QString PairCaption(int index) {
    // translate needs a null-terminated string; the temporary copy provides one and lives until
    // the call is over.
    return QCoreApplication::translate("LangPair", std::string(PairAt(index).caption).c_str());
}

QString Step(int step) {
    return Tr("Translating the document: step %1 of %2").arg(step).arg(2);
}
} // namespace

DocumentSession::DocumentSession(ServiceExchange* exchange, QObject* parent)
    : QObject(parent), m_exchange(exchange) {
    // These signals also report exchanges of other owners, so both handlers begin by asking Mine.
    // The exchange is not owned and must outlive the session's use of it.
    connect(exchange, &ServiceExchange::Answered, this,
            [this](ServiceExchange::Owner owner) { Answered(owner); });
    connect(exchange, &ServiceExchange::Failed, this, &DocumentSession::ExchangeFailed);
}

QString DocumentSession::KindOf(const QString& path, const QByteArray& start) {
    // Only the part after the last dot counts, in lower case: "Report.v2.DOCX" gives "docx". The
    // name is tried before the content, so a listed extension decides whatever the bytes are.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const DocumentType& type : kDocumentTypes)
        if (suffix == QLatin1String(type.extension))
            return Tr(type.kind);
    // A document under another name: the service tells its format by the
    // content.
    if (start.startsWith("PK\x03\x04") || start.startsWith("{\\rtf"))
        return Tr("document");
    return {};
}

QString DocumentSession::Filter() {
    return Tr("Documents and text files (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm "
              "*.rtf *.txt *.text *.md *.csv *.srt);;"
              "Documents (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;");
}

bool DocumentSession::Mine(ServiceExchange::Owner owner) const {
    using Owner = ServiceExchange::Owner;
    // A new kind of document step needs its owner here, or its answers and failures are ignored
    // and Leave does not abandon it.
    return owner == Owner::OpenDocument || owner == Owner::TranslateDocument ||
           owner == Owner::ReadTranslated;
}

void DocumentSession::Open(const QString& path, const QString& kind) {
    QByteArray bytes;
    const QString reason = ReadFileUpTo(
        path, kMaxDocumentBytes,
        QT_TRANSLATE_NOOP("TfrMain",
                          "The document is larger than %1 MiB, more than the program translates."),
        bytes);
    // Returns before m_pending is touched and before anything is sent, so a document already open
    // stays open.
    if (!reason.isEmpty())
        return emit OpenFailed(path, reason);
    // The absolute path keeps later names and the save folder independent of the working
    // directory. Until the answer comes, m_document still holds the previous document, if there is
    // one.
    m_pending = Document{QFileInfo(path).absoluteFilePath(), kind, bytes, {}, -1};
    emit Progress(Tr("Reading the document \"%1\"...").arg(QFileInfo(path).fileName()));
    m_exchange->SendDocument(ServiceExchange::Owner::OpenDocument, kDocumentTextPath,
                             QFileInfo(path).fileName(), bytes);
}

void DocumentSession::Translate(int pair) {
    // Whether a document is open is not checked here; the caller sees to that. The old translation
    // is cleared in the copy only, so it can still be saved if this attempt fails. The bytes are
    // implicitly shared, which makes the copy cheap.
    m_pending = m_document;
    m_pending.translated.clear();
    m_pending.translatedPair = pair;
    emit Progress(Step(1));
    m_exchange->SendDocument(ServiceExchange::Owner::TranslateDocument, kTranslateDocPath,
                             QFileInfo(m_document.path).fileName(), m_document.bytes,
                             PairAt(pair).code);
}

void DocumentSession::Answered(ServiceExchange::Owner owner) {
    if (!Mine(owner))
        return;
    const QByteArray& page = m_exchange->Page();
    if (owner == ServiceExchange::Owner::TranslateDocument) {
        // The translated document's text is read by the service too.
        m_pending.translated = page;
        emit Progress(Step(2));
        // The name is built with the pair in m_pending, since m_document still carries that of the
        // previous translation, or -1 when there was none.
        return m_exchange->SendDocument(ServiceExchange::Owner::ReadTranslated, kDocumentTextPath,
                                        NameFor(m_document.path, m_pending.translatedPair),
                                        m_pending.translated);
    }
    emit Progress(QString());
    if (owner == ServiceExchange::Owner::OpenDocument) {
        // Stored before Opened goes out, so a connected slot already finds the new path and kind
        // in the session.
        m_document = std::exchange(m_pending, Document());
        return emit Opened(QString::fromUtf8(page));
    }
    // The bytes and their pair change together, because TranslatedName and SaveTranslation rely on
    // the pair being the one that made the bytes.
    m_document.translated = m_pending.translated;
    m_document.translatedPair = m_pending.translatedPair;
    m_pending = Document();
    emit Translated(QString::fromUtf8(page));
}

void DocumentSession::ExchangeFailed(ServiceExchange::Owner owner, const QString& reason,
                                     int status) {
    if (!Mine(owner))
        return;
    // Nothing changes: the editors and the document stay as they were.
    const QString path = std::exchange(m_pending, Document()).path;
    emit Progress(QString());
    // The path comes from the dropped m_pending, since a document that failed to open never
    // reached m_document.
    if (owner == ServiceExchange::Owner::OpenDocument)
        return emit OpenFailed(path, reason);
    emit Failed(reason, status);
}

void DocumentSession::Leave() {
    // An exchange of another owner is left to run; only the session's own is abandoned.
    if (Mine(m_exchange->InFlight())) {
        m_exchange->Abandon(); // what is under way no longer counts
        emit Progress(QString());
    }
    m_pending = Document();
    // Leaving while the first document is still being opened ends here, without Left, as no
    // document was open. Otherwise m_document is emptied first, so IsOpen is already false for the
    // slots of Left.
    if (!IsOpen())
        return;
    m_document = Document();
    emit Left();
}

QString DocumentSession::NameFor(const QString& path, int pair) const {
    // report.docx -> report.pt.docx, with the target of the pair it was
    // translated with.
    const QFileInfo opened(path);
    // The dot belongs to the suffix, so a name without one gets no trailing dot: "report" becomes
    // "report.pt". Only the last extension is split off: "a.b.docx" becomes "a.b.pt.docx".
    const QString suffix = opened.suffix().isEmpty() ? QString() : "." + opened.suffix();
    const std::string_view target = TargetOf(PairAt(pair).code);
    return opened.completeBaseName() + "." +
           QString::fromLatin1(target.data(), qsizetype(target.size())) + suffix;
}

QString DocumentSession::TranslatedName() const {
    return NameFor(m_document.path, m_document.translatedPair);
}

void DocumentSession::SaveTranslation(QWidget* parent, int shownPair) const {
    const int made = m_document.translatedPair;
    // With pair 3 made and 3 shown the file chooser comes at once; with 5 shown the question comes
    // first, and any answer but Yes saves nothing.
    if (shownPair != made &&
        ShowMessage(Tr("The document was translated as \"%1\"; the list now shows \"%2\". Save "
                       "the translation as \"%1\"?")
                        .arg(PairCaption(made), PairCaption(shownPair)),
                    Application::Title(), QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::Question) != QMessageBox::Yes)
        return;
    const QFileInfo opened(m_document.path);
    // For a Word document named report.docx this gives "Word document (*.docx);;All files (*)".
    const QString filter =
        QStringLiteral("%1 (*.%2);;").arg(m_document.kind, opened.suffix()) + Tr("All files (*)");
    const QString path = AskSaveFileName(parent, Tr("Save the translated document"),
                                         opened.dir().filePath(TranslatedName()), filter);
    if (!path.isEmpty())
        WriteFileAtomically(path, m_document.translated);
}

} // namespace tolkoran::ui
