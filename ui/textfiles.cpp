/*
 * Moves text between disk and the window, turning failures into translated sentences. Opening a
 * text reads the raw bytes under a size cap, decodes them, and puts either the text with its
 * encoding or a reason into the result, leaving it to the caller to show. Saving goes the other
 * way: a name is suggested and asked for, the text becomes UTF-8 bytes, and the atomic write shows
 * its own box on failure. Nothing is kept between calls.
 */
#include "ui/textfiles.h"

#include "translate/textfile.h"
#include "ui/application.h"
#include "ui/filedialog.h"
#include "ui/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <string>

namespace tolkoran::ui {

namespace {
QString Tr(const char* text) {
    return QCoreApplication::translate("TfrMain", text);
}

// The decoder's fixed reasons, for translation.
const char* const kDecodeReasons[] = {
    QT_TRANSLATE_NOOP("TfrMain", "The file is not text: it holds NUL characters."),
    QT_TRANSLATE_NOOP("TfrMain", "The file is not text: it holds NUL bytes."),
    QT_TRANSLATE_NOOP("TfrMain", "The file starts as UTF-8 but is not valid UTF-8."),
    QT_TRANSLATE_NOOP("TfrMain", "The file is not text in an encoding the program recognises."),
};

// The decoder's reason in the user's language.
QString DecodeReason(const std::string& error) {
    // Whole sentences are compared first because the UTF-8 reason also begins with the prefix
    // tested below and would otherwise get the wrong wording.
    for (const char* known : kDecodeReasons)
        if (error == known)
            return Tr(known);
    // "The file starts as UTF-16LE but cannot be read as UTF-16LE."
    const std::string_view prefix = "The file starts as ";
    if (error.rfind(prefix, 0) == 0) {
        // The encoding is the word after the prefix: for UTF-16LE the next space is at 27, and 27
        // - 19 gives its 8 characters. With no space, substr stops at the end of the string.
        const std::string encoding =
            error.substr(prefix.size(), error.find(' ', prefix.size()) - prefix.size());
        // One arg() fills both places, since it replaces every %1.
        return Tr("The file starts as %1 but cannot be read as %1.")
            .arg(QString::fromStdString(encoding));
    }
    // A reason not matched above is passed on untranslated.
    return QString::fromStdString(error);
}
} // namespace

QString ReadFileUpTo(const QString& path, std::size_t limit, const char* tooLarge,
                     QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // One byte past the limit tells a file that is too large, also one
    // whose size the system does not report.
    bytes = file.read(qint64(limit) + 1);
    // read() can return a partial result after an error, so the size alone does not prove success.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    // Here `bytes` still holds limit + 1 bytes, so callers must go by the returned reason. The
    // division drops fractions of a MiB.
    if (std::size_t(bytes.size()) > limit)
        return Tr(tooLarge).arg(limit / (1024 * 1024));
    return {};
}

OpenedText ReadTextFile(const QString& path) {
    OpenedText opened;
    QByteArray bytes;
    opened.error = ReadFileUpTo(
        path, kMaxTextFile,
        QT_TRANSLATE_NOOP("TfrMain", "The file is larger than %1 MiB, more than the program opens."),
        bytes);
    if (!opened.error.isEmpty())
        return opened;
    const DecodedText decoded =
        DecodeTextFile(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!decoded.ok) {
        opened.error = DecodeReason(decoded.error);
        return opened;
    }
    opened.text = QString::fromUtf8(decoded.text.data(), qsizetype(decoded.text.size()));
    opened.encoding = QString::fromStdString(decoded.encoding);
    return opened;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes beside the file and renames only a complete copy
    // over it: a failure leaves an existing file whole.
    QSaveFile file(path);
    // A short write counts as a failure too.
    bool saved = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    QString reason = file.errorString();
    if (saved) {
        // The rename happens here, so commit() can still fail after every byte was accepted.
        saved = file.commit();
        reason = file.errorString();
    } else {
        file.cancelWriting();
    }
    if (!saved)
        ShowMessage(Tr("The file \"%1\" cannot be saved.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), reason),
                    Application::Title(), QMessageBox::Ok, QMessageBox::Warning);
    return saved;
}

void ShowCannotOpen(const QString& path, const QString& reason) {
    ShowMessage(Tr("The file \"%1\" cannot be opened.\n\n%2")
                    .arg(QDir::toNativeSeparators(path), reason),
                Application::Title(), QMessageBox::Ok, QMessageBox::Warning);
}

void SaveTranslationText(QWidget* parent, const QString& text, const QString& opened,
                         const QString& target, const QString& suffix) {
    // notes.txt -> notes.pt.txt, beside the file opened last.
    const QFileInfo file(opened.isEmpty()
                             ? QDir::home().filePath(Tr("translation") + QStringLiteral(".txt"))
                             : opened);
    // A null suffix keeps the opened file's extension, while an empty one that is not null drops
    // it. A given suffix must bring its own dot.
    const QString extension = !suffix.isNull()         ? suffix
                              : file.suffix().isEmpty() ? QString()
                                                        : "." + file.suffix();
    const QString path = AskSaveFileName(
        parent, Tr("Save the translation"),
        file.dir().filePath(file.completeBaseName() + "." + target + extension), TextFileFilter());
    if (path.isEmpty())
        return;
    QByteArray bytes = text.toUtf8();
#ifndef Q_OS_WIN
    bytes.replace("\r\n", "\n");
#endif
    WriteFileAtomically(path, bytes);
}

QString TextFileFilter() {
    return Tr("Text files (*.txt *.text *.md *.csv *.srt);;All files (*)");
}

} // namespace tolkoran::ui
