// Open file storage... and Save file storage...: a text file read into the
// input editor in whatever encoding it has, and the translation saved as
// UTF-8 with the platform's line breaks, atomically.
#include "protocol/pairs.h"
#include "translate/textfile.h"
#include "ui/application.h"
#include "ui/filedialog.h"
#include "ui/messagebox.h"
#include "ui/texteditor.h"
#include "ui/umain.h"
#include "ui_umain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using tolkoran::ui::Application;
using tolkoran::ui::ShowMessage;

namespace {
// The decoder's fixed reasons, for translation.
const char* const kDecodeReasons[] = {
    QT_TRANSLATE_NOOP("TfrMain", "The file is not text: it holds NUL characters."),
    QT_TRANSLATE_NOOP("TfrMain", "The file is not text: it holds NUL bytes."),
    QT_TRANSLATE_NOOP("TfrMain", "The file starts as UTF-8 but is not valid UTF-8."),
    QT_TRANSLATE_NOOP("TfrMain", "The file is not text in an encoding the program recognises."),
};
} // namespace

QString TfrMain::TextFileFilter() {
    return tr("Text files (*.txt *.text *.md *.csv *.srt);;All files (*)");
}

QString TfrMain::TargetLanguage(int pairIndex) {
    const std::string_view target = tolkoran::TargetOf(tolkoran::PairAt(pairIndex).code);
    return QString::fromLatin1(target.data(), qsizetype(target.size()));
}

void TfrMain::btOpenFileClick() {
    // A translation or a document being read is under way: it ends first.
    if (m_run.active || m_exchange != Exchange::Text)
        return;
    const QString folder =
        m_openedFile.isEmpty() ? QDir::homePath() : QFileInfo(m_openedFile).absolutePath();
    const QString path = tolkoran::ui::AskOpenFileName(this, tr("Open a document or text file"), folder,
                                                       DocumentFilter() + TextFileFilter());
    if (path.isEmpty())
        return;
    QFile file(path);
    const QString kind = DocumentKind(path, file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray());
    if (kind.isEmpty())
        OpenTextFile(path);
    else
        OpenDocumentFile(path, kind);
}

void TfrMain::OpenTextFile(const QString& path) {
    QString reason;
    tolkoran::DecodedText decoded;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else {
        // One byte past the limit tells a file that is too large, also one
        // whose size the system does not report.
        const QByteArray bytes = file.read(qint64(tolkoran::kMaxTextFile) + 1);
        if (file.error() != QFileDevice::NoError) {
            reason = file.errorString();
        } else if (std::size_t(bytes.size()) > tolkoran::kMaxTextFile) {
            reason = tr("The file is larger than %1 MiB, more than the program opens.")
                         .arg(tolkoran::kMaxTextFile / (1024 * 1024));
        } else {
            decoded = tolkoran::DecodeTextFile(
                std::string_view(bytes.constData(), std::size_t(bytes.size())));
            if (!decoded.ok)
                reason = DecodeReason(decoded.error);
        }
    }
    if (!reason.isEmpty()) {
        // The editors stay exactly as they are.
        ShowMessage(tr("The file \"%1\" cannot be opened.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), reason),
                    Application::Title(), QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    LeaveDocumentMode();
    ui->SynInput->ReplaceText(QString::fromUtf8(decoded.text.data(), qsizetype(decoded.text.size())));
    ClearTranslation();
    m_openedFile = QFileInfo(path).absoluteFilePath();
    // The title names the file and the encoding it was read in.
    setWindowTitle(tr("%1 (%2) - %3")
                       .arg(QFileInfo(path).fileName(), QString::fromStdString(decoded.encoding),
                            m_baseTitle));
}

QString TfrMain::DecodeReason(const std::string& error) {
    for (const char* known : kDecodeReasons)
        if (error == known)
            return tr(known);
    // "The file starts as UTF-16LE but cannot be read as UTF-16LE."
    const std::string_view prefix = "The file starts as ";
    if (error.rfind(prefix, 0) == 0) {
        const std::string encoding = error.substr(prefix.size(), error.find(' ', prefix.size()) -
                                                                     prefix.size());
        return tr("The file starts as %1 but cannot be read as %1.")
            .arg(QString::fromStdString(encoding));
    }
    return QString::fromStdString(error);
}

QString TfrMain::SuggestedSaveName() const {
    // notes.txt -> notes.pt.txt, beside the file opened last.
    const QFileInfo opened(m_openedFile.isEmpty()
                               ? QDir::home().filePath(tr("translation") + QStringLiteral(".txt"))
                               : m_openedFile);
    // An open document without its translation saves the output's text.
    const QString suffix = InDocumentMode()               ? QStringLiteral(".txt")
                           : opened.suffix().isEmpty() ? QString()
                                                       : "." + opened.suffix();
    return opened.dir().filePath(opened.completeBaseName() + "." + TargetLanguage(ui->cbLangPair->currentIndex()) + suffix);
}

void TfrMain::ClearTranslation() {
    // The translation of something else is never saved under the new
    // file's name; Undo in the output editor brings it back.
    ui->SynOutput->ReplaceText(QString());
}

void TfrMain::btSaveFileClick() {
    if (InDocumentMode() && !m_document.translated.isEmpty())
        return SaveTranslatedDocument();
    if (ui->SynOutput->document()->isEmpty()) {
        ShowMessage(tr("There is no translation to save yet: press Translate first."),
                    Application::Title(), QMessageBox::Ok, QMessageBox::Information);
        return;
    }
    const QString path = tolkoran::ui::AskSaveFileName(this, tr("Save the translation"),
                                                       SuggestedSaveName(), TextFileFilter());
    if (!path.isEmpty())
        SaveTextFile(path);
}

void TfrMain::SaveTextFile(const QString& path) {
    QByteArray bytes = ui->SynOutput->Text().toUtf8();
#ifndef Q_OS_WIN
    bytes.replace("\r\n", "\n");
#endif
    WriteFileAtomically(path, bytes);
}

void TfrMain::WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes beside the file and renames only a complete copy
    // over it: a failure leaves an existing file whole.
    QSaveFile file(path);
    bool saved = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    QString reason = file.errorString();
    if (saved) {
        saved = file.commit();
        reason = file.errorString();
    } else {
        file.cancelWriting();
    }
    if (!saved)
        ShowMessage(tr("The file \"%1\" cannot be saved.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), reason),
                    Application::Title(), QMessageBox::Ok, QMessageBox::Warning);
}
