// Files the window opens and saves: a text file read in whatever encoding
// it has, a file read up to a limit, and a file written whole or not at all.
// Each failure comes back as a reason in the user's language.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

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

// Writes `bytes` whole or not at all (QSaveFile); the reason when it
// failed, else empty.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The file chooser's filters for text files.
QString TextFileFilter();

} // namespace tolkoran::ui
