// Files the window opens and saves: a text file read in whatever encoding
// it has, a file read up to a limit, and a file written whole or not at all.
// A failure comes back as a reason in the user's language, or shows a box.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

class QWidget;

namespace tolkoran::ui {

// Reads at most `limit` bytes into `bytes`; the reason when the file
// cannot be read or is larger (`tooLarge`, with %1 for the MiB), else empty.
QString ReadFileUpTo(const QString& path, std::size_t limit, const char* tooLarge,
                     QByteArray& bytes);

struct OpenedText {
    QString text;
    QString encoding; // as read: "UTF-8", "WINDOWS-1252", ...
    QString error;    // why it cannot be opened; empty when it was
};
OpenedText ReadTextFile(const QString& path);

// Writes `bytes` whole or not at all (QSaveFile); a failure shows a box.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);
// The box for a file that cannot be opened, with the reason.
void ShowCannotOpen(const QString& path, const QString& reason);

// Asks where to save the translation `text`, as UTF-8 with the platform's
// line breaks, suggesting the name of `opened` (the file opened last;
// empty: "translation.txt" at home) with the target language `target`
// before its extension, which `suffix` replaces when not null.
void SaveTranslationText(QWidget* parent, const QString& text, const QString& opened,
                         const QString& target, const QString& suffix);

// The file chooser's filters for text files.
QString TextFileFilter();

} // namespace tolkoran::ui
